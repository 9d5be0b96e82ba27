// The application load list ("app/init"): the game's modules in their fixed order.
#pragma once

#include <string>
#include <vector>

// Entry of the application list that is not a module: the configuration database is
// read into memory there (loadAllDb of g_cfgMsg).
inline constexpr const char* kLoadAllDbStep = "<loadAllDb>";

// The application list in order, with kLoadAllDbStep at its place.
const std::vector<std::string>& appInitList();
// The shared panels loaded at the end of the application list.
const std::vector<std::string>& appPanleList();

// Runs the application list: every module loaded afresh with g_LoadFile, a missing one
// skipped with one log line; a failing module stops the list. Returns false when a
// module failed.
bool runAppInit();

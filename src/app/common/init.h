// The common load list ("app.common.init"): the shared layer of the game.
#pragma once

#include <string>
#include <vector>

const std::vector<std::string>& commonInitList();

// Runs the common list (as runAppInit does); false when a module failed.
bool runCommonInit();

// Runs names in order with g_LoadFile; skips missing ones; stops at the first failure.
// Returns false when a module failed.
bool runLoadList(const std::vector<std::string>& names);

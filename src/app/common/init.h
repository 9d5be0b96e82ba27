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

// For a module whose loader runs a list of its own ("app.control.init" and the like):
// runLoadList, and on a failure the list that is loading this module stops as well,
// without a second report to the error hook (the failing module was reported already).
bool runSubLoadList(const std::vector<std::string>& names);

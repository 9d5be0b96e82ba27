// The one reset of the game's globals: every singleton, the plain globals, the registries
// and the hooks, back to their state at program start (the modules' static registrations
// stay). Test environments start and end with it; a new global joins the list in
// resetGame.cpp.
#pragma once

void resetGameGlobals();

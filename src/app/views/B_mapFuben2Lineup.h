// The line-up panels of the dungeon-run screen: the tower-buff pick (overlay page 5), the
// line-up services (hero change and heal), the class materials and the class-change
// panel. They draw into the run screen's window and answer its port's entries.
#pragma once

#include <cstdint>

class B_mapFuben2;

// Connects the panels to the screen's port and its buttons; called once per window.
void attachMapFuben2Lineup(B_mapFuben2& screen);

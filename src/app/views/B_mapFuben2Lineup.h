// The line-up panels of the dungeon-run screens: the tower-buff pick (overlay page 5 of the
// field screen), the line-up services (hero change and heal), the class materials and the
// class-change panel. They draw into the run screen's window and answer its port's entries.
#pragma once

#include <cstdint>
#include <functional>

class B_mapFuben2;
class WndBase;

// Connects the panels to the screen's port and its buttons; called once per window.
void attachMapFuben2Lineup(B_mapFuben2& screen);
// The legacy column screen's line-up services and class panel (no tower buffs), on the
// B_mapFuben port; every class there costs classNeed() materials.
void attachLegacyLineup(WndBase& screen, std::function<int64_t()> classNeed);

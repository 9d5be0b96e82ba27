// Pieces both dungeon-run screens (the field B_mapFuben2 and the road column B_mapFuben)
// share: player values they read, the way back to the world map, the quick-settlement
// switch, the chapter card rule, the hero tiles and one monster's detail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class WndBase;

namespace fubenRun {

// A player value (otherDBMsgID), def when absent.
int64_t other(int64_t id, int64_t def);
int64_t maxMap();
void guide(const std::string& wndId);
// The world map again (on Android without its rebuild), and its tutorial step.
void openWorldMap();
// The quick-settlement switch: shown with a month card, labelled with the choice.
void setQuickSwitch(WndBase& screen);
void touchCheckBtn(WndBase& screen);
// The chapter card of the map, once per device when the player's highest map is 3 or more.
void setStoryMap(int64_t mapId);
// The line-up's hero tiles batHeroItem1..3, with class information on request.
void reloadBatHeroPanle(WndBase& screen, bool showClass);
// Monster `index` (1-based) of a floor's group on the screen's detail panel.
void showEnemy(WndBase& screen, int64_t mapId, int64_t floor, int index, const std::vector<int64_t>& ids);
// Whether a hero of the line-up has health left for a fight; without one, the confirm that
// offers to reset the run (request 1000).
bool livingHeroOrAsk(const char* secondButton);

}  // namespace fubenRun

// The display bridge g_batWndContorlLY of a tower trial fight, as the controller sees it:
// the dungeon bridge's requests (log, health bars, floats, unit animations with their hit
// and end callbacks, acted marks, round caption, end panel, watchdog) and the trial
// screen's own calls. The trial battle screen "B_wujinBatSence" installs its bridge when it
// is built; the default is "no trial screen": nothing is shown, animations are dropped and
// their callbacks never run.
#pragma once

#include <memory>

#include "app/control/bat/batWndContorl.h"

class batLYWndBridge : public batWndBridge {
  public:
    // Whether "B_wujinBatSence" exists (the default: asks the window manager).
    bool screenExists() const override;
    // Opens "B_wujinBatSence" over the lobby (the lobby's start of a floor fight). The
    // screen then empties the unit table, builds the fight (initHeroMsg, initEnemyMsg of
    // g_batContorlLY) and starts it (initGameMsg with the device time).
    virtual void openScreen();
    // Refreshes the threat and damage list when it shows that page (0 threat, 1 ranking).
    virtual void changeTextRank(int /*page*/) {}
    // Empties the trial store's battle log.
    void cleanTbTextMSg() override;
};

// The bridge in use (never null).
batLYWndBridge& batLYWnd();
// Installs a bridge; nullptr goes back to "no trial screen".
void setBatLYWndBridge(std::shared_ptr<batLYWndBridge> bridge);

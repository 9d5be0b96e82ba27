// Side panels of the older screens: a pet's three bonds (ComponentQB), the player's play
// statistics (ComponentRoleInfo) and the settings switches (ComponentSet: music, the coin
// drop "dropCoin" that the dungeon and trial battles read, battle talk "batTalk", and the
// server's salvage switches).
#pragma once

#include <cstdint>
#include <memory>

#include "app/common/panleMgr.h"

class ComponentQB : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // Selects page 0 of the host's controller c2.
    void closeWnd() override;
    int64_t cfgID = 0;
};

class ComponentRoleInfo : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
};

class ComponentSet : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // The stored switch pages: "dropCoin" absent 0 (the coins drop), "batTalk" absent 1.
    static int64_t dropCoin();
    static int64_t batTalk();
    // Entry i (from 1) of an integer list of the account, 0 when absent.
    static int64_t listEntry(int64_t listKey, int64_t i);

  private:
    // The slider whose changes set the volume: a slider listens once, however often the
    // panel opens over the same view.
    std::weak_ptr<pf::ui::Widget> volumeBar_;
};

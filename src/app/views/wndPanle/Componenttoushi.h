// The inheritance side panel: passes level from one equipment (controller c1 page 0) or one
// pet (page 1) to another for a material. Slot 1 is the receiver, slot 2 the giver; both
// are picked with the item picker and kept in g_selectMsg.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "app/common/panleMgr.h"

class Componenttoushi : public PanleObj {
  public:
    void openWnd(const std::vector<Value>& args) override;
    // Kind 1 equipment, anything else pets: a finished transfer.
    void reloadWnd(int64_t kind);
    void pick(int64_t slot);

    // The level the receiver gets: ceil(giver's level x the share of the giver's quality).
    static double newLevel(double giverLevel, int64_t giverQuality);
    // The jichengCL row (1 to 20) for a level gain: ceil(gain / 250), at most 20; nullopt
    // for no gain.
    static std::optional<int64_t> costRow(double newLevel, double receiverLevel);

  private:
    int64_t kind() const;  // GSelectTag of the page shown
    void drawSlot(int64_t kind, int64_t slot, bool withResult = true);
    void showResult(int64_t kind);
    int64_t curTag_ = 1;
};

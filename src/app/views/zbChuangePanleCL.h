// The quench panel zbChuangePanleCL: raises a piece's quench level one step per try for
// black iron, with the chances of success, of failure without change and of losing a level,
// and four optional aids. Opened over the current window by the equipment card's quench
// button with the piece's id; gives the card its reload flag back on close.
#pragma once

#include <cstdint>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The three chances in hundredths of a percent (10000 = 100 %).
struct QuenchChances {
    double success = 0, fail = 0, drop = 0;
};

inline constexpr int64_t kBlackIron = 12000001;
inline constexpr int64_t kQuenchAids[4] = {12000210, 12000211, 12000212, 12000213};
// The aid that keeps a failed try from losing a level.
inline constexpr int64_t kNoDropAid = 12000212;

class zbChuangePanleCL : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    void reloadWnd(const Value& highlight);
    void setEquCLStatus(const Value& status);
    void touchAid(int64_t aidId);
    void clearAid();
    void pressQuench();

    // The chances of a try: the row's success figure, the aid's bonus and the VIP bonus (both
    // in percent points), the piece's level and the aid that counts (0 for none).
    static QuenchChances chances(double sucRate, double aidBonus, double vipBonus, double zbLev,
                                 int64_t aid);
    // The chances of the shown piece with the chosen aid, counted only while the bag holds it.
    QuenchChances currentChances() const;
    // Black iron the next try needs: the row's base cost + level x 5.
    double ironNeeded() const;
    // The highest quench level of the piece: 14 with appraisal 16, else 12.
    int64_t maxLevel() const;
    int64_t level() const;

    Value euqID;
    int64_t selectDaoju = 0;
    bool reload = false;
    Value highlight;

  private:
    void drawAidSlot();
    void drawChances();
    void drawAtts();
    void drawCost();
    void renderAid(int index, const std::shared_ptr<pf::ui::Component>& tile);
    void send();
};

void registerQuenchPanel();

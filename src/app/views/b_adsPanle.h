// The rewarded-video panel b_adsPanle: four reward slots, each paid for by one watched
// video, with a daily limit, a 300-second cooldown and the line telling how many watches
// bring the bonus of every fourth. The server keeps the counts and grants the rewards; the
// panel shows them, guards the watch button and starts the video through g_API_playAds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The bonus line for T watches of all slots today.
std::string adsBonusText(int64_t watchesToday);
// Watches of a slot left today: its adsMax constant minus its count.
int64_t adsLeft(int slot);
// The cooling slot the countdown follows: among the slots whose last watch lies less than
// 300 s back, the one watched earliest (the higher slot on equal times); 0 when none.
// Its elapsed seconds go to `elapsed`.
int adsCoolingSlot(double* elapsed = nullptr);

class b_adsPanle : public WndBase {
  public:
    static constexpr double kCoolTime = 300;

    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void setPanleOne(int slot);
    void setDecPanle();
    void setPanleTime(std::optional<double> elapsed = std::nullopt);

    double nTime1 = 0;

  private:
    void markAllFree();
    void tick();
};

void registerAdsPanel();

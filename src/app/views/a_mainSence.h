// The main hub a_mainSence (window "MainScene"): feature buttons with level locks, the VIP
// level, the day's activity, the mail badge, visibility rules by level, VIP points and
// account age, and its panels: the offline idle reward, the voucher-ad offer and the
// weekly activity list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Component;
}

// Offline seconds from which the hub offers the idle reward.
inline constexpr double kOffRewardMinSeconds = 3600;
// Voucher videos a player may watch per day.
inline constexpr int kVoucherAdsPerDay = 20;
// Accounts created before this moment never see the "c7" group (2023-12-24 02:10:11 UTC).
inline constexpr double kOldAccountLimit = 1703902211.0 - 3 * 24 * 3600;

class a_mainSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void showClockBtnAll(bool showPanle = false);
    void showBtn();
    void setVipPanle();
    void setMainlist();
    void udate();

    // Panels.
    void InitOffResPanle();
    void showOffResPanle();
    void setGuajiPanle();
    void showDJZPanle();
    void setHDPanle();
    void showHDDecPanle();
    void initHDDecPanle();
    // The text of the voucher-ad dialog for today's count of voucher videos.
    static std::string djzDialogText(int64_t count);

    // The mail badge: hidden at 0, "..." above 99.
    void setMailNum(const Value& count);

    std::shared_ptr<pf::ui::Component> offResPanle;
    std::shared_ptr<pf::ui::Component> hdDecPanle;

  private:
    std::shared_ptr<pf::ui::Component> listItem() const;
    void openFeature(const std::string& wndId);
};

// The hub's feature entry (its screen class); called from its module's loader.
void registerMainHub();

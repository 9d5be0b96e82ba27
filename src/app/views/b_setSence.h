// The settings and account page b_setSence: music and sound switches, feedback, renaming,
// the account's statistics, the latest version notice, the rating, player-group and
// official-account prompts, two web links and the phone platform's logout. It keeps no state:
// every opening reads the login state, the account store, the counters and the bag afresh.
#pragma once

#include <string>
#include <vector>

#include "app/common/WndBase.h"
#include "platform/value/Value.h"

// The shard of a user id in the logout keys: the id divided by 200,000, rounded down.
int64_t userShard(int64_t userId);
// The platform logout and the real-name keys "useridCatr" + sv and "useridSev" + sv; returns
// the tip shown, which claims success only when the platform reported the logout done.
std::string accountLogout();

class b_setSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    void setMusicBtn();
    void setTextPanle();
    void setTextName();
    void setGoodsItem();
    void setGGPanle();
    void touchKf();

  private:
    void prompt(const std::string& text, std::function<void()> go);
};

void registerSettingsPage();

// The tower trial lobby: the current floor with its five enemies, their attributes, the
// floor's two domain skills and drops, the line-up with its dead heroes, the day's fight
// count, the revive of dead heroes and the start of the floor fight.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/common/WndBase.h"

class b_wjztSence : public WndBase {
  public:
    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;
    void closeWnd() override;

    // Builds the lobby and shows it (answers 0 and 1).
    void reloadWnd();
    // The three line-up slots and the start state (answers 2 and 3, every build).
    void setHeroItem();
    void touchTz();
    // Page 0 the boss's attributes, 1 a minion's; none: the page of the root's c2.
    void setEnemyAtt(std::optional<int> page = std::nullopt);
    void setEnemySkill();
    void setEnemyIcon();
    void setDropItem();
    void setTextTitle();

    // The condition that stops a fight start, the dead heroes of the line-up in slot
    // order, and the slots that hold a hero (the last slot refresh's).
    std::optional<std::string> StrError;
    std::vector<int64_t> heroDeadCount;
    int herosCount = 0;

  private:
    void build();
    int setBatHeroItem(int slot, int64_t hero);
};

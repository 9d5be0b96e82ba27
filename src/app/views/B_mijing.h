// The herb-picking realm B_mijing, shown over the dungeon-run screen: six spots of the run
// record's mjItemInfo, ten picks in all (request 10 with the spot), and a log of what was
// picked. The server's answer 101 names the picked spot (showStatusAnima).
#pragma once

#include <string>
#include <vector>

#include "app/common/WndBase.h"

class B_mijing : public WndBase {
  public:
    static constexpr int kSpots = 6;
    static constexpr int kMaxPicks = 10;
    static constexpr int kLogLines = 4;

    void initWnd() override;
    void openWnd(const std::vector<Value>& args) override;

    // A completed pick of a spot (1..6), after the answer updated the run record.
    void showStatusAnima(int64_t spot);

    int picks() const { return picks_; }
    const std::vector<std::string>& log() const { return log_; }

  private:
    void setItem(int spot);
    void touchItem(int spot);
    void setCount();
    void showLog();

    int picks_ = 0;
    std::vector<std::string> log_;
};

void registerMijing();

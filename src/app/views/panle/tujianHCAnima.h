// The spirit fusion popup g_tujianHCAnima: a spirit, three copies at their star count and
// the fused result with one star more, the fusion animation, and the fusion request on
// confirm. The spirit request has no sender in the game: it goes through the hook
// `request_geJinglingMsg` (empty in the program, set by tests).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UI.h"
#include "platform/value/Value.h"

class tujianHCAnima {
  public:
    // record: cfgID and star; the fusion list is passed on unread.
    void openWnd(const Value& record, const Value& fusionList);
    void closeWnd();
    // A spirit's stars end at three, and so do the star texts.
    static constexpr int64_t kMaxStars = 3;
    // The star text of a star count: one "1" per star, at most three, none below one.
    static std::string starText(int64_t stars);

    std::function<void(int64_t nType, const Value& fusionList)> request_geJinglingMsg;
    const std::shared_ptr<pf::ui::Component>& panel() const { return panel_; }
    int64_t cfgID = 0, star = 0;

  private:
    std::shared_ptr<pf::ui::Component> backdrop_, panel_;
};

extern std::unique_ptr<tujianHCAnima> g_tujianHCAnima;

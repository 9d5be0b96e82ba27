// Fixture of the account screens (ranking board, settings page, portrait collection): the
// shop screens' fixture (the sample account on the sample server, the shipped packages) with
// the other-player cache and the ranking board's device clock under the test's hand.
#pragma once

#include "app/common/gameMusic.h"
#include "app/gData/tbMsg/headMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/views/shop/ShopEnv.h"
#include "support/Tap.h"

class AccountEnv : public ShopEnv {
  protected:
    void SetUp() override {
        ShopEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.gData.tbMsg.rankMsg"), pf::LoadResult::Loaded);
        ASSERT_EQ(pf::loadModule("app.common.gameMusic"), pf::LoadResult::Loaded);
        ASSERT_TRUE(g_rankMsg && g_headMsg && g_gameMusic);
        g_rankMsg->deviceClock = [this] { return clock; };
        countSentFromHere({"request_rankInfo", "request_headShop", "request_msgString", "request_cmdMsg"});
    }
    static std::shared_ptr<pf::ui::Component> com(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        return w ? w->asCom() : nullptr;
    }
    static std::shared_ptr<pf::ui::List> list(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        return std::dynamic_pointer_cast<pf::ui::List>(c ? c->getChildByPath(path) : nullptr);
    }
    int64_t clock = 1766836800;
};

// Fixture of the hero, lotus and artifact screens: the sample account logged in (TilesEnv),
// the shipped UI packages, the screens opened by the window manager, and requests sent
// through the real sender to the sample server, whose answers come back through the handlers.
#pragma once

#include <memory>
#include <string>

#include "app/common/WndMgr.h"
#include "app/control/tiles/TilesEnv.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/views/B_playerSence.h"
#include "public/define/define.h"

class HeroScreenEnv : public TilesEnv {
  protected:
    void SetUp() override {
        TilesEnv::SetUp();
        if (HasFatalFailure()) return;
        setRoleLevel(30);
        for (const char* m : {"request_getHeroMsg", "request_getBagMsg", "request_getTianfuMsg"})
            before[m] = endpoint->received(m).size();
    }

    void setRoleLevel(double lev) { g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(lev)); }
    void setCoins(double n) { g_baseMsg->setResOfID(Value(g_resCfgId.coin), Value(n)); }

    template <class W>
    std::shared_ptr<W> open(const std::string& wndId, const std::vector<Value>& args = {}) {
        g_WndMgr->openWnd(wndId, args);
        auto w = std::dynamic_pointer_cast<W>(g_WndMgr->getWnd(wndId));
        EXPECT_TRUE(w) << wndId;
        return w;
    }
    std::shared_ptr<B_playerSence> openHero(const std::vector<Value>& args = {}) {
        return open<B_playerSence>("B_playerSence", args);
    }
    // The requests of a name and code the server received since the login.
    std::vector<Value> sentCode(const std::string& name, int nType) const {
        std::vector<Value> out;
        for (const Value& r : sent(name))
            if (r.get("nType").asNumber(0) == nType) out.push_back(r);
        return out;
    }
    // Sends a marker and waits for it, so that everything sent before it has arrived.
    void flush() {
        const size_t n = sent("request_getResMsg").size();
        g_svSendMsgControl->request_getResMsg(Value(424242));
        ASSERT_TRUE(pump([&] { return sent("request_getResMsg").size() > n; }));
    }
    bool hasTip(const std::string& t) const {
        for (const auto& r : tips)
            if (r.text == t) return true;
        return false;
    }
};

// Fixture of the arena and the player-versus-player battle screen: the sample account
// logged in (TilesEnv) with the battle engines, the arena store and the shipped packages of
// both screens; the sample server's arena answers decoded as on the wire; the engine clock
// stepped by hand. The fight's result requests are recorded.
#pragma once

#include <cstdlib>
#include <ctime>

#include "app/common/cfgMsg.h"
#include "app/common/itemPoolContorl.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batPkFight.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/control/taskConTrol.h"
#include "app/control/tiles/TilesEnv.h"
#include "app/gData/tbMsg/jjcMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/views/B_batPKSence.h"
#include "app/views/B_batPKSenceBridge.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Director.h"
#include "platform/settings/Settings.h"

class ArenaEnv : public TilesEnv {
  protected:
    void SetUp() override {
        setenv("TZ", "CST-8", 1);
        tzset();
        TilesEnv::SetUp();
        if (HasFatalFailure()) return;
        pf::fileUtils().appendSearchPath(std::string(GAME_SOURCE_DIR) + "/res/anim/");
        // The shipped packages before the plain views of the tiles' tests.
        pf::ui::PackageRegistry::instance().addSearchDir(std::string(GAME_SOURCE_DIR) + "/res/ui");
        g_GameDataMgr.userid = Value(1001);
        coverModule = wndModuleName(*g_WndMgr->getTbWndMsg("b_mail"));
        registerWndClass(coverModule, [] { return std::make_shared<WndObj>(); });
        for (const char* m : {"app.control.taskConTrol", "app.common.itemPoolContorl", "app.common.gameMusic",
                              "app.common.gArmature", "app.common.gAction", "app.control.bat.init",
                              "app.control.batPk.init", "app.gData.tbMsg.jjcMsg"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        for (const char* p : {"b_batSence", "b_batSenceOld", "z_skillEffct", "z_pet"})
            ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage(p)) << p;
        g_itemPoolContorl->initItemPoolParentD();
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(40));
        setBatPkRequest([this](const std::string& name, const Value& nType, const Value& id, const Value& value,
                               const Value& extra) {
            results.push_back(Value::object({{"name", name}, {"nType", nType}, {"id", id}, {"value", value},
                                             {"extra", extra}}));
        });
        pf::Audio::instance().clearHistory();
        // Fights started by the screen take a fixed seed: the same course every run.
        setBatPkSeedClock([] { return int64_t{1700000000}; });
    }
    void TearDown() override {
        unregisterWndClass(coverModule);
        TilesEnv::TearDown();
        unsetenv("TZ");
        tzset();
    }

    // The sample server's answer to an arena request, through the arena's handler.
    void serveArena(int nType, const Value& id = Value()) {
        Value rec = Value::object({{"nType", nType}});
        if (!id.isNil()) rec.set("id", id);
        for (auto& [name, a] : answers("request_jjcInfo", rec)) deliver(name, a);
    }
    std::shared_ptr<B_batPKSence> pkScreen() const {
        return std::dynamic_pointer_cast<B_batPKSence>(g_WndMgr->getWnd("B_batPKSence"));
    }
    std::shared_ptr<pf::ui::Component> pkRoot() const {
        auto s = pkScreen();
        return s ? s->rootLayout : nullptr;
    }
    void step(double seconds, double dt = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += dt) pf::director().step(dt);
    }
    // Steps until the fight has sent its result (true), or the frames run out.
    bool fightToEnd(int maxFrames = 40000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (g_batContorlPK->sendMsg) return true;
            pf::director().step(0.05);
        }
        return false;
    }
    bool tipped(const std::string& text) const {
        for (const auto& t : tips)
            if (t.text == text) return true;
        return false;
    }
    std::vector<std::string> effects() const { return pf::Audio::instance().playedEffects(); }
    size_t countEffect(const std::string& file) const {
        size_t n = 0;
        for (const auto& e : effects()) n += e.find(file) != std::string::npos;
        return n;
    }

    std::vector<Value> results;
    std::string coverModule;
};

// Shared fixture of the idle battle engine and the idle placement store: a real SQLite
// configuration file with the speed band and VIP rows, the stores and the idle engine loaded
// afresh, a view that records what the engine asks of the idle window (appearances complete
// at once, or wait when asked), a tick node on the running scene for the stepped clock, and
// the requests, tips and sounds recorded.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/common/Signal.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/control/bat/batDefine.h"
#include "app/control/batGJ/batContorlGJ.h"
#include "app/control/batGJ/batMathGJ.h"
#include "app/control/batGJ/batTbMsgGJ.h"
#include "app/control/batGJ/batWndContorlGJ.h"
#include "app/control/uiLink.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenFZMsg.h"
#include "app/init/resetGame.h"
#include "platform/db/Database.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"
#include "support/GameWorld.h"
#include "support/TestDir.h"

inline const char* kGjFixtureSql = R"sql(
CREATE TABLE zz_game_D (key INTEGER, value REAL);
INSERT INTO zz_game_D VALUES (1011, 1), (1012, 1.2), (1013, 1.5), (1014, 1.8), (1015, 2.2);
CREATE TABLE additionalAttributeD (key INTEGER, name TEXT, ras1 REAL, ras2 REAL, maxValue REAL);
INSERT INTO additionalAttributeD VALUES (5, '攻速', 2, 1, 0), (18, '穿戴等级', 1, 0.5, 0), (20, '仇恨降低', 10, 1, 12);
CREATE TABLE VIPLev_D (key INTEGER, getMathExp INTEGER, value1 INTEGER, value2 INTEGER);
INSERT INTO VIPLev_D VALUES (1, 10, 0, 0), (2, 20, 0, 0), (3, 30, 0, 0), (4, 40, 0, 0), (5, 50, 0, 0),
  (6, 60, 0, 0), (7, 70, 0, 0), (8, 80, 4, 0), (9, 90, 6, 0);
CREATE TABLE goods_D (key INTEGER, name TEXT, yanse INTEGER);
INSERT INTO goods_D VALUES (11000005, 'VIP积分', 4);
)sql";

// The idle window as the engine sees it.
struct GjView : batGJView {
    pf::NodePtr node;
    bool top = true;
    bool holdAppearances = false;
    std::vector<std::function<void()>> pending;
    std::vector<std::string> calls;
    std::map<int, int> shownCount;  // id -> last count shown
    bool onTop() const override { return top; }
    pf::NodePtr tickNode() const override { return node; }
    void randomEnemyPos(int id, std::function<void()> onShown) override {
        calls.push_back("pos " + std::to_string(id));
        if (holdAppearances)
            pending.push_back(std::move(onShown));
        else if (onShown)
            onShown();
    }
    void showEnemyPanle(int id, std::function<void()>) override { calls.push_back("bossFx " + std::to_string(id)); }
    void setEnemyPanleNumber(int id, std::optional<int> c, std::optional<double>, std::optional<double>) override {
        if (c) shownCount[id] = *c;
    }
    void setTextNextTime(double) override {}
    void showHitAnima(int id) override { calls.push_back("hit " + std::to_string(id)); }
    void setSpeedBar(int, bool) override {}
    void getItemAnimaAttackMove1(int, std::function<void()>, std::function<void()>, int, int, bool) override {}
    void getItemAnimaDead(int) override {}
    void getItemAnimaYun(int, bool) override {}
    void createHurtPiaozi(int id, const std::string& text, int kind, bool) override {
        floats.push_back(std::to_string(id) + ":" + text + "/" + std::to_string(kind));
    }
    void createStausPiaozi(int id, const std::string& text) override {
        floats.push_back(std::to_string(id) + ":" + text + "/status");
    }
    void dropCoin(int id, int n) override { calls.push_back("coin " + std::to_string(id) + " " + std::to_string(n)); }
    std::vector<std::string> floats;  // "id:text/kind"
};

class GjEnv : public testsupport::GameWorldTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openWorld("batgj", {kGjFixtureSql},
                              {"app.gData.tbMsg.baseMsg", "app.control.baseConTrol", "app.control.batGJ.init",
                               "app.gData.tbMsg.fubenFZMsg"}));
        uiLink().tip = [this](const std::string& t, int) { tips.push_back(t); };
        uiLink().playEffect = [this](int s) { sounds.push_back(s); };
        g_setCursvTime(kNow);
        scene = pf::Scene::create();
        pf::director().runWithScene(scene);
        view = std::make_shared<GjView>();
        view->node = pf::Node::create();
        scene->addChild(view->node);
        g_batWndContorlGJ->setView(view);
    }
    void TearDown() override {
        uiLink().tip = nullptr;
        uiLink().playEffect = nullptr;
        pf::setRandomSource(nullptr);
        GameWorldTest::TearDown();
    }

    static constexpr double kNow = 1766836800;
    // The placement record as an answer would leave it.
    void place(int64_t level, int type = 1, std::vector<int64_t> pets = {}) {
        g_fubenFZMsg->setfubenFzTbMsgOne(Value("mapLev"), Value(level));
        g_fubenFZMsg->setfubenFzTbMsgOne(Value("mapType"), Value(type));
        Value list = Value::table();
        for (int s = 1; s <= 10; ++s)
            list.set(s, Value(static_cast<size_t>(s - 1) < pets.size() ? pets[static_cast<size_t>(s - 1)] : 0));
        g_fubenFZMsg->setfubenFzTbMsgOne(Value("tbBatHeroID"), list);
    }
    // A pet record of slot s (battle id 10 + s) with the attributes given and an interval.
    gjRole& pet(int slot, std::map<int, double> att, double interval) {
        gjRole r;
        r.id = 10 + slot;
        r.isPet = 1;
        for (const auto& [n, v] : att) r.att[static_cast<size_t>(n)] = v;
        r.speedCount = interval;
        return *g_batTbMsgGJ->setBatInfo(r, true);
    }
    // The VIP level n (points 10 x n).
    void vip(int n) { g_baseMsg->setResOfID(Value(g_resCfgId.jifen), Value(10 * n)); }
    void step(int ticks) {
        for (int i = 0; i < ticks; ++i) pf::director().step(batContorlGJ::kTick);
    }

    pf::ScenePtr scene;
    std::shared_ptr<GjView> view;
    std::vector<std::string> tips;
    std::vector<int> sounds;
    Connections links;
};

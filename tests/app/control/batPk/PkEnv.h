// Shared fixture of the player-versus-player engine tests: a real SQLite configuration file
// with test heroes and skills, the player stores, the other-player cache and the battle
// modules loaded afresh; the result requests recorded; and a screen bridge that completes
// animations on the stepped engine clock the way the battle screen does: a unit's skeleton
// has one completion handler, so a new attack, skill or counter animation of a unit takes
// over the pending steps of its earlier one, and a death drops them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "../bat/SteppedBridge.h"
#include "app/common/cfgMsg.h"
#include "app/control/bat/batDefine.h"
#include "app/control/batPk/batContorlPK.h"
#include "app/control/batPk/batMathPK.h"
#include "app/control/batPk/batPkFight.h"
#include "app/control/batPk/batPkIds.h"
#include "app/control/batPk/batRoleSkillContorlPK.h"
#include "app/control/batPk/batTbMsgPK.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/rankMsg.h"
#include "app/init/resetGame.h"
#include "config/Config.h"
#include "platform/db/Database.h"
#include "platform/engine/Director.h"
#include "platform/engine/Random.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"
#include "support/GameWorld.h"
#include "support/TestDir.h"

inline const char* kPkFixtureSql = R"sql(
CREATE TABLE role_D (key INTEGER, name TEXT, skill1 INTEGER, skill2 INTEGER, skill3 INTEGER,
  skill4 INTEGER, zuanzhi1 INTEGER, zuanzhi2 INTEGER);
INSERT INTO role_D VALUES (90000001, '剑士', 95000101, 95000102, 95000103, 95000104, 3, 5),
  (90000002, '法师', 95000201, 95000202, 95000203, 95000204, 2, 4),
  (90000003, '牧师', 95000301, 95000302, 95000303, 95000304, 1, 6);
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, nameJian TEXT, nTypeStr TEXT, attckObjType INTEGER);
INSERT INTO roleSkill_D VALUES (95000101, '旋风斩', '旋', '', 1), (95000201, '火球', '火', '', 1),
  (95000301, '圣光', '圣', '', 3);
CREATE TABLE roleLev_D (key INTEGER, getExp INTEGER);
INSERT INTO roleLev_D VALUES (1, 100), (10, 2800);
)sql";

using testsupport::listText;

// One result request the fight sent.
struct PkSent {
    std::string name;
    int64_t nType;
    Value id, value, extra;
};

// The stepped bridge (SteppedBridge.h); a counter-attack takes over the unit's skeleton and a
// death drops its pending steps.
struct PkBridge : SteppedBridge<batPkWndBridge> {
    std::vector<std::pair<int, int>> duoshan;  // (unit, attacker) of each dodge shown
    std::function<void(const Value&, const Value&)> onOpen;

    void openScreen(const Value& dao, const Value& user) override {
        calls.push_back("openScreen " + dao.toString() + " " + user.toString());
        if (onOpen) onOpen(dao, user);
    }
    void setRoleAnima(int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end, bool,
                      int other) override {
        calls.push_back("anima " + std::to_string(unit) + " " + std::to_string(kind));
        if (kind == animaTypeText::Attack || kind == animaTypeText::skill)
            animate(unit, 0.3, 0.6, std::move(hit), std::move(end));
        else if (kind == animaTypeText::dead)
            anims.erase(unit);
        else if (kind == animaTypeText::duoshan)
            duoshan.emplace_back(unit, other);
    }
    void getItemAnimaAttack(int unit, std::function<void()> strike) override {
        calls.push_back("counter " + std::to_string(unit));
        animate(unit, 0.2, 0.2, std::move(strike), nullptr);
    }
};

// Skills of the tests: the skills each unit owns (slot, value), and a count of every
// trigger point fired per unit.
struct PkHooks : OwnedSkillHooks<batPkSkillHooks> {
    std::map<int, int> countdowns;
    std::multiset<std::pair<int, int>> hits;  // (struck, attacker) of trigger 5
    std::function<void(int trigger, int unit)> onFire;
    std::vector<Fired> showSkillFactory2(int trigger, int unit, int other, double, bool build) override {
        ++fired[{trigger, unit}];
        if (onFire) onFire(trigger, unit);
        if (trigger == 5) hits.insert({unit, other});
        return build && unit == 1 ? auraOf1 : std::vector<Fired>{};
    }
    void roleBufTime(int unit) override { ++countdowns[unit]; }
};

class PkEnv : public testsupport::GameWorldTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openWorld("batpk", {kPkFixtureSql, extraSql()},
                              {"app.gData.tbMsg.baseMsg", "app.gData.tbMsg.rankMsg", "app.gData.tbMsg.tianfuMsg",
                               "app.control.baseConTrol", "app.control.bat.init", "app.control.batPk.init"}));
        g_GameDataMgr.userid = Value(1001);
        g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(10));
        setBatPkRequest([this](const std::string& name, const Value& nType, const Value& id, const Value& value,
                               const Value& extra) { sent.push_back({name, nType.asInt(0), id, value, extra}); });
        bridge = std::make_shared<PkBridge>();
        bridge->attach();
        bridge->onOpen = [this](const Value& dao, const Value& user) {
            g_batContorlPK->initGameMsg(dao, user, seed);
        };
        setBatPkWndBridge(bridge);
        hooks = std::make_shared<PkHooks>();
        g_batRoleSkillContorlPK->setHooks(hooks);
        g_batContorlPK->links.windowOpen = [this](const std::string& w) { return open.count(w) > 0; };
        g_batContorlPK->links.lingyuCfgID = [this] { return domain; };
        g_batContorlPK->links.camp = [] { return Value(2); };
        traceDraws();
    }

  public:
    // Configuration a suite adds to (or replaces in) the fixture's, before it is loaded.
    virtual std::string extraSql() const { return {}; }
    // An attribute list as the server sends it: {id, attValue} in hundredths.
    static Value atts(const std::map<int, double>& a) {
        Value list = Value::table();
        for (const auto& [id, v] : a) list.push(Value::object({{"id", id}, {"attValue", static_cast<int64_t>(v * 100)}}));
        return list;
    }
    // A fighter with plain attributes: no dodge, no critical, precision 100.
    static std::map<int, double> plain(double hp, double attack, double speed) {
        return {{6, hp}, {4, attack}, {18, speed}, {10, 100}};
    }
  protected:
    void build(int id, int64_t cfg, const std::map<int, double>& a, bool arena = true) {
        g_batTbMsgPK->mathRoleAttInfo(cfg, atts(a), id, Value(), Value(), arena, id > 100 ? 2002 : 1001);
    }
    batRoleInfo& unit(int id) { return *g_batTbMsgPK->getBatInfo(id); }
    void giveBuf(int id, int buf, double value, int count = -1) { unit(id).bufMsg.push_back({buf, value, count, 0}); }
    // Starts an arena fight on the records built and steps the clock until it is reported
    // (or nothing is pending).
    void fight(const Value& dao = Value(), int maxFrames = 100000) {
        g_batContorlPK->initGameMsg(dao, Value(2002), seed);
        pump(maxFrames);
    }
    void pump(int maxFrames = 100000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (g_batContorlPK->sendMsg && bridge->idle()) return;
            pf::director().step(0.1);
        }
    }
    std::vector<int> attackers() const {
        std::vector<int> out;
        for (const auto& c : bridge->calls)
            if (c.rfind("anima ", 0) == 0 && c.size() > 2 && c.substr(c.size() - 2) == " 1")
                out.push_back(std::stoi(c.substr(6)));
        return out;
    }
    int64_t offset() const { return kBatCheckOffset; }

    std::shared_ptr<PkBridge> bridge;
    std::shared_ptr<PkHooks> hooks;
    std::vector<PkSent> sent;
    std::set<std::string> open{"b_jjc", "b_fudiSence"};
    int64_t domain = 13;
    int64_t seed = 1700000000;
};

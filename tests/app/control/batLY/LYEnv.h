// Shared fixture of the tower trial engine tests: a real SQLite configuration file with test
// heroes, floors and domain skills; the player stores, the trial store and the battle
// modules loaded afresh; heroes and pets from a fake of the hero and pet stores; the trial
// requests recorded; skill hooks that own what a test says and record the triggers; and a
// screen bridge that completes animations on the stepped engine clock (or at once).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "../bat/BatEnv.h"
#include "../bat/SteppedBridge.h"
#include "app/control/batLY/batContorlLY.h"
#include "app/control/batLY/batMathLY.h"
#include "app/control/batLY/batRoleSkillContorlLY.h"
#include "app/control/batLY/batTbMsgLY.h"
#include "app/control/batLY/batWndContorlLY.h"
#include "app/gData/tbMsg/shilianMsg.h"

inline const char* kLYFixtureSql = R"sql(
CREATE TABLE role_D (key INTEGER, name TEXT, skill1 INTEGER, skill2 INTEGER, skill3 INTEGER,
  skill4 INTEGER);
INSERT INTO role_D VALUES (90000001, '剑士', 95000101, 0, 0, 0), (90000002, '法师', 95000201, 0, 0, 0),
  (90000003, '牧师', 95000301, 0, 0, 0);
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, nameJian TEXT, nTypeStr TEXT, attckObjType INTEGER);
INSERT INTO roleSkill_D VALUES (95000101, '旋风斩', '旋', '', 1), (95000201, '火球', '火', '', 1),
  (95000301, '圣光', '圣', '', 3);
CREATE TABLE enemy_D (key INTEGER, name TEXT, skillID INTEGER, anima1 TEXT, scale REAL, posX INTEGER,
  posy INTEGER);
INSERT INTO enemy_D VALUES (3001, '炼狱狼', 0, 'wolf', 0.5, 0, 0), (3101, '炼狱之王', 5, 'forestKing', 0.7, 0, 0);
CREATE TABLE enemySkill_D (key INTEGER, name TEXT, skillType INTEGER, statuaType INTEGER, attckObjType INTEGER);
INSERT INTO enemySkill_D VALUES (5, '缠绕', 1, 1, 1);
CREATE TABLE wjsy_D (key INTEGER, bossId INTEGER, enemyID INTEGER, att1 REAL, att2 REAL, att3 REAL,
  att4 REAL, att5 REAL, att6 REAL, att7 REAL, att8 REAL, att9 REAL, att10 REAL, att11 REAL, att12 REAL,
  skillID1 INTEGER, skillID2 INTEGER);
INSERT INTO wjsy_D VALUES (1, 3101, 3001, 300, 15, 0, 50, 10, 0, 100, 150, 0, 0, 1, 5, 1, 2),
  (2, 3101, 3001, 300, 15, 0, 0, 10, 0, 100, 150, 0, 0, 1, 5, 1, 2);
CREATE TABLE wjsySkill_D (key INTEGER, nType INTEGER, value REAL, isRation INTEGER, debufID INTEGER, dec TEXT);
INSERT INTO wjsySkill_D VALUES (1, 21, 0, 0, 0, '前五回合每次受击只损失1点生命'), (2, 3, 20, 1, 1004, '破甲');
CREATE TABLE wjsyReward_D (key INTEGER, goodsID1 INTEGER, number1 INTEGER, goodsID2 INTEGER, number2 INTEGER,
  goodsID3 INTEGER, number3 INTEGER, goodsID4 INTEGER, number4 INTEGER);
INSERT INTO wjsyReward_D VALUES (1, 11000002, 1000, 11000004, 200, 11000001, 11, 11000007, 6);
CREATE TABLE roleLev_D (key INTEGER, getExp INTEGER);
INSERT INTO roleLev_D VALUES (1, 100), (50, 2800);
)sql";

using testsupport::listText;

// One trial request the fight sent.
struct LYSent {
    int64_t nType;
    Value id, tbClientMsg, value;
};

// The stepped bridge (SteppedBridge.h); a counter-attack's strike is its own animation.
struct LYBridge : SteppedBridge<batLYWndBridge> {
    // Animations hit and end at once, inside the request.
    bool instant = false;
    std::function<void()> onOpen;

    void openScreen() override {
        calls.push_back("openScreen");
        if (onOpen) onOpen();
    }
    void setRoleAnima(int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end, bool allDodged,
                      int other) override {
        calls.push_back("anima " + std::to_string(unit) + " " + std::to_string(kind) +
                        (allDodged ? " dodged" : "") + (other ? " " + std::to_string(other) : ""));
        if (kind != animaTypeText::Attack && kind != animaTypeText::skill) return;
        if (instant) {
            if (hit) hit();
            if (end) end();
            return;
        }
        animate(unit, 0.3, 0.6, std::move(hit), std::move(end));
    }
    void getItemAnimaAttack(int unit, std::function<void()> strike) override {
        calls.push_back("counter " + std::to_string(unit));
        if (instant) {
            strike();
            return;
        }
        animate(unit + 5000, 0.2, 0.2, std::move(strike), nullptr);
    }
    void createHurtPiaozi(int unit, const Value& text, int style, bool) override {
        calls.push_back("float " + std::to_string(unit) + " " + text.toString() + " " + std::to_string(style));
    }
};

// Skills of the tests: what each unit owns (slot, value), domain answers by hook, and every
// trigger fired.
struct LYHooks : OwnedSkillHooks<batLYSkillHooks> {
    std::vector<std::string>* events = nullptr;
    std::map<int, batLYHookAnswer> domain;     // hook -> answer
    std::vector<std::tuple<int, int, int>> domainAsked;  // (hook, owner, other)
    std::optional<std::vector<int>> skillTargets;
    std::set<int> kind27;
    std::function<void(int trigger, int unit)> onFire;
    void add(const std::string& e) {
        if (events) events->push_back(e);
    }
    std::vector<Fired> showSkillFactory2(int trigger, int unit, int other, double, bool setUp) override {
        ++fired[{trigger, unit}];
        add("T" + std::to_string(trigger) + " " + std::to_string(unit) + " " + std::to_string(other));
        if (onFire) onFire(trigger, unit);
        return setUp && unit == 1 ? auraOf1 : std::vector<Fired>{};
    }
    std::optional<std::vector<int>> canOpenSkill(int64_t, int) override { return skillTargets; }
    std::pair<int, int64_t> skillFactory(int64_t skill, int caster, const std::vector<int>&) override {
        add("cast " + std::to_string(skill) + " " + std::to_string(caster));
        return {1, skill};
    }
    batLYHookAnswer skillFactoryEnemyBe(int hook, int owner, int other, double) override {
        domainAsked.emplace_back(hook, owner, other);
        auto it = domain.find(hook);
        return it == domain.end() ? batLYHookAnswer{} : it->second;
    }
    bool showPetSkillFactory(int kind, int unit, int, double) override { return kind == 27 && kind27.count(unit); }
};

class LYEnv : public testsupport::GameWorldTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openWorld("batly", {kLYFixtureSql, extraSql()},
                              {"app.gData.tbMsg.baseMsg", "app.control.baseConTrol", "app.control.bat.init",
                               "app.gData.tbMsg.shilianMsg", "app.control.batLY.init"}));
        g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(50));
        heroes = std::make_shared<FakeHeroPets>();
        setBatHeroPetValues(heroes);
        setBatLYRequest([this](const Value& nType, const Value& id, const Value& tb, const Value& value) {
            sent.push_back({nType.asInt(0), id, tb, value});
        });
        bridge = std::make_shared<LYBridge>();
        bridge->attach();
        setBatLYWndBridge(bridge);
        hooks = std::make_shared<LYHooks>();
        g_batRoleSkillContorlLY->setHooks(hooks);
        traceDraws();
    }

    // Configuration a suite adds to (or replaces in) the fixture's, before it is loaded.
    virtual std::string extraSql() const { return {}; }
    // A hero with plain attributes: no dodge, no critical, precision 100.
    void hero(int64_t id, double hp, double attack, double speed, std::map<int, double> more = {}) {
        auto& a = heroes->heroAtt[id];
        a = {{6, hp}, {4, attack}, {18, speed}, {10, 100}, {24, 1}, {25, 0}};
        for (const auto& [k, v] : more) a[k] = v;
    }
    void floor(int64_t f) { g_shilianMsg->setshilianTbMsg(Value::object({{"ceng", f}})); }
    // The screen's opening: the unit table emptied, heroes, pets and enemies built.
    void build() {
        g_batTbMsgLY->cleanBatInfo();
        g_batContorlLY->initHeroMsg();
        g_batContorlLY->initEnemyMsg();
    }
    // Starts the built fight and steps the clock until it is reported and quiet.
    void fight(int maxFrames = 20000) {
        g_batContorlLY->initGameMsg(seed);
        pump(maxFrames);
    }
    void pump(int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (g_batContorlLY->sendMsg && bridge->idle()) return;
            pf::director().step(0.1);
        }
    }
    batRoleInfo& unit(int id) { return *g_batTbMsgLY->getBatInfo(id); }
    void giveBuf(int id, int buf, double value, int count = -1) {
        unit(id).bufMsg.push_back({buf, value, count, 0});
        unit(id).touch();
    }
    void giveStatus(int id, int key, double value, int64_t source = 1) {
        unit(id).statusMsg.push_back({key, source, -1, value});
        unit(id).touch();
    }
    // A record stored directly (tests of single steps).
    batRoleInfo& put(int id, std::map<int, double> att, double hp = -1) {
        batRoleInfo r;
        r.id = id;
        r.index = id % 10;
        for (const auto& [k, v] : att) r.att[static_cast<size_t>(k)] = v;
        r.curHp = hp < 0 ? r.att[6] : hp;
        if (id > 10 && id < 100) r.isPet = 1;
        return g_batTbMsgLY->setBatInfo(r);
    }
    int64_t offset() const { return batCheckOffset(); }
    // One action of a unit alone: the fight counts as over, so nothing follows it.
    void act(int id, int round = 1) {
        g_batContorlLY->batTrun = round;
        g_batContorlLY->batStatus = gameStatus::isEnd;
        g_batContorlLY->sendMsg = true;
        bridge->instant = true;
        g_batContorlLY->cleanplayerAttack();
        g_batContorlLY->drive([id] { g_batContorlLY->gameContorlOne(id); });
    }
    // Three heroes of speeds 60, 60 and 40 that never cast (skill chance -1).
    void threeHeroes(std::map<int, double> more = {}) {
        more[14] = -1;
        hero(90000001, 500, 1000, 60, more);
        hero(90000002, 500, 1000, 60, more);
        hero(90000003, 500, 1000, 40, more);
        lineup(90000001, 90000002, 90000003);
    }
    std::vector<int> attackers() const {
        std::vector<int> out;
        for (const auto& c : bridge->calls)
            if (c.rfind("anima ", 0) == 0) {
                const auto sp = c.find(' ', 6);
                if (c.compare(sp + 1, 1, "1") == 0 && (c.size() == sp + 2 || c[sp + 2] == ' '))
                    out.push_back(std::stoi(c.substr(6, sp - 6)));
            }
        return out;
    }

    std::shared_ptr<FakeHeroPets> heroes;
    std::shared_ptr<LYBridge> bridge;
    std::shared_ptr<LYHooks> hooks;
    std::vector<LYSent> sent;
    int64_t seed = 1700000000;
};

// Shared fixture of the battle engine tests: a real SQLite configuration file made of the
// sample dungeon tables (res/dbfile map_D, enemy_D, enemySkill_D) and test rows for heroes,
// skills and attributes; the player stores, the dungeon-run store and the battle modules
// loaded afresh; heroes and pets from a fake of the hero and pet stores; the dungeon
// message recorded; and a recording screen bridge that completes every animation on the
// stepped engine clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/common/cfgDBMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/control/baseConTrol.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batContorl.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/bat/batMath.h"
#include "app/control/bat/batRoleSkillContorl.h"
#include "app/control/bat/batTbMsg.h"
#include "app/control/bat/batWndContorl.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/gData/tbMsg/fubenMsg.h"
#include "app/serverContorl/responseTag.h"
#include "app/serverContorl/svResponseFuben.h"
#include "app/serverContorl/svSendMsgControl.h"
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
#include "app/init/resetGame.h"

inline const char* kBatFixtureSql = R"sql(
CREATE TABLE role_D (key INTEGER, name TEXT, skill1 INTEGER, skill2 INTEGER, skill3 INTEGER,
  skill4 INTEGER);
INSERT INTO role_D VALUES (90000001, '剑士', 95000101, 95000102, 95000103, 95000104),
  (90000002, '法师', 95000201, 95000202, 95000203, 95000204),
  (90000003, '牧师', 95000301, 95000302, 95000303, 95000304);
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, nameJian TEXT, nTypeStr TEXT,
  attckObjType INTEGER);
INSERT INTO roleSkill_D VALUES (95000101, '旋风斩', '旋', '', 1), (95000201, '火球', '火', '', 1),
  (95000301, '圣光', '圣', '', 3), (1001, '眩晕', '晕', '晕', 1), (2005, '狂暴', '暴', '', 2);
CREATE TABLE att_D (key INTEGER, name TEXT, maxCount INTEGER);
INSERT INTO att_D VALUES (4, '攻击', 2), (7, '闪避', 1), (8, '暴击', 3), (26, '治疗加成', 2),
  (10004, '攻击%', 2);
CREATE TABLE roleLev_D (key INTEGER, getExp INTEGER);
INSERT INTO roleLev_D VALUES (1, 100), (10, 2800);
)sql";

// Heroes and pets of the fake stores: attributes by hero (or pet) id.
struct FakeHeroPets : batHeroPetValues {
    std::map<int64_t, std::map<int, double>> heroAtt, petAtt;
    std::map<int64_t, int64_t> heroPet;
    std::map<int64_t, Value> pets;
    std::map<int64_t, double> artifact;  // acting hero id -> talent value of 90000010
    std::optional<double> getAttValue(int64_t heroId, int attId) const override {
        auto h = heroAtt.find(heroId);
        if (h == heroAtt.end()) return std::nullopt;
        auto a = h->second.find(attId);
        if (a == h->second.end()) return std::nullopt;
        return a->second;
    }
    int64_t getHeroPetID(int64_t heroId) const override {
        auto it = heroPet.find(heroId);
        return it == heroPet.end() ? 0 : it->second;
    }
    Value getPetTbMsg(int64_t petId) const override {
        auto it = pets.find(petId);
        return it == pets.end() ? Value() : it->second;
    }
    std::optional<double> getPetAtt(int64_t petId, int attId) const override {
        auto p = petAtt.find(petId);
        if (p == petAtt.end()) return std::nullopt;
        auto a = p->second.find(attId);
        if (a == p->second.end()) return std::nullopt;
        return a->second;
    }
    void setPetTbMsg(const Value& pet) override { pets[pet.get(Value("id")).asInt(0)] = pet; }
    void mathPetAtt(int64_t) override {}
    double mathTbTfValue(int64_t art, int, int64_t heroId) const override {
        if (art != 90000010) return 0;
        auto it = artifact.find(heroId);
        return it == artifact.end() ? 0 : it->second;
    }
};

// One dungeon message the battle sent.
struct SentMsg {
    int64_t nType;
    Value id, value, tb1, tb2;
};

// The screen bridge of the tests: records every request by name and completes each attack
// or skill animation on the stepped engine clock (hit after 0.3 s, end after 0.6 s), the
// counter-attack strike after 0.2 s and the watchdog every interval.
struct RecordingBridge : batWndBridge {
    struct Pending {
        double hitAt, endAt;
        std::function<void()> hit, end;
        bool hitDone = false;
    };
    std::vector<std::string> calls;
    std::vector<std::string> captions;  // texts floated over units
    std::vector<Pending> pending;
    std::vector<std::pair<double, std::function<void()>>> strikes;
    double watchInterval = 0, watchNext = 0;
    std::function<void()> watchTick;
    double clock = 0;
    bool exists = true;
    pf::UpdateEntryId entry = 0;

    void attach() {
        entry = pf::director().getScheduler().scheduleUpdate([this](double dt) { advance(dt); });
    }
    void advance(double dt) {
        clock += dt;
        // Requests made while completing others wait for the next frame.
        auto now = std::move(pending);
        pending.clear();
        std::vector<Pending> keep;
        for (auto& p : now) {
            if (!p.hitDone && clock >= p.hitAt) {
                p.hitDone = true;
                if (p.hit) p.hit();
            }
            if (p.hitDone && clock >= p.endAt) {
                if (p.end) p.end();
                continue;
            }
            keep.push_back(std::move(p));
        }
        for (auto& p : pending) keep.push_back(std::move(p));
        pending = std::move(keep);
        auto due = std::move(strikes);
        strikes.clear();
        for (auto& [at, fn] : due) {
            if (clock >= at)
                fn();
            else
                strikes.emplace_back(at, std::move(fn));
        }
        if (watchTick && clock >= watchNext) {
            watchNext += watchInterval;
            auto tick = watchTick;
            tick();
        }
    }
    bool idle() const { return pending.empty() && strikes.empty(); }

    bool screenExists() const override { return exists; }
    void setRoleAnima(int unit, int kind, pf::Callback<void()> hit, pf::Callback<void()> end,
                      bool, int) override {
        calls.push_back("setRoleAnima " + std::to_string(unit) + " " + std::to_string(kind));
        if (kind == animaTypeText::Attack || kind == animaTypeText::skill)
            pending.push_back({clock + 0.3, clock + 0.6, std::move(hit), std::move(end)});
    }
    void getItemAnimaAttack(int unit, std::function<void()> strike) override {
        calls.push_back("getItemAnimaAttack " + std::to_string(unit));
        strikes.emplace_back(clock + 0.2, std::move(strike));
    }
    void scheduleWatchdog(double interval, std::function<void()> tick) override {
        calls.push_back("scheduleWatchdog");
        watchInterval = interval;
        watchNext = clock + interval;
        watchTick = std::move(tick);
    }
    void stopWatchdog() override {
        calls.push_back("stopWatchdog");
        watchTick = nullptr;
    }
    void createHurtPiaozi(int, const Value& text, int, bool) override {
        if (text.isString()) captions.push_back(text.asString());
    }
    void showEndWnd(int outcome) override { calls.push_back("showEndWnd " + std::to_string(outcome)); }
    void setEndWnd(int outcome) override { calls.push_back("setEndWnd " + std::to_string(outcome)); }
    void setBatHuihe(int round) override { calls.push_back("setBatHuihe " + std::to_string(round)); }
    void setRoleGuanhuan(int slot, const std::string& names) override {
        calls.push_back("setRoleGuanhuan " + std::to_string(slot) + " " + names);
    }
    void petDead(int slot) override { calls.push_back("petDead " + std::to_string(slot)); }
};

class BatEnv : public testsupport::GameWorldTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(openWorld(
            "bat", {readSample("map_D"), readSample("enemy_D"), readSample("enemySkill_D"), kBatFixtureSql, extraSql()},
            {"app.gData.tbMsg.baseMsg", "app.gData.tbMsg.fubenMsg", "app.control.baseConTrol", "app.control.bat.init"}));
        heroes = std::make_shared<FakeHeroPets>();
        setBatHeroPetValues(heroes);
        setBatFubenRequest([this](const Value& nType, const Value& id, const Value& value,
                                  std::function<void()> cb, const Value& tb1, const Value& tb2) {
            sent.push_back({nType.asInt(0), id, value, tb1, tb2});
            if (cb) setResponseTagFunc(svTag::geFubenMsg, [cb](const std::vector<Value>&) { cb(); });
        });
        setBatSeedClock([this] { return seedSeconds; });
        bridge = std::make_shared<RecordingBridge>();
        bridge->attach();
        setBatWndBridge(bridge);
        g_baseMsg->setResOfID(Value(g_resCfgId.vaLev), Value(10));
        traceDraws();
    }

    // Extra configuration rows of a test group.
    virtual std::string extraSql() const { return ""; }

    static std::string readSample(const std::string& table) {
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/res/dbfile/" + table + ".sql");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The sample database's heroes and skill tables in place of the fixture's: role_D,
    // roleSkill_D, petSkill_D, pet_D and animaEffct_D with the battle columns and rows (and
    // the monsters that carry the monster skills).
    static std::string sampleSkillSql() {
        std::string sql = "DROP TABLE IF EXISTS role_D; DROP TABLE IF EXISTS roleSkill_D;";
        for (const char* t : {"role_D", "roleSkill_D", "petSkill_D", "pet_D", "animaEffct_D", "zz_battleSkills"})
            sql += readSample(t);
        return sql;
    }

    // A hero of the fake store with the given attributes.
    void hero(int64_t id, std::map<int, double> att) { heroes->heroAtt[id] = std::move(att); }
    // Three sample heroes of the first chapter (90000001 to 90000003).
    void firstChapterHeroes() {
        hero(90000001, {{4, 120}, {5, 60}, {6, 900}, {7, 20}, {8, 30}, {9, 180}, {10, 110},
                        {14, 10}, {18, 60}, {13, 5}, {29, 5}});
        hero(90000002, {{4, 160}, {5, 30}, {6, 600}, {7, 30}, {8, 40}, {9, 200}, {10, 120},
                        {14, 15}, {18, 70}, {15, 20}});
        hero(90000003, {{4, 80}, {5, 40}, {6, 700}, {7, 25}, {8, 20}, {9, 150}, {10, 100},
                        {14, 20}, {18, 55}, {12, 10}, {28, 1}});
    }
    // Heroes 900000<from> to 90000015 of the skill fights: one set of attributes (speed
    // rising with the hero's number, skill chance 100), changed by `over`.
    void skillHeroes(int from, const std::map<int, double>& over = {}) {
        for (int h = from; h <= 15; ++h) {
            std::map<int, double> att = {{4, 120}, {5, 40}, {6, 900}, {7, 20}, {8, 30}, {9, 180}, {10, 110},
                                         {14, 100}, {18, 60 + h}, {2, 50}, {3, 60}};
            for (const auto& [k, v] : over) att[k] = v;
            hero(90000000 + h, att);
        }
    }
    // Only `owner` has a pet (501, a sample pet_D kind), with one skill slot holding
    // `skill`; 0 for no pets at all.
    void onlyPet(int64_t owner, int64_t skill) {
        heroes->heroPet.clear();
        if (!owner) return;
        Value slots = Value::table();
        slots.set(Value(1), Value::object({{"cfgID", skill}}));
        heroes->heroPet[owner] = 501;
        heroes->pets[501] = Value::object({{"id", 501}, {"cfgID", 86000003}, {"skillMsg", slots}});
        heroes->petAtt[501] = {{4, 40}, {6, 300}, {10, 100}, {8, 10}, {18, 65}};
    }
    void runRecord(const Value& record) { g_fubenMsg->setfubenTbMsg(record); }
    // A new fight of the run `record`, settled quickly or not, with nothing sent or drawn yet.
    void newRun(bool quick, const Value& record = Value::table()) {
        runRecord(record);
        quickSettlement(quick);
        sent.clear();
        trace.clear();
    }
    void quickSettlement(bool on) {
        g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaNum), Value(on ? 30 : 0));
        g_baseMsg->setOtherByID(Value(otherDBMsgID.yuekaFinishBat), Value(on ? 1 : 0));
    }
    // The server's answer to operation 7 (nothing changed).
    void answerAttributes(const Value& roleAttInfo = Value::table()) {
        response_geFubenMsg(Value::object({{"nType", 7}, {"RoleAttInfo", roleAttInfo}}));
    }
    // Steps the engine clock until the replay has sent its result or nothing is pending.
    void pumpReplay(int maxFrames = 200000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (g_batContorl->sendMsg && bridge->idle()) return;
            pf::director().step(0.1);
        }
    }
    // The round of the win report (operation 3001), nullopt for none.
    std::optional<int64_t> winRound() const {
        for (const auto& m : sent)
            if (m.nType == 3001) return m.tb1.get(Value(1)).asInt(0) - kBatCheckOffset;
        return std::nullopt;
    }
    // The outcome of the health report (operation 8), 0 for none.
    int64_t outcome() const {
        for (const auto& m : sent)
            if (m.nType == 8) return m.id.asInt(0);
        return 0;
    }
    // The sample fights both agreement checks run: floor of map 1, line-up and seed.
    struct SampleFight {
        int64_t floor;
        int64_t a, b, c;
        int64_t seed;
    };
    static const std::vector<SampleFight>& sampleFights() {
        static const std::vector<SampleFight> fights = {
            {1, 90000001, 90000002, 90000003, 1700000000}, {2, 90000001, 90000002, 90000003, 1700000123},
            {3, 90000002, 0, 90000003, 1700004242},        {4, 90000001, 90000003, -1, 1700009999},
            {5, 90000001, 90000002, 90000003, 1700012345}, {5, 90000003, -1, -1, 1700054321},
        };
        return fights;
    }
    // After a replay that followed the simulation whose draws were `sim` (the trace now
    // holds both): same outcome and round, and the replay's draws repeat the simulation's.
    // The replay stops at the death that decides; the simulation lets the rest of that
    // round act against nobody, which draws only the skill roll and the target roll.
    void expectReplayRepeats(const Trace& sim, int64_t simOutcome, std::optional<int64_t> simRound) {
        ASSERT_GE(trace.size(), sim.size());
        const Trace replay(trace.begin() + static_cast<long>(sim.size()), trace.end());
        EXPECT_EQ(outcome(), simOutcome);
        EXPECT_EQ(winRound(), simRound);
        ASSERT_LE(replay.size(), sim.size());
        const auto diff = std::mismatch(replay.begin(), replay.end(), sim.begin());
        EXPECT_TRUE(diff.first == replay.end())
            << "first difference at draw " << (diff.first - replay.begin()) << ": "
            << std::get<3>(*diff.first) << " vs " << std::get<3>(*diff.second);
        for (size_t i = replay.size(); i < sim.size(); ++i) {
            const std::string& who = std::get<3>(sim[i]);
            EXPECT_TRUE(who == "isOpenSkill" || who == "getToPlayer") << who;
        }
        EXPECT_GT(replay.size(), 10u);
    }
    // Whether a trace reaches both rolls of the counter-attack step: the sample line-up has
    // a combo chance (hero 1) and a counter chance (hero 3, 1 per cent: the sample fights
    // draw it without a counter-attack, which the replay would strike at its animation, a
    // listed difference).
    static bool reachesCounterAndCombo(const Trace& t) {
        bool counter = false, combo = false;
        for (const auto& d : t) {
            counter = counter || std::get<3>(d) == "counter";
            combo = combo || std::get<3>(d) == "combo";
        }
        return counter && combo;
    }
    std::vector<int64_t> sentTypes() const {
        std::vector<int64_t> out;
        for (const auto& m : sent) out.push_back(m.nType);
        return out;
    }
    batRoleInfo& unit(int id) { return *g_batTbMsg->getBatInfo(id); }
    // A hand-made record stored: unit `id` (its place too) of config row `cfg` with the
    // attributes, `hp` of `maxHp`, a pet by its id.
    static batRoleInfo& putUnit(int id, int64_t cfg, const std::map<int, double>& att, double hp, double maxHp) {
        batRoleInfo r;
        r.id = r.index = id;
        r.setCfgID(cfg);
        for (const auto& [k, v] : att) r.setAtt(k, v);
        r.att[batAtt::hp] = maxHp;
        r.curHp = hp;
        r.isPet = batIsPet(id) ? 1 : 0;
        return g_batTbMsg->setBatInfo(r);
    }

    std::shared_ptr<FakeHeroPets> heroes;
    std::shared_ptr<RecordingBridge> bridge;
    std::vector<SentMsg> sent;
    int64_t seedSeconds = 1700000000;
};

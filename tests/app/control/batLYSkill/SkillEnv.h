// Fixture of the trial skill engine tests: a real SQLite configuration file with the rows
// the tests name, the configuration cache and the battle row index loaded from it, a fake
// of the hero and pet stores, and a fight of the test's own (records, hits, heals and
// screen calls recorded) that the engine serves.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/common/cfgMsg.h"
#include "app/control/bat/batCfg.h"
#include "app/control/bat/batDefine.h"
#include "app/control/bat/batHeroPetValues.h"
#include "app/control/batLY/batLYSkillEngine.h"
#include "app/init/resetGame.h"
#include "platform/db/Database.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "support/ScriptedRandom.h"
#include "support/GameWorld.h"
#include "support/TestDir.h"

// The rows are tied by number. A role_D row names its skills in skill1 to skill4, and that
// position is the slot isHSkill returns. A skill's statuaType is the trigger point it answers, as
// 8 for 95000904. An enemy_D row points through skillID to enemySkill_D. The wjsySkill_D row has
// key 22 but nType 29, so a test can tell a lookup by key from one by type. Changing a value here
// changes the numbers expected in several tests; a suite that needs other rows can supply them
// through extraSql.
inline const char* kTrialSkillSql = R"sql(
CREATE TABLE roleSkill_D (key INTEGER, name TEXT, nameJian TEXT, nTypeStr TEXT, statuaType INTEGER,
  isRation INTEGER, bDikang INTEGER, Piaozi INTEGER, attID INTEGER, attHurtID INTEGER, rationBuf REAL,
  rationBufID INTEGER, effctSkill INTEGER, attckObjType INTEGER, attckNum INTEGER, playerType INTEGER,
  baseValue REAL, addValue REAL, maxCount INTEGER);
INSERT INTO roleSkill_D VALUES
 (1001, '眩晕', '晕', '', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2),
 (1002, '流血', '血', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2),
 (1003, '混乱', '乱', '', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2),
 (1006, '致盲', '盲', '', 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2),
 (1009, '诅咒', '咒', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
 (1019, '破魂', '破', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 3),
 (2003, '再生', '生', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2),
 (2004, '护盾', '盾', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2),
 (2005, '狂暴', '暴', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2),
 (2007, '无敌', '敌', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1),
 (95000101, '冲锋', '', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, -1, 0, 100, 10, 0),
 (95000102, '坚守', '', '', 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20, 0, 0),
 (95000104, '血怒', '', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0),
 (95000304, '圣盾', '', '', 10, 0, 0, 0, -304, 0, 50, 2004, 0, 0, 0, 0, 10, 0, 0),
 (95000603, '蓄势', '', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 0, 0),
 (95000903, '不屈', '', '', 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0),
 (95000904, '悲愤', '', '', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0),
 (95001002, '连击', '', '', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0),
 (95001101, '寒冰', '', '', 0, 0, 0, 0, 0, 4, 0, 0, 0, 1, 1, 0, 100, 0, 0),
 (95001102, '分享', '', '', 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0),
 (95001403, '斩杀', '', '', 13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 30, 0, 0),
 (95001503, '复生', '', '', 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 0),
 (95009001, '几率三十', '', '', 12, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0),
 (95009002, '几率按值', '', '', 12, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12.5, 0, 0),
 (95009003, '转职技', '', '', 12, 30, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0);
CREATE TABLE role_D (key INTEGER, name TEXT, skill1 INTEGER, skill2 INTEGER, skill3 INTEGER,
  skill4 INTEGER, zuanzhi1 INTEGER, zuanzhi2 INTEGER);
INSERT INTO role_D VALUES
 (90000001, '甲', 95000101, 95000102, 95000104, 95000304, 0, 0),
 (90000006, '乙', 95000101, 95000603, 95001002, 95000904, 0, 0),
 (90000009, '丙', 95000101, 95009001, 95000903, 95009002, 0, 0),
 (90000011, '丁', 95001101, 95001102, 95001403, 95001503, 0, 0),
 (90000013, '戊', 95000101, 95009001, 95009003, 95009002, 7, 8);
CREATE TABLE att_D (key INTEGER, name TEXT, maxCount INTEGER, decDD TEXT);
INSERT INTO att_D VALUES (4, '攻击', 1, '攻'), (5, '护甲', 1, '甲'), (7, '闪避', 1, '闪'),
 (8, '会心', 1, '会'), (26, '治疗', 1, '疗'), (28, '反击', 1, '反'), (10004, '攻击%', 1, '攻'),
 (10005, '护甲%', 1, '甲'), (10008, '会心%', 1, '会');
CREATE TABLE petSkill_D (key INTEGER, name TEXT, nType INTEGER, nControlType INTEGER, openRation REAL,
  skillBuf INTEGER, baseValue1 REAL, attID1 INTEGER);
INSERT INTO petSkill_D VALUES
 (87000001, '连咬', 27, 0, 50, 0, 0, 0),
 (87000002, '狂咬', 27, 0, 0, 0, 0, 0),
 (87000003, '护主', 0, 2, 0, 0, 10, 4),
 (87000004, '吸血', 31, 0, 0, 0, 20, 0);
CREATE TABLE enemy_D (key INTEGER, name TEXT, skillID INTEGER);
INSERT INTO enemy_D VALUES (18000001, '小怪', 5), (18000002, '首领', 5), (18000003, '术士', 6);
CREATE TABLE enemySkill_D (key INTEGER, name TEXT, skillType INTEGER, statuaType INTEGER, value REAL,
  attckObjType INTEGER, attckNum INTEGER, anima INTEGER, dpsHurt REAL, bufID INTEGER, isRandom INTEGER,
  Piaozi TEXT, attID INTEGER);
INSERT INTO enemySkill_D VALUES (5, '领域', 1, 0, 0, 1, 1, 0, 0, 0, 0, '', 0),
 (6, '暗击', 1, 0, 0, 1, -1, 0, 1, 0, 0, '', 0);
CREATE TABLE wjsySkill_D (key INTEGER, nType INTEGER, value REAL, isRation INTEGER, debufID INTEGER, dec TEXT);
INSERT INTO wjsySkill_D VALUES (22, 29, 7, 0, 0, '');
)sql";

// Stands in for the hero and pet stores. Tests fill the maps directly, and the engine reads them
// through the pointer registered in SetUp, so an entry added later in a test still counts.
struct TrialHeroPets : batHeroPetValues {
    std::map<int64_t, std::map<int, double>> heroAtt;
    std::map<int64_t, Value> pets;
    std::map<std::pair<int64_t, int64_t>, double> talents;  // (artifact, hero) -> value
    // A missing hero and a missing attribute both give nullopt, which differs from a stored 0.
    std::optional<double> getAttValue(int64_t heroId, int attId) const override {
        auto h = heroAtt.find(heroId);
        if (h == heroAtt.end()) return std::nullopt;
        auto a = h->second.find(attId);
        return a == h->second.end() ? std::nullopt : std::optional<double>(a->second);
    }
    // No hero has a pet by this route; the pet tests link pet and master on the battle record,
    // through petID and qbHeroBatIndex.
    int64_t getHeroPetID(int64_t) const override { return 0; }
    Value getPetTbMsg(int64_t petId) const override {
        auto it = pets.find(petId);
        return it == pets.end() ? Value() : it->second;
    }
    std::optional<double> getPetAtt(int64_t, int) const override { return std::nullopt; }
    // Writes are dropped, so pets keeps exactly what the test put there.
    void setPetTbMsg(const Value&) override {}
    void mathPetAtt(int64_t) override {}
    // The middle argument is ignored: a talent has one value for each artifact and hero, and 0
    // when none is set.
    double mathTbTfValue(int64_t art, int, int64_t heroId) const override {
        auto it = talents.find({art, heroId});
        return it == talents.end() ? 0 : it->second;
    }
};

// The fight the engine serves in the tests: records by id, and every hit, heal, revive,
// float, status and effect it was asked for.
struct FakeFight : batLYFight {
    // A std::map keeps its elements in place, so a reference from unit() or a pointer from rec()
    // stays valid while other units are added, until that unit is erased. It also makes walks over
    // the units run in rising id order.
    std::map<int, batRoleInfo> roles;
    std::map<int, batLYDomain> domains;
    std::map<int, double> auraTb, threat;
    std::vector<int> beAttack;
    // Callbacks are queued and not run by the fight; a test that needs their effect has to call
    // them itself.
    std::vector<std::function<void()>> ends;
    int trun = 1;
    struct Hit {
        int id;
        double amount;
        std::optional<int> source;
    };
    // In attacks, id is the target and source the attacker; in hurts and heals, id is the unit
    // that receives the amount.
    std::vector<Hit> hurts, heals, attacks;
    std::vector<std::pair<int, double>> revives;
    std::vector<std::string> floats;
    std::vector<std::pair<int, int>> statuses;  // (unit, buf) of buff status floats
    std::vector<std::pair<int, int64_t>> effects;
    std::vector<int> ended;
    // While this is null, hurt() skips the kind 33 hook and takes the full amount.
    batLYSkillEngine* engine = nullptr;  // for the hit maths' own hooks (kind 33)
    // What attribute buffs add to a final attribute (read unless noStatus), the levels and
    // class changes the fight keeps itself, rank refreshes, the sorts asked, dodged strikes.
    std::map<std::pair<int, int>, double> statusAtt, levels;
    // A unit without an entry has made no class change.
    std::map<int, std::pair<int64_t, int64_t>> changes;
    int ranks = 0;
    std::vector<int> sortsAsked;
    bool dodgeAll = false;

    // Adds a unit or resets an existing one, setting full and current health to hp. On an id
    // already in use, buffs, statuses, marks and the living or dead state stay as they were. For a
    // wounded unit, set curHp afterwards: unit(1, 1000).curHp = 800 is a hero at 80 %.
    batRoleInfo& unit(int id, double hp, int64_t cfg = 0) {
        batRoleInfo& r = roles[id];
        r.id = id;
        r.setCfgID(cfg);
        r.att[batAtt::hp] = hp;
        r.curHp = hp;
        return r;
    }
    batRoleInfo* rec(int id) override {
        auto it = roles.find(id);
        return it == roles.end() ? nullptr : &it->second;
    }
    // The dead are included, unlike in units().
    std::vector<int> unitIds() override {
        std::vector<int> ids;
        for (auto& [id, r] : roles) ids.push_back(id);
        return ids;
    }
    double fin(int id, int n, bool noStatus) override {
        const batRoleInfo* r = rec(id);
        auto it = statusAtt.find({id, n});
        // A base of 100 with 20 in statusAtt gives 120, or 100 when noStatus is set. An unknown
        // unit has a base of 0.
        return (r ? r->att[static_cast<size_t>(n)] : 0) + (!noStatus && it != statusAtt.end() ? it->second : 0);
    }
    std::optional<double> skillLevel(int unit, int64_t, int slot) override {
        auto it = levels.find({unit, slot});
        return it == levels.end() ? std::nullopt : std::optional<double>(it->second);
    }
    std::optional<std::pair<int64_t, int64_t>> classChanges(int unit, int64_t) override {
        auto it = changes.find(unit);
        return it == changes.end() ? std::nullopt : std::optional<std::pair<int64_t, int64_t>>(it->second);
    }
    std::optional<double> aura(int key) override {
        auto it = auraTb.find(key);
        return it == auraTb.end() ? std::nullopt : std::optional<double>(it->second);
    }
    void setAura(int key, double v) override { auraTb[key] = v; }
    // Replaces the tally, and with it the order in which units() lists the side.
    void setThreatTally(int id, double v) override { threat[id] = v; }
    int round() override { return trun; }
    // A lineup slot is taken to be the unit id of the same number; an empty one gives 0.
    int64_t lineupHero(int slot) override {
        const batRoleInfo* r = rec(slot);
        return r ? r->cfgID() : 0;
    }
    // The engine gets a copy, so a change a test makes in domains shows at the next call.
    std::optional<batLYDomain> domain(int id) override {
        auto it = domains.find(id);
        return it == domains.end() ? std::nullopt : std::optional<batLYDomain>(it->second);
    }
    // Hands out the list itself, so what the engine adds or removes is visible to the test.
    std::vector<int>& struck() override { return beAttack; }
    void atActionEnd(std::function<void()> fn) override { ends.push_back(std::move(fn)); }
    std::function<void(int id)> onHurt;
    // Records the blow, lets the engine cut it, then takes the rest from health. With three
    // enemies of kind 33, a blow of 90 on 1001 is recorded as 90, the hook deals 30 to each of the
    // other two through this same method, and 1001 loses 30.
    void hurt(int id, double amount, int, std::optional<int> source) override {
        // The record comes before the hook, so the blow is hurts[0] and its shares follow. It
        // holds the amount as asked, not what is left after sharing, and is made for an unknown id
        // too.
        hurts.push_back({id, amount, source});
        // Runs before any health is lost, so a callback still sees the unit as it was before the
        // blow.
        if (onHurt) onHurt(id);
        batRoleInfo* r = rec(id);
        if (!r) return;
        // The hit maths' own hook of an enemy taking damage.
        if (engine && id > 100 && amount > 0)
            if (auto share = engine->skillFactoryEnemyBe(33, id, std::nullopt, amount)) amount = *share;
        // Health is not held at 0: a unit with 20 that loses 30 ends at -10 and is marked dead.
        r->curHp -= amount;
        if (r->curHp <= 0) r->status = ROLESTATUSS::death;
    }
    // A heal is recorded but curHp does not move, so tests have to check the list and not the
    // unit's health.
    void heal(int id, double amount, std::optional<int> source, int) override { heals.push_back({id, amount, source}); }
    std::optional<double> attack(int a, int t, std::optional<double> base, bool, bool) override {
        // The strike is recorded even when dodgeAll makes it miss, and an absent base is stored as
        // 0. No damage follows, since hurt() is not called.
        attacks.push_back({t, base.value_or(0), a});
        if (dodgeAll) return std::nullopt;
        return base.value_or(0);
    }
    void revive(int id, double hp) override {
        // The request is recorded even if the unit has no record; otherwise the unit lives again
        // with exactly hp, its buffs untouched.
        revives.push_back({id, hp});
        if (batRoleInfo* r = rec(id)) {
            r->status = ROLESTATUSS::living;
            r->curHp = hp;
        }
    }
    void wake(int) override {}
    // Threat does not grow here; the order in units() follows what a test or setThreatTally
    // stored.
    void addThreat(int, double, std::optional<double>) override {}
    void status(int id, int kind, int buf, double, const std::string&) override {
        if (kind == batStatusTypes::Buf) statuses.push_back({id, buf});
    }
    // Sides go by id: below 10 is a hero, above 100 an enemy, so a pet such as 11 is on neither.
    // The sort asked for is noted before it is checked, and one outside 1 to 4 returns false with
    // an empty list.
    bool units(bool heroes, int sort, std::vector<int>& out) override {
        out.clear();
        sortsAsked.push_back(sort);
        if (sort < 1 || sort > 4) return false;
        for (auto& [id, r] : roles)
            if (!r.dead() && (heroes ? id < 10 : id > 100)) out.push_back(id);
        // The four sorts share one order, highest threat first: tallies of 5 for unit 1 and 9 for
        // unit 2 give 2, 1. The stable sort keeps equal tallies in rising id order, and a unit
        // without a tally counts as 0.
        std::stable_sort(out.begin(), out.end(), [&](int a, int b) { return threat[a] > threat[b]; });
        return true;
    }
    void fanji(int, int, double) override {}
    void endAction(int id, bool) override { ended.push_back(id); }
    // No hit is critical, which keeps expected amounts free of doubling.
    bool crit(int, int) override { return false; }
    double critAmount(double amount, int, int) override { return amount * 2; }
    void piaozi(int, const std::string& text, int) override { floats.push_back(text); }
    void bufList(int) override {}
    void statusList(int) override {}
    void anima(int, int) override {}
    void effect(int, int to, int64_t e) override { effects.push_back({to, e}); }
    void rank(int) override { ++ranks; }
    // Refuses the strike and drops the callback without calling it.
    bool petStrike(int, int, std::function<void()>) override { return false; }
};

// Builds a whole game world for each test, so no configuration, unit or record carries over from
// one to the next.
class TrialSkillEnv : public ::testing::Test {
  protected:
    // The order matters: the database is written before the configuration is loaded from it, the
    // battle index is built from the loaded configuration, and the engine comes last. If an ASSERT
    // fails here, GoogleTest skips the test body but still runs TearDown, which copes with members
    // that were never set.
    void SetUp() override {
        root = tmp_.emplace("trialskill").path();
        testsupport::freshGameWorld(root, {}, false);
        // extraSql runs second, so a suite can alter or delete rows the fixture has just inserted.
        ASSERT_TRUE(testsupport::writeGameDb(root, {kTrialSkillSql, extraSql()}));
        ASSERT_TRUE(testsupport::loadGameConfig());
        g_batCfg = std::make_unique<batCfg>();
        heroes = std::make_shared<TrialHeroPets>();
        // Ownership is shared, so the fixture can go on filling the same object.
        setBatHeroPetValues(heroes);
        engine = std::make_unique<batLYSkillEngine>(fight);
        fight.engine = engine.get();
    }
    void TearDown() override {
        // The engine goes first because it works on the fight and the globals cleared next; the
        // directory with the database goes last.
        engine.reset();
        resetGameGlobals();
        pf::director().reset();
        tmp_.reset();
    }
    // Configuration a suite adds to (or changes in) the fixture's, before it is loaded.
    virtual std::string extraSql() const { return {}; }
    // An enemy with a domain skill.
    batRoleInfo& enemy(int id, int64_t kind, double value = 0, int64_t open = 0, int64_t debuf = 0,
                       double hp = 1000) {
        // The domain and the record must share the id, as the engine looks up both by it.
        // enemy(1001, 21, 0, 30) is a unit of kind 21 with value 0 and an open of 30. The monster
        // row is 18000001 unless the test calls setCfgID afterwards.
        fight.domains[id] = {kind, value, open, debuf};
        return fight.unit(id, hp, 18000001);
    }

    std::optional<testsupport::TestDir> tmp_;
    std::filesystem::path root;
    std::shared_ptr<TrialHeroPets> heroes;
    // Declared before the engine, which is built on it, so that it is also destroyed after it.
    FakeFight fight;
    std::unique_ptr<batLYSkillEngine> engine;
};

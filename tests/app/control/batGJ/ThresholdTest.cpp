// Every chance and id range of the idle battle at its limit and one step either side, with
// scripted draws: dodge and critical on a hundredth of the scale, the skill of pets beyond
// slot four only at full chance (seal included), confusion at 60, a pet's random target
// against the highest threat, stun and both freezes, the rebound without counter or combo,
// healing and the mark.
#include "GjEnv.h"
#include "platform/db/Database.h"
#include "support/ScriptedRandom.h"

using testsupport::ScriptedRandom;

namespace {

struct Case {
    std::string what;
    bool success;
    std::function<bool()> test;
};

class IdleThreshold : public GjEnv {
  protected:
    void SetUp() override {
        GjEnv::SetUp();
        if (HasFatalFailure()) return;
        // A role row whose active skill a pet of that configuration casts.
        pf::Database d;
        ASSERT_TRUE(d.openReadWrite((root / "pkg" / "dbfile" / "game.db").string(), false));
        ASSERT_TRUE(d.execScript("CREATE TABLE role_D (key INTEGER, name TEXT, skill1 INTEGER);"
                                 "INSERT INTO role_D VALUES (90000001, 'a', 95000101);"));
        g_cfgMsg->loadAllDb();
    }
    // Pets of slots 1 and 2 (ids 11 and 12), enemies 101 to 103; nobody dodges.
    void fresh() {
        for (int id : {11, 12, 13, 14, 15, 16, 101, 102, 103}) g_batTbMsgGJ->delBatInfo(id);
        for (int s : {1, 2}) pet(s, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}, {batAtt::hp, 1000}}, 1).curHp = 1000;
        for (int id : {101, 102, 103}) enemy(id);
        g_batContorlGJ->beAttackMsg.clear();
    }
    gjRole& enemy(int id) {
        gjRole e;
        e.id = id;
        e.att[batAtt::hp] = 1000;
        e.curHp = 1000;
        e.number = 1;
        return *g_batTbMsgGJ->setBatInfo(e, true);
    }
    static std::string label(const std::string& what, int64_t d) {
        return what + (d == 0 ? " at" : d < 0 ? " below" : " above");
    }
    static bool one(int64_t r, const std::function<bool()>& fn) {
        ScriptedRandom rnd;
        rnd.then({r});
        const bool got = fn();
        EXPECT_EQ(rnd.left(), 0u);
        return got;
    }
    void run(const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            fresh();
            EXPECT_EQ(c.test(), c.success) << c.what;
        }
    }
};

}  // namespace

TEST_F(IdleThreshold, DodgeAndCriticalOnAHundredthOfTheScale) {
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        // Precision 100 against dodge 100: 50 out of 10,000.
        cases.push_back({label("dodge 50", d), d <= 0,
                         [=] { return one(50 + d, [] { return g_batMathGJ->isDuoshan(100, 100, 11); }); }});
        // No precision: 100, a 1 % chance.
        cases.push_back({label("dodge without precision 100", d), d <= 0,
                         [=] { return one(100 + d, [] { return g_batMathGJ->isDuoshan(0, 5, 11); }); }});
        cases.push_back({label("critical 50", d), d <= 0,
                         [=] { return one(50 + d, [] { return g_batMathGJ->isHuiXin(30, 30); }); }});
        // Critical 1 against 2: 33.33..., so 33 is critical and 34 is not.
        cases.push_back({label("critical 33.3", d), d <= 0,
                         [=] { return one(33 + d, [] { return g_batMathGJ->isHuiXin(1, 2); }); }});
        // Critical 2 against 1: 66.67, so 66 is critical and 67 is not.
        cases.push_back({label("critical 66.7", d), d <= 0,
                         [=] { return one(66 + d, [] { return g_batMathGJ->isHuiXin(2, 1); }); }});
        cases.push_back({label("dodge 66.7", d), d <= 0,
                         [=] { return one(66 + d, [] { return g_batMathGJ->isDuoshan(1, 2, 11); }); }});
    }
    cases.push_back({"blinded attacker at 1", false, [] {
                         g_batTbMsgGJ->getBatInfo(11)->bufMsg.push_back({batBuf::blind, 1, 2, 0});
                         return one(1, [] { return g_batMathGJ->isDuoshan(0, 5, 11); });
                     }});
    run(cases);
}

TEST_F(IdleThreshold, OnlyPetsBeyondSlotFourCastAndOnlyAtAFullChanceAfterSeal) {
    // Each slot 1 to 4 never casts and draws nothing, at any chance; slot 5 is the first
    // that does, and slot 10 the last.
    for (int slot = 1; slot <= 10; ++slot) {
        fresh();
        pet(slot, {{batAtt::skillRation, 300}}, 1).setCfgID(90000001);
        ScriptedRandom rnd;
        if (slot >= 5) rnd.then({0});
        const auto skill = g_batContorlGJ->isOpenSkill(10 + slot);
        EXPECT_EQ(skill.has_value(), slot >= 5) << slot;
        if (skill) {
            EXPECT_EQ(*skill, 95000101) << slot;
        }
        EXPECT_EQ(rnd.draws().size(), slot >= 5 ? 1u : 0u) << slot;
        g_batTbMsgGJ->delBatInfo(10 + slot);
    }
    // The draw is replaced by 100: the chance less the seal must reach 100 whatever is drawn.
    auto casts = [this](double chance, bool sealed, int64_t r) {
        gjRole& p = pet(5, {{batAtt::skillRation, chance}}, 1);
        p.setCfgID(90000001);
        if (sealed) p.bufMsg.push_back({batBuf::seal, 1, 2, 0});
        return one(r, [] { return g_batContorlGJ->isOpenSkill(15).has_value(); });
    };
    std::vector<Case> cases;
    for (int64_t d : {-1, 0, 1}) {
        cases.push_back({label("chance 100", d), d >= 0, [=] { return casts(100 + d, false, 0); }});
        cases.push_back({label("sealed chance 180", d), d >= 0, [=] { return casts(180 + d, true, 0); }});
    }
    cases.push_back({"chance 99 at a draw of 0", false, [=] { return casts(99, false, 0); }});
    cases.push_back({"chance 100 at a draw of 100", true, [=] { return casts(100, false, 100); }});
    run(cases);
}

TEST_F(IdleThreshold, APetStrikesARandomEnemyAndConfusedItsOwnSideByThreat) {
    // Threat tallies: 12 above 11 on the pets' side.
    auto target = [](int64_t r, int64_t pick, bool confused) {
        g_batTbMsgGJ->setFbBatMsg(11, 10);
        g_batTbMsgGJ->setFbBatMsg(12, 50);
        if (confused) g_batTbMsgGJ->getBatInfo(11)->bufMsg.push_back({batBuf::confuse, 1, 2, 0});
        ScriptedRandom rnd;
        rnd.then({r});
        // Only the random sort of the enemies draws again, a position in the list.
        if (!(confused && r <= 60)) rnd.then({pick});
        const auto list = g_batContorlGJ->getToPlayer(11);
        EXPECT_EQ(rnd.left(), 0u) << r;
        return list.empty() ? 0 : list.front();
    };
    struct Pick {
        const char* what;
        int64_t r, pick;
        bool confused;
        int first;
    };
    const std::vector<Pick> picks = {
        {"the first enemy drawn", 100, 1, false, 101},
        {"the third enemy drawn", 1, 3, false, 103},
        {"confused at 59: its own side, highest threat", 59, 0, true, 12},
        {"confused at 60", 60, 0, true, 12},
        {"confused at 61: a random enemy", 61, 2, true, 102},
    };
    for (const auto& p : picks) {
        fresh();
        EXPECT_EQ(target(p.r, p.pick, p.confused), p.first) << p.what;
    }
}

TEST_F(IdleThreshold, StunAndBothFreezesAndTheRebound) {
    // Stun and freeze pass the turn of the pet of slot 5: not even its skill roll is drawn.
    // Under the second freeze it takes its turn, draws its skill roll and then has no
    // candidates (no target roll); under stun it would have none either.
    struct Hold {
        int buf;
        bool passes, candidates;
    };
    for (const auto& h : std::vector<Hold>{{batBuf::stun, true, false},
                                           {batBuf::freeze, true, true},
                                           {batBuf::hold, false, false}}) {
        fresh();
        pet(5, {{batAtt::dps, 100}, {batAtt::jingzhun, 100}, {batAtt::hp, 1000}}, 1).bufMsg.push_back({h.buf, 1, 2, 0});
        {
            ScriptedRandom rnd;
            if (!h.passes) rnd.then({100});
            g_batContorlGJ->gameContorlOne(15);
            EXPECT_EQ(rnd.draws().size(), h.passes ? 0u : 1u) << h.buf;
            EXPECT_EQ(rnd.left(), 0u) << h.buf;
        }
        ScriptedRandom rnd;
        if (h.candidates) rnd.then({1, 1});
        EXPECT_EQ(g_batContorlGJ->getToPlayer(15).empty(), !h.candidates) << h.buf;
        EXPECT_EQ(rnd.left(), 0u) << h.buf;
        for (int id : {101, 102, 103}) EXPECT_DOUBLE_EQ(g_batTbMsgGJ->getBatInfo(id)->curHp, 1000) << h.buf;
    }
    // The rebound strikes back; counter and combo chances make no draw at all.
    fresh();
    gjRole& e = *g_batTbMsgGJ->getBatInfo(101);
    e.att[27] = 30;
    e.att[batAtt::reAttck] = 100;
    g_batTbMsgGJ->getBatInfo(11)->att[batAtt::CAttck] = 100;
    ScriptedRandom rnd;
    g_batContorlGJ->isFanji(11, 101);
    EXPECT_TRUE(rnd.draws().empty());
    // A pet takes no damage, the rebound included.
    EXPECT_DOUBLE_EQ(g_batTbMsgGJ->getBatInfo(11)->curHp, 1000);
}

TEST_F(IdleThreshold, HealsAndTheMarkAtTheirFactorsRoundedUp) {
    // A pet is never healed; an enemy is, the amount rounded up first (6.2 gives 7), and
    // under heal reduction 7 gives 2.8.
    fresh();
    g_batTbMsgGJ->getBatInfo(11)->curHp = 50;
    g_batContorlGJ->zhiliaoContorl(11, 6.2, std::nullopt, false);
    EXPECT_DOUBLE_EQ(g_batTbMsgGJ->getBatInfo(11)->curHp, 50);
    g_batTbMsgGJ->getBatInfo(101)->curHp = 50;
    g_batContorlGJ->zhiliaoContorl(101, 6.2, std::nullopt, false);
    EXPECT_DOUBLE_EQ(g_batTbMsgGJ->getBatInfo(101)->curHp, 57);
    g_batTbMsgGJ->getBatInfo(102)->curHp = 50;
    g_batTbMsgGJ->getBatInfo(102)->bufMsg.push_back({batBuf::lessHeal, 1, 2, 0});
    g_batContorlGJ->zhiliaoContorl(102, 7, std::nullopt, false);
    EXPECT_DOUBLE_EQ(g_batTbMsgGJ->getBatInfo(102)->curHp, 52.8);
    // The mark heals a source that is not a pet 0.4 x the damage dealt, rounded up: 7
    // gives 3, 10 gives 4.
    for (const auto& [damage, healed] : {std::pair{7.0, 3.0}, std::pair{10.0, 4.0}}) {
        fresh();
        g_batTbMsgGJ->getBatInfo(102)->curHp = 500;
        g_batTbMsgGJ->getBatInfo(101)->bufMsg.push_back({batBuf::mark, 1, 2, 0});
        g_batContorlGJ->hurtContorl(101, damage, 102);
        EXPECT_DOUBLE_EQ(g_batTbMsgGJ->getBatInfo(101)->curHp, 1000 - damage) << damage;
        EXPECT_DOUBLE_EQ(g_batTbMsgGJ->getBatInfo(102)->curHp, 500 + healed) << damage;
    }
}

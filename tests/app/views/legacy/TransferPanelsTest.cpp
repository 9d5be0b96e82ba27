// The refine, recast and inheritance side panels and the item picker, hosted by the test
// host window "B_FbBat", with sample pets and worn items from fakes, against the sample
// server: the cost rows, the picker's order, a cancelled pick and one request each.
#include <algorithm>
#include <random>

#include "app/common/WndMgr.h"
#include "app/common/panleMgr.h"
#include "app/control/baseConTrol.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/congzhuInfoMsg.h"
#include "app/gData/tbMsg/legacyPetSource.h"
#include "app/gData/tbMsg/selectMsg.h"
#include "app/gData/tbMsg/zbMsg.h"
#include "app/views/panle/B_BagSelect.h"
#include "LegacyHostEnv.h"
#include "app/views/wndPanle/ComponentTL.h"
#include "app/views/wndPanle/Componentchongzhu.h"
#include "app/views/wndPanle/Componenttoushi.h"
#include "app/views/wndPanle/petGrowthPanles.h"
#include "platform/settings/Settings.h"
#include "public/define/define.h"
#include "support/Tap.h"

namespace {

// Keeps pets in a plain map and answers the growth formulas with fixed or linear values, so the
// texts the panels should show can be worked out by hand. Requests are recorded rather than sent,
// which lets a test prove a refusal by finding the record empty.
struct FakePets : legacyPetSource {
    std::map<int64_t, Value> pets;
    std::vector<std::pair<int64_t, int64_t>> requests;
    // An unknown id answers an empty Value instead of failing, so a panel can be shown before its
    // pet exists here.
    Value getpetTbMsg(int64_t id) const override {
        auto it = pets.find(id);
        return it == pets.end() ? Value() : it->second;
    }
    // The argument is ignored; std::map iterates by key, so the ids come out ascending whatever
    // order a test added them in.
    std::vector<int64_t> getSortPetMsg(int64_t) const override {
        std::vector<int64_t> ids;
        for (const auto& [id, p] : pets) ids.push_back(id);
        return ids;
    }
    double getPetZZ(int64_t) const override { return 50; }
    double getpetSkillTbMsgLev(int64_t) const override { return 1; }
    double mathPetMaxExp(int64_t) const override { return 100; }
    double mathPetBaseAtt(double level, int64_t i, double, int64_t) const override { return level * i; }
    double mathPetAttCe(const Value&, int64_t i) const override { return i; }
    // Both vectors grow together, so requests[k] and items[k] belong to one call. Tests compare
    // the whole vectors, so a doubled request fails them as well as a wrong one.
    void request_getPetMsg(int64_t nType, int64_t id, int64_t item) override {
        requests.push_back({nType, id});
        items.push_back(item);
    }
    int64_t cutTouchID() const override { return selected; }
    std::vector<int64_t> items;
    // Returned by cutTouchID; the star test changes it between two presses while the panel stays
    // open.
    int64_t selected = 0;
};

// No worn items, and a score that depends on the id alone. For the sort test that would rank item
// 5 highest (5 % 7), yet sort 1 expects it last, so the expected order follows the stored "pinfen"
// and not this function.
struct FakeEqu : legacyEquSource {
    int64_t getTbZbID(int64_t) const override { return 0; }
    std::map<int64_t, int64_t> tbTaozMsg() const override { return {}; }
    double mathEquPoint(int64_t id) const override { return static_cast<double>(id % 7); }
};

// Builds a pet record with the skills in slots keyed from 1. A 0 in the list still takes up a
// slot, so {a, 0, b} puts b in slot 3. skillNum is never below 1, so a pet without skills still
// reports one slot with nothing in it.
Value pet(int64_t id, int64_t level, int64_t quality, std::vector<int64_t> skills = {}) {
    Value slots = Value::table();
    for (size_t i = 0; i < skills.size(); ++i)
        slots.set(Value(static_cast<int64_t>(i + 1)), Value::object({{"id", static_cast<int64_t>(i + 1)}, {"value1", skills[i]}}));
    return Value::object({{"id", id}, {"cfgID", 86000001}, {"yanse", quality}, {"Level", level},
                          {"skillNum", static_cast<int64_t>(std::max<size_t>(skills.size(), 1))}, {"skillMsg", slots}});
}

// Hosts the world panels and the pet panels under their own tabs and swaps the two global data
// sources for fakes. Tests fill the fakes and the bag, show a panel through g_panleMgr, tap its
// buttons, then read texts, tips and requests.
class TransferPanelsTest : public LegacyHostEnv {
  protected:
    void SetUp() override {
        LegacyHostEnv::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the rest would run on a half-built host.
        if (HasFatalFailure()) return;
        for (const char* m : {"app.gData.tbMsg.selectMsg", "app.views.panle.B_BagSelect",
                              "app.gData.tbMsg.congzhuInfoMsg", "app.views.panle.quedingItem"})
            ASSERT_EQ(pf::loadModule(m), pf::LoadResult::Loaded) << m;
        for (const char* id : {"Componenttoushi", "Componentchongzhu", "Componenttouzi"}) host(id, "B_World");
        for (const char* id : {"ComponentTL", "ComponentLevUp", "ComponentLevUpStar"}) host(id, "B_Pet");
        // The global takes ownership below; pets_ is a second, non-owning pointer to the same
        // object, so tests can reach the fake's own fields.
        auto pets = std::make_unique<FakePets>();
        pets_ = pets.get();
        g_legacyPetMsg = std::move(pets);
        g_legacyEquMsg = std::make_unique<FakeEqu>();
        pf::settings().setInt("bagEquType", 1);
        // Starts from an empty bag, since the picker's list is compared as a whole and a leftover
        // item would break it.
        g_bagMsg->setBagEuqTbMsgAll(Value());  // only the items a test adds
        // Comes last, so that a test reads its own first request as index 0.
        countSentFromHere({"request_rankInfo", "request_getBaozangMsg"});
    }
    // Drops the fakes while the base environment still stands. pets_ dangles from here on and must
    // not be used after the reset.
    void TearDown() override {
        g_legacyPetMsg.reset();
        g_legacyEquMsg.reset();
        LegacyHostEnv::TearDown();
    }
    // The details go to g_zbMsg and the bag gets just the id, so an item needs both calls to be
    // listed and described.
    void equipment(int64_t id, int64_t cfg, int64_t level, int64_t quality, double score) {
        g_zbMsg->setEuqTbMsg(Value::object(
            {{"id", id}, {"cfgID", cfg}, {"zbLev", level}, {"yanse", quality}, {"pinfen", score}}));
        g_bagMsg->setBagEuqTbMsg(Value(id));
    }
    // A second call for the same id replaces the number instead of adding to it: the recast test
    // goes from the full cost back to 0 and expects the shortage tip again.
    void goods(int64_t id, int64_t n) { g_bagMsg->setGoodsTbMsg(Value::object({{"id", id}, {"number", n}})); }
    // Asked for anew at each use, because the view becomes null when a pick or the close button
    // ends the picker. Tests take that null as the proof that it closed.
    std::shared_ptr<pf::ui::Component> picker() { return g_B_BagSelect ? g_B_BagSelect->view() : nullptr; }
    // Touches a row of the picker's equipment list and presses the detail's select button.
    void pickEqu(int64_t id) {
        auto row = rowOf(picker(), "euqPanle/bagListEuq", id);
        // A failed assertion leaves only this helper; the calling test goes on and fails at its
        // own check of the slot.
        ASSERT_NE(row, nullptr) << id;
        ASSERT_TRUE(testsupport::tap(row));
        ASSERT_TRUE(testsupport::tapIn(picker(), "euqPanle/equDecItem/btnselect"));
    }
    FakePets* pets_ = nullptr;
};

TEST(TransferCost, RowIsTheCeilingOfTheGainOver250CappedAt20) {
    // (new level, receiver level, row)
    const std::vector<std::tuple<double, double, std::optional<int64_t>>> cases = {
        {251, 1, 1}, {252, 1, 2}, {500, 250, 1}, {4751, 0, 20}, {9000, 10, 20}, {1, 1, std::nullopt}, {5, 9, std::nullopt}};
    for (const auto& [lev, recv, row] : cases) EXPECT_EQ(Componenttoushi::costRow(lev, recv), row) << lev << " " << recv;
    // Quality 2 passes 0.6 of the level, rounded up; quality 6 the whole level.
    EXPECT_EQ(Componenttoushi::newLevel(101, 2), 61);
    EXPECT_EQ(Componenttoushi::newLevel(101, 6), 101);
}

// A comparator that leaves ties open lets equal items change places between two openings of the
// picker. Three items that differ only in id make such a tie visible.
TEST_F(TransferPanelsTest, PickerOrderIsTotalOnEverySort) {
    // Equal on every key but the id (1, 2, 3), and two that differ in score or quality.
    for (int64_t id : {1, 2, 3}) equipment(id, 62000001, 10, 3, 50);
    equipment(4, 62000001, 5, 2, 80);
    equipment(5, 62000002, 10, 4, 20);
    // Sort 1 goes by score: 80, then the three at 50, then 20. Sorts 2 and 3 put item 5 first and
    // item 4 last. In each of them the tie falls to the higher id, hence 3, 2, 1 in the middle.
    const std::vector<std::pair<int64_t, std::vector<int64_t>>> want = {
        {1, {4, 3, 2, 1, 5}}, {2, {5, 3, 2, 1, 4}}, {3, {5, 3, 2, 1, 4}}};
    // The fixed seed repeats the same shuffles on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    for (const auto& [sort, order] : want)
        for (int round = 0; round < 4; ++round) {
            std::vector<int64_t> ids = {1, 2, 3, 4, 5};
            // The input order has to vary: with a fixed one, a stable sort could give the wanted
            // order by luck even if the id were not compared.
            std::shuffle(ids.begin(), ids.end(), rng);
            B_BagSelect::sortEqu(ids, sort, B_BagSelect::scoreOf);
            EXPECT_EQ(ids, order) << "sort " << sort;
        }
}

// Walks the whole path: each slot is filled through the picker, the cost is shown, a press without
// enough stones is refused, and the next press sends one request. The end of the transfer is then
// played by calling the panel directly.
TEST_F(TransferPanelsTest, EquipmentTransferPicksBothSlotsAndReachesTheServer) {
    equipment(11, 62000001, 10, 3, 50);   // receiver
    equipment(12, 62000002, 600, 4, 90);  // giver: quality 4 passes 0.8 -> 480
    goods(12003010, 3);
    auto panel = g_panleMgr->showWndPanle("Componenttoushi");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::tapIn(panel, "touch1"));
    ASSERT_NE(picker(), nullptr);
    // The better score comes first, 90 before 50, although item 11 was added earlier.
    EXPECT_EQ(g_B_BagSelect->equList(), (std::vector<int64_t>{12, 11}));
    EXPECT_EQ(text(picker(), "euqPanle/title"), "背包(2)");
    pickEqu(11);
    EXPECT_EQ(picker(), nullptr);
    // The pick is stored under the equipment tag with the number of the slot that was touched,
    // which is where the panel finds it after the picker has gone.
    EXPECT_EQ(g_selectMsg->getTbSelecMsg2(GSelectTag::equ, 1), 11);
    ASSERT_TRUE(testsupport::tapIn(panel, "touch2"));
    pickEqu(12);
    EXPECT_EQ(pageOf(panel, "c4"), 0);
    EXPECT_EQ(text(panel, "textlev"), "等级：480级");
    EXPECT_EQ(text(panel, "textRes"), "炼金石");
    // 480 - 10 = 470 and 470 / 250 = 1.88, so the cost row is 2.
    EXPECT_EQ(text(panel, "textNum"), "x10");  // gain 470: row 2

    ASSERT_TRUE(testsupport::tapIn(panel, "btnts"));  // 3 stones of 10
    EXPECT_TRUE(tipped("炼金石不足"));
    // Exactly the amount asked for must be enough.
    goods(12003010, 10);
    ASSERT_TRUE(testsupport::tapIn(panel, "btnts"));
    // Also guards the index below: if no request arrives in time, the test stops here instead of
    // reading an empty list.
    ASSERT_TRUE(waitSent("request_rankInfo", 1));
    const Value req = sent("request_rankInfo")[0];
    EXPECT_EQ(req.get("nType").asInt(), 100);
    // value1 is the receiver from touch1 and value2 the giver from touch2. Swapped, the transfer
    // would run the wrong way.
    EXPECT_EQ(req.get("value1").asInt(), 11);
    EXPECT_EQ(req.get("value2").asInt(), 12);

    // The cast yields null both for a panel that is not there and for one of another type, so the
    // single assertion covers both.
    auto obj = std::dynamic_pointer_cast<Componenttoushi>(g_panleMgr->getPannelwd("Componenttoushi"));
    ASSERT_NE(obj, nullptr);
    // Ends the transfer by hand. Besides the tip, the receiver's slot must be empty again, so the
    // next transfer starts without an old pick.
    obj->reloadWnd(1);
    EXPECT_TRUE(tipped("传承完毕"));
    EXPECT_EQ(g_selectMsg->getTbSelecMsg2(GSelectTag::equ, 1), std::nullopt);
}

// Picks are kept by tag and slot number. Pet and equipment both use slot 1 here, so a mixed-up tag
// would show as pet 7 in the equipment slot.
TEST_F(TransferPanelsTest, ACancelledPickLeavesTheSlotAsItWas) {
    equipment(11, 62000001, 10, 3, 50);
    pets_->pets[7] = pet(7, 30, 3);
    auto panel = g_panleMgr->showWndPanle("Componenttoushi");
    ASSERT_NE(panel, nullptr);
    // A pet picked on the pet page.
    ASSERT_TRUE(testsupport::tapIn(panel, "tabPet"));
    ASSERT_TRUE(testsupport::tapIn(panel, "touch1"));
    ASSERT_EQ(g_B_BagSelect->petList(), (std::vector<int64_t>{7}));
    // A pet takes two taps: the row only marks it, and the select button hands it back.
    ASSERT_TRUE(testsupport::tapIn(rowOf(picker(), "petList", 7), "touchItem"));
    ASSERT_TRUE(testsupport::tapIn(picker(), "btncwSeleD"));
    EXPECT_EQ(g_selectMsg->getTbSelecMsg2(GSelectTag::cw, 1), 7);
    // The equipment page: the picker closed without a pick hands back no id, so the pet
    // id picked last never lands in an equipment slot.
    ASSERT_TRUE(testsupport::tapIn(panel, "tabEqu"));
    ASSERT_TRUE(testsupport::tapIn(panel, "touch1"));
    ASSERT_TRUE(testsupport::tapIn(picker(), "closeBtn"));
    EXPECT_EQ(picker(), nullptr);
    // An untouched slot answers nullopt and not 0, and its item icon stays hidden.
    EXPECT_EQ(g_selectMsg->getTbSelecMsg2(GSelectTag::equ, 1), std::nullopt);
    EXPECT_FALSE(shown(panel, "zbItem1"));
    // A pick, then a cancel: the slot keeps the pick.
    ASSERT_TRUE(testsupport::tapIn(panel, "touch1"));
    pickEqu(11);
    ASSERT_TRUE(testsupport::tapIn(panel, "touch1"));
    ASSERT_TRUE(testsupport::tapIn(picker(), "closeBtn"));
    EXPECT_EQ(g_selectMsg->getTbSelecMsg2(GSelectTag::equ, 1), 11);
}

TEST_F(TransferPanelsTest, RecastAsksForThePoolOnceThenRecasts) {
    // With init false the first show has to ask for the pool. The next test sets it to true and
    // finds the panel visible at once.
    g_congzhuInfoMsg->init = false;
    auto panel = g_panleMgr->showWndPanle("Componentchongzhu");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->visible());  // hidden until the pool arrives
    g_panleMgr->showWndPanle("Componentchongzhu");  // asked already: shown, nothing sent
    ASSERT_TRUE(waitSent("request_getBaozangMsg", 1));
    // Two shows stand behind this single request, so the exact count is what matters here.
    EXPECT_EQ(sent("request_getBaozangMsg").size(), 1u);
    EXPECT_EQ(sent("request_getBaozangMsg")[0].get("nType").asInt(), 100);

    Value pool = Value::table();
    pool.set(Value(1), Value::object({{"id", 1}, {"cfgID", 90000001}, {"bianyi", 0}}));
    pool.set(Value(2), Value::object({{"id", 2}, {"cfgID", 90000002}, {"bianyi", 1}}));
    // The pool is stored first and refresh called after it, because the refresh draws from the
    // stored pool. Its 100 matches the nType of the pool request.
    g_congzhuInfoMsg->setBzInfoTbMsgAll(pool);
    auto obj = g_panleMgr->getPannelwd("Componentchongzhu");
    ASSERT_NE(obj, nullptr);
    obj->refresh(100, Value());
    EXPECT_TRUE(panel->visible());
    EXPECT_EQ(text(panel, "item1/roleName"), "【剑士】");
    EXPECT_EQ(text(panel, "item1/zzText"), "资质：65");
    // Entry 2 has "bianyi" set, which adds the prefix in brackets; entry 1 has 0 and shows the
    // plain text.
    EXPECT_EQ(text(panel, "item2/zzText"), "[变异]资质：100");
    // The pool holds two entries, so the third place must be hidden and not show empty texts.
    EXPECT_FALSE(shown(panel, "item3"));
    EXPECT_EQ(text(panel, "needResText"), "重铸草：" + std::to_string(static_cast<int64_t>(tbGameConst.chongzhu)));

    ASSERT_TRUE(testsupport::tapIn(panel, "btncz"));
    EXPECT_TRUE(tipped("重铸草不足"));
    goods(12003008, static_cast<int64_t>(tbGameConst.chongzhu));
    ASSERT_TRUE(testsupport::tapIn(panel, "btncz"));
    // The pool request counts too, so the recast is the second one, at index 1.
    ASSERT_TRUE(waitSent("request_getBaozangMsg", 2));
    EXPECT_EQ(sent("request_getBaozangMsg")[1].get("nType").asInt(), 101);
    // No slot number is given, so the panel has to find it from the hero id: 90000002 is stored
    // under key 2, hence curinde 2.
    std::static_pointer_cast<Componentchongzhu>(obj)->showAnima(std::nullopt, 90000002);
    EXPECT_EQ(std::static_pointer_cast<Componentchongzhu>(obj)->curinde, 2);
    EXPECT_TRUE(tipped("获得法师"));
}

// The side-panel frame builds the recast panel's component afresh after its close button;
// every button of the shown-again panel answers, once per tap: the recast, the pool refresh
// (a floating tip without diamonds, the label untouched) and the codex.
TEST_F(TransferPanelsTest, RecastButtonsAnswerAfterCloseAndReshow) {
    ASSERT_TRUE(addShipped("b_qinglianScene"));
    // The pool counts as loaded, so showing the panel sends nothing and the counts below contain
    // only what the taps cause.
    g_congzhuInfoMsg->init = true;
    Value pool = Value::table();
    pool.set(Value(1), Value::object({{"id", 1}, {"cfgID", 90000001}, {"bianyi", 0}}));
    g_congzhuInfoMsg->setBzInfoTbMsgAll(pool);
    const auto cost = static_cast<int64_t>(tbGameConst.chongzhu);
    const auto refresh = static_cast<int64_t>(tbGameConst.chongzhuZs);
    // From the second round on, the panel is one that was closed before. A handler lost in the
    // rebuild would leave a button dead, and one bound twice would send two requests for a tap.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto panel = g_panleMgr->showWndPanle("Componentchongzhu");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->visible());
        // The record grows over the rounds, so each round counts from its own start: the recast is
        // one more, the pool refresh two more.
        const size_t before = sent("request_getBaozangMsg").size();

        goods(12003008, 0);
        // The same tip was shown in earlier rounds; left in the record, it would let the check
        // pass without a new one.
        tips.clear();
        ASSERT_TRUE(testsupport::tapIn(panel, "btncz"));
        EXPECT_TRUE(tipped("重铸草不足"));
        goods(12003008, cost);
        ASSERT_TRUE(testsupport::tapIn(panel, "btncz"));
        ASSERT_TRUE(waitSent("request_getBaozangMsg", before + 1));
        EXPECT_EQ(sent("request_getBaozangMsg").back().get("nType").asInt(), 101);

        // One diamond short is refused, and the exact price further down is accepted.
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(refresh - 1));
        const std::string label = text(panel, "resEnough");
        tips.clear();
        ASSERT_TRUE(testsupport::tapIn(panel, "btnReload"));
        EXPECT_TRUE(tipped("钻石不足"));
        EXPECT_EQ(text(panel, "resEnough"), label) << "a tip, not the label";
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.diamond), Value(refresh));
        ASSERT_TRUE(testsupport::tapIn(panel, "btnReload"));
        ASSERT_TRUE(waitSent("request_getBaozangMsg", before + 2));
        EXPECT_EQ(sent("request_getBaozangMsg").back().get("nType").asInt(), 102);
        // Gives a second request from the same tap time to arrive before the count is checked.
        run(0.2);
        EXPECT_EQ(sent("request_getBaozangMsg").size(), before + 2) << "one request a tap";

        ASSERT_TRUE(testsupport::tapIn(panel, "btnTj"));
        EXPECT_TRUE(g_WndMgr->getWnd("tujianPanle"));
        // Back from the codex the frame shows the panel again, built afresh; its buttons answer.
        g_WndMgr->closeWnd("tujianPanle");
        // The old view belongs to the component from before the codex opened. The panel must be
        // fetched again, or the taps would go to a view no longer on screen.
        auto obj = g_panleMgr->getPannelwd("Componentchongzhu");
        ASSERT_TRUE(obj && obj->rootLayout && obj->rootLayout->visible());
        panel = obj->rootLayout;
        tips.clear();
        goods(12003008, 0);
        ASSERT_TRUE(testsupport::tapIn(panel, "btncz"));
        EXPECT_TRUE(tipped("重铸草不足"));
        ASSERT_TRUE(testsupport::tapIn(panel, "closeBtn"));
    }
}

TEST_F(TransferPanelsTest, RefineCostAndRefusals) {
    // petSkill_D grades: 87000001 3, 87000002 2, 87000003 4.
    const std::vector<std::pair<std::vector<int64_t>, double>> costs = {
        {{}, 0}, {{87000002}, tbGameConst.needNumTL + 1 * tbGameConst.needNumTLRation},
        {{87000001, 0, 87000003}, tbGameConst.needNumTL + 3 * tbGameConst.needNumTLRation}};
    // The factor is one less than a grade: 2 - 1 = 1 for the single skill. For grades 3 and 4 with
    // an empty slot between them it is 4 - 1 = 3, so the grades are not summed.
    for (const auto& [skills, cost] : costs) EXPECT_EQ(ComponentTL::refineCost(pet(1, 1, 1, skills)), cost);

    pets_->pets[5] = pet(5, 10, 3, {87000002});  // only its native skill
    pets_->pets[6] = pet(6, 10, 3, {87000002, 87000001});
    // Plenty of stones, so the refusal that follows can only come from the skill rule.
    goods(12003010, 1000);
    auto panel = g_panleMgr->showWndPanle("ComponentTL", {Value(5)});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "TextSkill1"), "守护 Lv1");
    ASSERT_TRUE(testsupport::tapIn(panel, "btnSkill"));
    EXPECT_TRUE(tipped("宠物第一个原生技能无法提炼"));
    EXPECT_TRUE(pets_->requests.empty());
    // Showing the open panel with another id switches it to that pet, and the view fetched before
    // stays usable.
    g_panleMgr->showWndPanle("ComponentTL", {Value(6)});
    ASSERT_TRUE(testsupport::tapIn(panel, "btnSkill"));
    EXPECT_EQ(pets_->requests, (std::vector<std::pair<int64_t, int64_t>>{{4, 6}}));

    pets_->pets[8] = pet(8, 10, 3);
    g_panleMgr->showWndPanle("ComponentTL", {Value(8)});
    // A pet with no skill still has a skillNum of 1, so the button must depend on the slot's
    // content and not on the number of slots.
    EXPECT_FALSE(shown(panel, "btnSkill"));
}

TEST_F(TransferPanelsTest, PetLevelUpShowsCostAndGainsAndRefusesInOrder) {
    const std::vector<std::pair<double, double>> costs = {{1, 100}, {2, 150}, {10, 550}};
    // The three samples fit 50 x (level + 1): 100, 150 and 550.
    for (const auto& [lev, need] : costs) EXPECT_EQ(ComponentLevUp::needFruit(lev), need) << lev;

    // The role level is the ceiling for pets: pet 3 at 10 is below it, and pet 4 at 20 has reached
    // it.
    setLevel(20);
    pets_->pets[3] = pet(3, 10, 3);
    pets_->pets[4] = pet(4, 20, 3);  // at the role level
    auto panel = g_panleMgr->showWndPanle("ComponentLevUp", {Value(3)});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "petName"), "火狐");
    EXPECT_EQ(text(panel, "textZZ"), "资质：50");
    EXPECT_EQ(text(panel, "TextZC"), "10级");
    EXPECT_EQ(text(panel, "textNeedCl"), "妖兽果x550");
    // Base attribute i at a level is level x i in the fake: the gain of attribute 3 is 3.
    EXPECT_EQ(text(panel, "TextAtt3"), "+3");
    // addAttCe3 of pet 86000001: 0.6 + 1 x 0.1.
    EXPECT_EQ(text(panel, "TextAttCe3"), "成长0.7");

    // One fruit less than the 550 asked at level 10.
    goods(12003009, 549);
    ASSERT_TRUE(testsupport::tapIn(panel, "btnLeUp"));
    EXPECT_TRUE(tipped("妖兽果不足"));
    // By the same cost line level 20 needs 1050, so 2000 fruit leave the role level as the only
    // reason to refuse pet 4.
    goods(12003009, 2000);
    g_panleMgr->showWndPanle("ComponentLevUp", {Value(4)});
    tips.clear();
    ASSERT_TRUE(testsupport::tapIn(panel, "btnLeUp"));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"无法超过角色等级", 2}}));
    EXPECT_TRUE(pets_->requests.empty());
    // A show without an argument keeps the last pet.
    pets_->pets[4] = pet(4, 12, 3);
    g_panleMgr->showWndPanle("ComponentLevUp");
    ASSERT_TRUE(testsupport::tapIn(panel, "btnLeUp"));
    // Type 6 for pet 4, and the only entry, so neither refusal above left a request behind.
    EXPECT_EQ(pets_->requests, (std::vector<std::pair<int64_t, int64_t>>{{6, 4}}));
}

TEST_F(TransferPanelsTest, PetStarUpPicksAStoneByTapAndTestsTheStoneFirst) {
    // This pet is at the star limit and pet 7 is not; switching between them separates the stone
    // check from the star check.
    Value full = pet(9, 30, 4);
    full.set("starLev", static_cast<int64_t>(tbGameConst.maxPetStarLev));
    pets_->pets[9] = full;
    pets_->pets[7] = pet(7, 30, 4);
    pets_->selected = 9;
    // Only the third stone is held. Item 1 is preselected, so the first press meets a stone with a
    // count of 0.
    goods(12003023, 2);
    auto panel = g_panleMgr->showWndPanle("ComponentLevUpStar");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel, "petName"), "火狐");
    EXPECT_EQ(text(panel, "list/item3/title"), "三星石");
    EXPECT_EQ(text(panel, "list/item3/textNum"), "数量：2");
    EXPECT_EQ(text(panel, "list/item1/textNum"), "数量：0");
    EXPECT_EQ(pageOf(panel, "list/item1", "c1"), 1);

    // Stone 1 is held by none: refused so even for a pet at the highest star level.
    ASSERT_TRUE(testsupport::tapIn(panel, "btnLeUp"));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"物品不足", 22}}));
    ASSERT_TRUE(testsupport::tapIn(panel, "list/item3"));
    EXPECT_EQ(pageOf(panel, "list/item1", "c1"), 0);
    EXPECT_EQ(pageOf(panel, "list/item3", "c1"), 1);
    EXPECT_EQ(text(panel, "textDec"), "宠物升星，成功率35%");
    // Cleared because the comparison is with the whole list, which still holds the missing-stone
    // tip.
    tips.clear();
    ASSERT_TRUE(testsupport::tapIn(panel, "btnLeUp"));
    EXPECT_EQ(tips, (std::vector<RecordedTip>{{"宠物已满星", 22}}));
    EXPECT_TRUE(pets_->requests.empty());
    // The pet is read from the host's selection at each press.
    pets_->selected = 7;
    ASSERT_TRUE(testsupport::tapIn(panel, "btnLeUp"));
    EXPECT_EQ(pets_->requests, (std::vector<std::pair<int64_t, int64_t>>{{7, 7}}));
    // The item sent is the stone tapped in row 3, not the one preselected when the panel opened.
    EXPECT_EQ(pets_->items, (std::vector<int64_t>{12003023}));
}

}  // namespace

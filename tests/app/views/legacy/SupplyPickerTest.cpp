// The supply-quest hand-in picker over the UI root, on the sample server: the lists of a
// requirement, ticking, the day's cap and the hand-in request; a touched entry that was
// never ticked is not handed in, nor selected when the picker opens again.
#include <algorithm>
#include <map>

#include "app/gData/tbMsg/bagMsg.h"
#include "app/views/legacy/PopupEnv.h"
#include "app/views/panle/b_selectbag.h"

namespace {

using Ids = b_selectbag::Ids;

struct FakeJunxu : junxuSource {
    std::map<int64_t, Value> slots;
    Value getjunxuMsg(int64_t s) const override {
        auto it = slots.find(s);
        return it == slots.end() ? Value() : it->second;
    }
};
struct FakeEqu : equPickSource {
    std::map<int64_t, Value> records;
    std::vector<int64_t> bag;
    Value getequMsg(int64_t id) const override {
        auto it = records.find(id);
        return it == records.end() ? Value() : it->second;
    }
    std::vector<int64_t> getTbBagEquMsg() const override { return bag; }
    // Display order: quality high to low, then id.
    std::vector<int64_t> sortTab(std::vector<int64_t> ids) const override {
        std::sort(ids.begin(), ids.end(), [&](int64_t a, int64_t b) {
            const auto qa = getequMsg(a).get("yanse").asInt(), qb = getequMsg(b).get("yanse").asInt();
            return qa != qb ? qa > qb : a < b;
        });
        return ids;
    }
};

constexpr int64_t kSlot = 2;

class SupplyPickerTest : public PopupEnv {
  protected:
    void SetUp() override {
        PopupEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(addShipped("b_junxu"));
        auto j = std::make_unique<FakeJunxu>();
        junxu = j.get();
        g_junxuMsg = std::move(j);
        auto e = std::make_unique<FakeEqu>();
        equ = e.get();
        g_equMsg = std::move(e);
        // Purple 11 and 12 (12 locked), orange 13, blue 14; 15 has no record.
        auto piece = [&](int64_t id, int64_t yanse, int64_t lock) {
            equ->records[id] = Value::object({{"cfgID", 61000001}, {"yanse", yanse}, {"clock", lock}});
            equ->bag.push_back(id);
        };
        piece(11, 4, 0);
        piece(12, 4, 1);
        piece(13, 5, 0);
        piece(14, 3, 0);
        equ->bag.push_back(15);
        ASSERT_TRUE(g_b_selectbag);
        countSentFromHere({"request_junxuMsg", "request_getGoodsMsg"});
    }
    void TearDown() override {
        if (g_b_selectbag) g_b_selectbag->closeWnd();
        PopupEnv::TearDown();
    }
    std::shared_ptr<pf::ui::Component> panel() const { return g_b_selectbag->view(); }
    std::shared_ptr<pf::ui::Component> row(int64_t id) const { return rowOf(panel(), "equList", id); }
    void holdGoods(int64_t id, int64_t n) { g_bagMsg->setGoodsTbMsg(Value::object({{"id", id}, {"number", n}})); }
    void openEquipment() {
        junxu->slots[kSlot] = Value::object({{"xqID", 2002}, {"wmID", 5000}});
        g_b_selectbag->openWnd(0, kSlot);
        ASSERT_TRUE(panel());
    }

    FakeJunxu* junxu = nullptr;
    FakeEqu* equ = nullptr;
};

TEST_F(SupplyPickerTest, GoodsRequirementLists) {
    holdGoods(12000101, 1);  // ordinary 1014: one pill
    holdGoods(12000103, 2);
    holdGoods(12000106, 3);
    holdGoods(12000102, 1);  // below the two the perfect list asks
    holdGoods(12000030, 4);
    g_bagMsg->setRuneTbMsg(Value::object({{"id", 81000101}, {"number", 1}}));
    struct Case {
        int64_t xq;
        Ids pt, wm;
    };
    const std::vector<Case> cases = {
        {1014, {12000101}, {12000103, 12000106}},  // the six ids from value2 on, in id order
        {1001, {12000030}, {}},                    // 4 held, 5 asked for the perfect one
        // Inscriptions whose id ends in 01, held at least once; level 2 or more for the perfect one.
        {1020, {81000001, 81000101, 81002001}, {81002001}},
        {2002, {}, {}},                            // not a goods or inscription row
    };
    for (const auto& c : cases) {
        auto [pt, wm] = b_selectbag::mathGoodsPt(c.xq);
        if (c.xq == 1020) std::sort(pt.begin(), pt.end());  // the inscription table's order
        EXPECT_EQ(pt, c.pt) << c.xq;
        EXPECT_EQ(wm, c.wm) << c.xq;
    }
}

TEST_F(SupplyPickerTest, EquipmentListsAndTheirDisplayOrder) {
    openEquipment();
    // Purple exactly, locked included; the item without a record is not asked for here.
    EXPECT_EQ(g_b_selectbag->shown(), (Ids{11, 12}));
    EXPECT_EQ(b_selectbag::mathEquWM(5000, {11, 12, 13, 14}), (Ids{13}));
    // The perfect tab keeps only ordinary candidates: the orange 13 in the bag is not one.
    ASSERT_TRUE(testsupport::tapIn(panel(), "btnWm"));
    EXPECT_TRUE(g_b_selectbag->shown().empty());
    // An attribute-count rule asks the server for the record it lacks.
    junxu->slots[kSlot] = Value::object({{"xqID", 2019}});
    g_b_selectbag->openWnd(0, kSlot);
    ASSERT_TRUE(waitSent("request_getGoodsMsg", 1));
    EXPECT_EQ(sent("request_getGoodsMsg")[0].get("nType").asInt(), 13);
    EXPECT_EQ(sent("request_getGoodsMsg")[0].get("tbClientMsg").get(Value(1)).asInt(), 15);
}

TEST_F(SupplyPickerTest, ATouchedEntryIsNeverHandedInWithoutATick) {
    openEquipment();
    ASSERT_TRUE(row(11));
    ASSERT_TRUE(testsupport::tapIn(row(11), "btnTouch"));
    EXPECT_EQ(g_b_selectbag->touchedId(), 11);
    EXPECT_EQ(pageOf(row(11), "c1"), 1);
    EXPECT_EQ(g_b_selectbag->selectedId(), 0);
    ASSERT_TRUE(testsupport::tapIn(panel(), "closeBtn"));
    EXPECT_FALSE(panel());
    EXPECT_EQ(g_b_selectbag->touchedId(), 0);

    // Open again: the row of the touched id comes up neither highlighted nor selected.
    openEquipment();
    EXPECT_EQ(pageOf(row(11), "c1"), 0);
    EXPECT_EQ(pageOf(row(11)->getChild("checkBtn")->asCom(), "c1"), 1);
    ASSERT_TRUE(testsupport::tapIn(panel(), "closeBtn"));
    run(0.5);
    EXPECT_TRUE(sent("request_junxuMsg").empty());
}

TEST_F(SupplyPickerTest, TickingTheCapAndTheHandIn) {
    openEquipment();
    EXPECT_FALSE(testsupport::tapIn(row(12), "checkBtn"));  // locked: no tick box
    ASSERT_TRUE(testsupport::tapIn(row(11), "checkBtn"));
    EXPECT_EQ(g_b_selectbag->selectedId(), 11);
    EXPECT_EQ(pageOf(row(11)->getChild("checkBtn")->asCom(), "c1"), 0);
    ASSERT_TRUE(testsupport::tapIn(row(11), "checkBtn"));
    EXPECT_EQ(g_b_selectbag->selectedId(), 0);
    EXPECT_TRUE(tipped("取消选择"));

    // At the day's cap the picker stays open with its selection.
    setCounter(g_TaskStatisticsType.Daily_jxPT, b_selectbag::dailyCap());
    ASSERT_TRUE(testsupport::tapIn(row(11), "checkBtn"));
    ASSERT_TRUE(testsupport::tapIn(panel(), "closeBtn"));
    EXPECT_TRUE(tipped("今日普通已完成20次上限"));
    ASSERT_TRUE(panel());
    EXPECT_EQ(g_b_selectbag->selectedId(), 11);

    // A bonus activity lifts the cap: the hand-in reaches the server and the picker closes.
    auto hd = std::make_unique<FakeActivity>();
    hd->record = Value::object({{"hdCfgID", 3}});
    hd->status = 1;
    g_HDMsg = std::move(hd);
    ASSERT_TRUE(testsupport::tapIn(panel(), "closeBtn"));
    EXPECT_FALSE(panel());
    ASSERT_TRUE(waitSent("request_junxuMsg", 1));
    const Value r = sent("request_junxuMsg")[0];
    EXPECT_EQ(r.get("nType").asInt(), 3);
    EXPECT_EQ(r.get("jxType").asInt(), 1);
    EXPECT_EQ(r.get("id").asInt(), kSlot);
    EXPECT_EQ(r.get("value").asInt(), 11);
}

}  // namespace

// The pet-egg shop: prices by egg level, the guarantee lines, buying, refreshing, and the
// stock fetched until an answer has brought it.
#include "PetEnv.h"
#include "app/views/B_petGetSence.h"

namespace {

class EggShop : public PetEnv {
  protected:
    void SetUp() override {
        PetEnv::SetUp();
        if (HasFatalFailure()) return;
        g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(20));
        setOther(otherDBMsgID.maxMap, Value(1));
    }
    void setOther(int64_t id, const Value& v) { g_baseMsg->setOtherByID(Value(id), v); }
    std::shared_ptr<pf::ui::Component> slot(int i) {
        return view("B_petGetSence")->getChild("danItem" + std::to_string(i))->asCom();
    }
};

TEST_F(EggShop, PriceByTheLastDigitOfTheEggAndTheFurthestMap) {
    struct Case {
        int64_t cfgId, level;
    };
    for (const Case& c : {Case{12000045, 5}, Case{12000049, 7}, Case{12000041, 1},
                          Case{12000040, 0}, Case{87000002, 7}})
        EXPECT_EQ(B_petGetSence::danLevel(Value(c.cfgId)), c.level) << c.cfgId;
    setOther(otherDBMsgID.maxMap, Value());  // absent: map 1, whose boss pays 1543
    EXPECT_DOUBLE_EQ(B_petGetSence::mathDanCostRes(Value(12000045)), 1543 * 8);
    EXPECT_DOUBLE_EQ(B_petGetSence::mathDanCostRes(Value(87000002)), 1543 * 3);
}

TEST_F(EggShop, GuaranteeLines) {
    struct Case {
        Value first, num, ts;
        std::string line1;
        int c1;
        std::string line2;
        int c4;
    };
    const Case cases[] = {
        {Value(), Value(), Value(), "本次必出5级蛋+", 1, "还有(5)次必出5级蛋", 0},
        {Value(1), Value(4), Value(5), "还有(1)次必出5级蛋+", 0, "本次必出5级蛋", 1},
        {Value(1), Value(5), Value(11), "本次必出5级蛋+", 1, "本次必出5级蛋", 1},
        {Value(1), Value(0), Value(6), "还有(5)次必出5级蛋+", 0, "还有(5)次必出5级蛋", 0},
    };
    for (const Case& c : cases) {
        setOther(otherDBMsgID.petDanFirstReload, c.first);
        setOther(otherDBMsgID.petDanReloadNum, c.num);
        setOther(otherDBMsgID.petDanReloadNumTs, c.ts);
        const auto l = B_petGetSence::guaranteeLines();
        EXPECT_EQ(l.first, c.line1);
        EXPECT_EQ(l.c1, c.c1);
        EXPECT_EQ(l.second, c.line2);
        EXPECT_EQ(l.c4, c.c4);
    }
}

// A lost answer must not leave the shop empty for the rest of the run.
TEST_F(EggShop, StockAskedForUntilAnAnswerBringsIt) {
    // The server refuses the first fetch.
    std::string err;
    ASSERT_TRUE(endpoint->loadScenario(
        R"({"rules": [{"message": "request_petMsg", "nType": 100, "error": {"status": -1, "szerror": "稍后再试"}}]})",
        &err)) << err;
    show<B_petGetSence>("B_petGetSence");
    EXPECT_EQ(pageOf(view("B_petGetSence"), "c3"), 1);
    EXPECT_FALSE(g_petMsg->danInfoStatus);  // not on the request
    ASSERT_TRUE(waitPet(1));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(100));
    pump([] { return false; }, 30);
    EXPECT_FALSE(g_petMsg->danInfoStatus);
    // The next opening asks again, and the answer brings the stock.
    ASSERT_TRUE(endpoint->loadScenarioFile(
        std::string(GAME_SOURCE_DIR) + "/tools/devserver/sample/scenario.json", &err)) << err;
    press(view("B_petGetSence"), "closeBtn");
    show<B_petGetSence>("B_petGetSence");
    ASSERT_TRUE(pump([&] { return g_petMsg->danInfoStatus; }));
    EXPECT_EQ(petRequests().size(), 2u);
    EXPECT_EQ(pageOf(view("B_petGetSence"), "c3"), 0);
    EXPECT_EQ(text(slot(3), "title"), "五级宠物蛋");
    EXPECT_EQ(text(slot(3), "resItem/title"), "12.3K");  // 1543 x 8 = 12344
    EXPECT_EQ(pageOf(slot(4), "c2"), 1);                 // a skill book
    EXPECT_EQ(pageOf(slot(7), "c3"), 1);                 // sold
    // Held now: a later opening draws at once.
    press(view("B_petGetSence"), "closeBtn");
    show<B_petGetSence>("B_petGetSence");
    EXPECT_EQ(pageOf(view("B_petGetSence"), "c3"), 0);
    EXPECT_TRUE(nonePetSent(2));
}

TEST_F(EggShop, BuyAndRefresh) {
    answerOf(Value::object({{"nType", 100}}));
    auto shop = show<B_petGetSence>("B_petGetSence");
    auto v = view("B_petGetSence");
    press(v, "danItem7");  // sold
    EXPECT_EQ(pageOf(v, "c2"), 2);
    EXPECT_FALSE(shown(v, "skillPanle/btnSell"));
    EXPECT_EQ(text(v, "skillPanle/btnUse/title"), "购买");
    press(v, "skillPanle/btnUse");
    EXPECT_TRUE(tipped("已售罄"));
    press(v, "danItem1");
    EXPECT_EQ(pageOf(v, "c2"), 1);
    EXPECT_EQ(pageOf(slot(7), "c4"), 0);
    EXPECT_EQ(pageOf(slot(1), "c4"), 1);
    press(v, "goodsPanle/btnUse");
    ASSERT_TRUE(waitPet(1));
    EXPECT_EQ(petRequests()[0].get("nType"), Value(101));
    EXPECT_EQ(petRequests()[0].get("id"), Value(1));
    ASSERT_TRUE(pump([&] { return pageOf(slot(1), "c3") == 1; }));  // the answer: sold
    EXPECT_EQ(pageOf(v, "c2"), 0);
    EXPECT_TRUE(shop->selected.isNil());

    // No refresh book: the prompt; its cancel hides it.
    press(v, "btnReloadTS");
    EXPECT_EQ(pageOf(v, "c5"), 1);
    press(v, "quedingPanle/Button2");
    EXPECT_EQ(pageOf(v, "c5"), 0);
    setGoods(12000223, 1);
    press(v, "btnReloadTS");
    ASSERT_TRUE(waitPet(2));
    EXPECT_EQ(petRequests()[1].get("nType"), Value(103));
    // Diamonds: short, nothing; enough, the refresh.
    g_baseMsg->setResOfID(Value(g_resCfgId.diamond), Value(0));
    press(v, "btnReloadYb");
    EXPECT_TRUE(nonePetSent(2));
    g_baseMsg->setResOfID(Value(g_resCfgId.diamond), Value(tbGameConst.danReload));
    tips.clear();
    press(v, "btnReloadYb");
    ASSERT_TRUE(waitPet(3));
    EXPECT_EQ(petRequests()[2].get("nType"), Value(102));
    ASSERT_TRUE(pump([&] { return tipped("刷新完成"); }));
    EXPECT_EQ(text(slot(1), "title"), "五级宠物蛋");  // the new stock
}

}  // namespace

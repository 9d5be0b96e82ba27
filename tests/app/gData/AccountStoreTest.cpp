// The account store, the bag and the base controller's checks on a real configuration file.
#include "StoreEnv.h"
#include "app/common/g_Function.h"
#include "platform/ui/Widget.h"

namespace {
// A bare text widget that needs no package or window, enough to read back the text the controller
// writes.
std::shared_ptr<pf::ui::Widget> label() {
    return std::make_shared<pf::ui::TextWidget>(pf::ui::WidgetType::Text);
}
}  // namespace

class AccountStoreTest : public StoreEnv {};

TEST_F(AccountStoreTest, VipLevelCountsTheLeadingRowsReached) {
    // The rows ask for 10, 100 and 1000 points. The threshold is that of the next row: 10 points
    // give level 1 and threshold 100. Past the last row it stays at 1000, as with 5000 points.
    struct Case {
        double points;
        int64_t level;
        double threshold;
    } cases[] = {{0, 0, 10},     {9, 0, 10},     {10, 1, 100},
                 {100, 2, 1000}, {999, 2, 1000}, {5000, 3, 1000}};
    for (const auto& c : cases) {
        const VipLevel v = g_baseMsg->getResOfVipLev(c.points);
        EXPECT_EQ(v.level, c.level) << c.points;
        EXPECT_EQ(v.threshold, c.threshold) << c.points;
        EXPECT_EQ(v.points, c.points);
    }
    EXPECT_EQ(g_baseMsg->getResOfVipLev().level, 0);  // no VIP points yet
    // Without an argument the level comes from the stored jifen amount, so 100 gives level 2.
    g_baseConTrol->setBaseMsg(g_resCfgId.jifen, 100);
    EXPECT_EQ(g_baseMsg->getResOfVipLev().level, 2);
    // At level 2 a request for 2 is met and one for 3 is not; the refusal is a pair of zeros, not
    // nil.
    EXPECT_EQ(g_baseConTrol->isOpenVipLev(2), std::make_pair(Value(20), Value(2)));
    EXPECT_EQ(g_baseConTrol->isOpenVipLev(3), std::make_pair(Value(0), Value(0)));
}

TEST_F(AccountStoreTest, OtherValuesArePatchedAddedAndRemoved) {
    g_baseMsg->setOtherByID(7);
    EXPECT_TRUE(g_baseMsg->getOther(7).isNil());  // a record without value reads as nothing
    // With true as third argument the value is added to the record, otherwise it replaces it:
    // record 9 below goes 3 + 5 = 8 and is then set to 2.
    g_baseMsg->setOtherValue(7, 5, true);
    EXPECT_EQ(g_baseMsg->getOther(7), Value(5));  // without value the record counts as 0

    g_baseMsg->setOtherValue(8, 5, true);  // absent: created with the value
    EXPECT_EQ(g_baseMsg->getOther(8), Value(5));
    g_baseMsg->setOtherByID(9, 3);
    g_baseMsg->setOtherValue(9, 5, true);
    EXPECT_EQ(g_baseMsg->getOther(9), Value(8));
    g_baseMsg->setOtherValue(9, 2);
    EXPECT_EQ(g_baseMsg->getOther(9), Value(2));
    g_baseMsg->setOtherValue(9, Value());
    EXPECT_TRUE(g_baseMsg->getOther().get(9).isNil());  // removed
    // A nil id is ignored, so only records 7 and 8 are left.
    g_baseMsg->setOtherValue(Value(), 4);
    EXPECT_EQ(g_baseMsg->getOther().tbl()->size(), 2u);

    // The current map is curMap if set, otherwise maxMap, and 1 when neither exists; that is why
    // the steps give 1, 4 and 2.
    EXPECT_EQ(g_baseMsg->getCurMap(), 1);
    g_baseMsg->setOtherByID(otherDBMsgID.maxMap, 4);
    EXPECT_EQ(g_baseMsg->getCurMap(), 4);
    g_baseMsg->setOtherByID(otherDBMsgID.curMap, 2);
    EXPECT_EQ(g_baseMsg->getCurMap(), 2);

    // A new store starts with the three zeroed resources only.
    ASSERT_EQ(pf::loadModule("app.gData.tbMsg.baseMsg"), pf::LoadResult::Loaded);
    EXPECT_EQ(g_baseMsg->getResOfID().tbl()->size(), 3u);
    EXPECT_EQ(g_baseMsg->getResOfID(g_resCfgId.coin), Value(0));
    EXPECT_TRUE(g_baseMsg->getResOfID(g_resCfgId.jifen).isNil());
    EXPECT_TRUE(g_baseMsg->getOther(9).isNil());
}

TEST_F(AccountStoreTest, BagCountsByKindAndCapacity) {
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000026}, {"number", 7}}));
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 22000001}, {"number", 4}}));
    g_bagMsg->setRuneTbMsg(Value::object({{"id", 81000001}, {"number", 2}}));
    g_bagMsg->setPetSkillMsg(Value::object({{"id", 87000001}, {"number", 1}}));
    // The id alone decides which of the bag's stores is asked. A bag item not held counts 0, while
    // the last two ids belong to no bag store and give nil.
    struct Case {
        double id;
        Value count;
    } cases[] = {{12000026, 7}, {12000013, 0},       {22000001, 4},      {81000001, 2},
                 {87000001, 1}, {90000002, Value()}, {61000001, Value()}};
    for (const auto& c : cases) EXPECT_EQ(g_bagMsg->getNumbersBycfgID(c.id), c.count) << c.id;
    EXPECT_EQ(g_bagMsg->getGoodsTbMsg(12000013), Value(0));  // never received: 0, not nothing

    g_bagMsg->setBagEuqTbMsgAll(Value::object({{1, Value::object({{"id", 1}, {"value", 1}})},
                                               {2, Value::object({{"id", 2}, {"value", 2}})},
                                               {3, Value::object({{"id", 3}, {"value", 3}})}}));
    // Removal goes by id and leaves records 1 and 3.
    g_bagMsg->delBagEuqTbMsg(2);
    EXPECT_EQ(g_bagMsg->getBagEuqTbMsg().tbl()->size(), 2u);
    // A single id creates a record whose value is the id itself.
    g_bagMsg->setBagEuqTbMsg(9);
    EXPECT_EQ(g_bagMsg->getBagEuqTbMsg().get({9, "value"}), Value(9));
    // Nil empties the list but leaves a table, so tbl() can still be used.
    g_bagMsg->setBagEuqTbMsgAll(Value());
    EXPECT_EQ(g_bagMsg->getBagEuqTbMsg().tbl()->size(), 0u);

    // Base 50, two expansions of 5, VIP row 1 bonus 10 and sect skill 3.
    EXPECT_EQ(g_bagMsg->getBagMaxNum(), 50);
    g_baseMsg->setOtherByID(otherDBMsgID.bagBuyBum, 2);
    // Puts a recorder in place of the sect skill lookup: it returns 3 and keeps the arguments,
    // which the last check reads.
    recordMethod(ports::g_shimenMsg.getSmSkillValue, "g_shimenMsg.getSmSkillValue", 3);
    // 50 + 2 * 5 + 3 = 63.
    EXPECT_EQ(g_bagMsg->getBagMaxNum(), 63);  // below VIP level 1
    g_baseConTrol->setBaseMsg(g_resCfgId.jifen, 10);
    // 10 points reach VIP level 1 and add its bonus: 63 + 10 = 73.
    EXPECT_EQ(g_bagMsg->getBagMaxNum(), 73);
    EXPECT_EQ(callArgs.back(), std::vector<Value>{Value(1)});
}

TEST_F(AccountStoreTest, ResEnoughComparesLongAmountsAndTellsWhatIsShort) {
    struct Case {
        Value held;  // nil: never received
        Value asked;
        // Quiet changes only the tip and not the answer, so the same shortage appears once with
        // and once without it.
        bool quiet;
        bool enough;
        bool tip;
    } cases[] = {
        {99, 100, false, false, true},
        {99, 100, true, false, false},
        {100, 100, false, true, false},
        {Value(), 1, false, false, true},
        {Value(), 0, false, true, false},
        {Value(int64_t{12345678901234}), Value("1234567890123"), false, true, false},
        {Value(int64_t{1234567890123}), Value("12345678901234"), true, false, false},
    };
    for (const auto& c : cases) {
        // A fresh store for each case, so that an amount held in one row cannot carry over into
        // the next.
        ASSERT_EQ(pf::loadModule("app.gData.tbMsg.baseMsg"), pf::LoadResult::Loaded);
        // Writes straight into the table that getResOfID hands out, which is the live one. A nil
        // amount leaves the resource absent, and it then counts as 0: asking for 1 fails, asking
        // for 0 passes.
        g_baseMsg->getResOfID().set(g_resCfgId.diamond, c.held);
        tips.clear();
        EXPECT_EQ(g_baseConTrol->resEnough(g_resCfgId.diamond, c.asked, c.quiet), c.enough)
            << c.held.toString() << " vs " << c.asked.toString();
        if (c.tip) {
            EXPECT_EQ(tips, (std::vector<RecordedTip>{{"钻石不足", 2}}));
        } else {
            EXPECT_TRUE(tips.empty());
        }
    }
}

TEST_F(AccountStoreTest, RoleLevelIsAtLeastOneAndCappedByTheFurthestMap) {
    // The cap is 50 on map 1 or with no map recorded, and 80 on map 2. The flag means the level
    // was cut down, not that it touches the cap: 50 on map 1 gives false, 60 gives 50 and true.
    struct Case {
        Value level;
        Value maxMap;
        double shown;
        bool atCap;
    } cases[] = {{Value(), Value(), 1, false},
                 {0, Value(), 1, false},
                 {-3, 1, 1, false},
                 {60, Value(), 50, true},
                 {50, 1, 50, false},
                 {60, 2, 60, false},
                 {81, 2, 80, true}};
    for (const auto& c : cases) {
        ASSERT_EQ(pf::loadModule("app.gData.tbMsg.baseMsg"), pf::LoadResult::Loaded);
        // Nil leaves the value unwritten, which is a different case from writing 0; both end at
        // level 1.
        if (!c.level.isNil()) g_baseConTrol->setBaseMsg(g_resCfgId.vaLev, c.level);
        if (!c.maxMap.isNil()) g_baseMsg->setOtherByID(otherDBMsgID.maxMap, c.maxMap);
        EXPECT_EQ(g_baseConTrol->getRoleLev(), std::make_pair(c.shown, c.atCap))
            << c.level.toString();
    }
}

TEST_F(AccountStoreTest, MonthCardStateFollowsTheServerDay) {
    // The pair is the state and the remaining count: 0 without a card, 1 when today's collection
    // is open, 2 when it is done.
    EXPECT_EQ(g_baseConTrol->getYuekaStatu(), std::make_pair(0, 0.0));
    // g_getDaytime brings the time down to the start of its local day, so the test holds in any
    // time zone.
    const double midnight = g_getDaytime(1767225600.0 + 12 * 3600);  // a local midnight
    g_setCursvTime(midnight);
    g_baseMsg->setOtherByID(otherDBMsgID.yuekaNum, 12);
    // Only 60 seconds lie between collection and now, yet the state is 1: calendar days are
    // compared, not 24 hours.
    g_baseMsg->setOtherByID(otherDBMsgID.yuekaGetTimes, midnight - 60);  // 23:59 the day before
    EXPECT_EQ(g_baseConTrol->getYuekaStatu(), std::make_pair(1, 12.0));
    g_baseMsg->setOtherByID(otherDBMsgID.yuekaGetTimes, midnight + 5);
    EXPECT_EQ(g_baseConTrol->getYuekaStatu(), std::make_pair(2, 12.0));
    // The count is checked ahead of the day: at 0 the state is 0 although the last collection was
    // today.
    g_baseMsg->setOtherByID(otherDBMsgID.yuekaNum, 0);
    EXPECT_EQ(g_baseConTrol->getYuekaStatu(), std::make_pair(0, 0.0));
}

TEST_F(AccountStoreTest, InstantFinishCost) {
    // The costs fit one unit for every 36 seconds begun: 90 / 36 = 2.5 gives 3, 45 / 36 = 1.25
    // gives 2, and 36000 / 36 = 1000 exactly. Zero and negative times cost nothing.
    struct Case {
        double seconds, cost;
    } cases[] = {{0, 0}, {-5, 0}, {90, 3}, {45, 2}, {36000, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(g_baseConTrol->mathNeedZsByTime(c.seconds), c.cost) << c.seconds;
}

TEST_F(AccountStoreTest, ResourceWritesRefreshWidgetsAndCallbacks) {
    auto coin = label(), level = label(), shopCoin = label();
    // Registering writes the current amount into the widget at once, which is why the texts below
    // are set before any change.
    g_baseConTrol->setItemCallback(g_resCfgId.coin, 0, 1, coin);
    g_baseConTrol->setItemCallback(g_resCfgId.vaLev, 0, 1, level);
    g_baseConTrol->setItemCallback(g_resCfgId.coin, "b_shop", 1, shopCoin);
    EXPECT_EQ(coin->text(), "0");
    EXPECT_EQ(level->text(), "1");  // no level yet shows 1
    int expCalls = 0;
    g_baseConTrol->setBaseCallback(g_resCfgId.nExp, [&] { ++expCalls; });

    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 12345);
    EXPECT_EQ(coin->text(), "12.3K");
    EXPECT_EQ(shopCoin->text(), "0");  // the shop window is not open
    // The third argument adds with 1 and subtracts with -1; without it the amount is replaced.
    // 12345 + 100 - 45 = 12400.
    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 100, 1);
    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 45, -1);
    EXPECT_EQ(g_baseMsg->getResOfID(g_resCfgId.coin), Value(12400));
    g_baseConTrol->setBaseMsg(g_resCfgId.vaLev, 0);
    EXPECT_EQ(level->text(), "1");
    // The callback runs once for each write to its resource, and the coin and level writes above
    // did not count.
    g_baseConTrol->setBaseMsg(g_resCfgId.nExp, 70);
    g_baseConTrol->setBaseMsg(g_resCfgId.nExp, 90);
    EXPECT_EQ(expCalls, 2);

    // A widget that is gone is skipped; a later registration under the same keys replaces.
    auto again = label();
    // Same resource, window and slot as the first coin label, so later writes go to this one.
    g_baseConTrol->setItemCallback(g_resCfgId.coin, 0, 1, again);
    coin.reset();
    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 7);
    EXPECT_EQ(again->text(), "7");
}

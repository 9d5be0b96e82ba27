// Goods, gem and pet-skill tiles, their popups with the player's settings and requests, the
// shared goods popup and drop lists, on the sample account's bag.
#include "TilesEnv.h"

namespace {

// Fills goods, gem, material and pet-skill tiles and popups and reads back their text, icons and
// pages. The popups depend on two kinds of state that the tests set themselves: player values
// through setOther and the material choices in the map. Both have to be set before a popup is
// filled, because the filling reads them. Taps are then checked by the requests they send.
class GoodsTiles : public TilesEnv {
  protected:
    void SetUp() override {
        TilesEnv::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // asked for here before going on with a half-built environment.
        if (HasFatalFailure()) return;
        // The material choice of each level band, as the task counters give it.
        recorded.add(ports::g_taskConTrol.getAchivementFinishNum.connect(
            [this](int64_t type, int64_t band) -> double {
                // Only the material choice is answered; any other counter reads 0. A band missing
                // from the map also gives 0, meaning no choice: with choice[2] = 22000002, band 2
                // returns that id and band 1 returns 0.
                if (type != g_TaskStatisticsType.Achivement_cailiaoBagZD) return 0;
                auto it = choice.find(band);
                return it == choice.end() ? 0 : it->second;
            }));
    }
    void setOther(int64_t id, double v) { g_baseMsg->setOtherByID(Value(id), Value(v)); }
    // Chosen material id by level band. The handler looks it up at each call, so a test may fill
    // it after the set-up. Ids of this size fit a double exactly.
    std::map<int64_t, double> choice;
};

TEST_F(GoodsTiles, TilesByKindWithTheirCounts) {
    auto gem = make("GoodsItem");
    auto shownGem = g_gNodeConTrol->setGoodsItem(Value(81000001), gem);
    ASSERT_TRUE(shownGem);
    EXPECT_EQ(shownGem->name, "攻击符文");
    // Without a count the number stays empty; it is not shown as 0 or 1.
    EXPECT_EQ(text(gem, "textNum"), "");
    EXPECT_EQ(gem->icon().rfind("ui://y_rune/", 0), 0u);
    g_gNodeConTrol->setGoodsItem(Value(81000001), gem, Value(3));
    EXPECT_EQ(text(gem, "textNum"), "3");  // the bare number on a tile

    auto goods = make("GoodsItem");
    g_gNodeConTrol->setGoodsItem(Value(12000010), goods, Value(2));
    EXPECT_EQ(goods->text(), "代金券");
    EXPECT_EQ(goods->icon().rfind("ui://y_goods/", 0), 0u);
    EXPECT_EQ(text(goods, "textNum"), "2");

    auto skill = make("PetSkillItem");
    const Value row = getCfgMsg(Value("petSkill_D"), Value(87000001));
    g_gNodeConTrol->setGoodsItem(Value(87000001), skill);
    EXPECT_EQ(skill->text(), g_getNameConTrol->getAllMsg(87000001).displayName);
    auto picture = skill->getChild("skillIcon")->asCom();
    EXPECT_EQ(picture->icon(), "ui://z_petSkill/" + row.get("icon").toString());
    // Levels start at 1 and controller pages at 0, so a level 1 skill shows page 0.
    EXPECT_EQ(pageOf(picture, "c2"), row.get("lev").asInt() - 1);

    // The two-page tile: an item on page 0, an equipment instance on page 1.
    auto any = make("AllItem");
    auto n = g_gNodeConTrol->setAllItem(Value(12000010), any, Value(1));
    EXPECT_EQ(pageOf(any, "c1"), 0);
    EXPECT_EQ(n->name, "代金券");
    // Here the id is an item in the equipment store, not a goods id. The same tile has to switch
    // its page for it.
    n = g_gNodeConTrol->setAllItem(Value(201), any, Value(), true);
    EXPECT_EQ(pageOf(any, "c1"), 1);
    EXPECT_EQ(n->name, "铁剑");
    EXPECT_EQ(text(any, "equItem/title"), "5级");
}

TEST_F(GoodsTiles, SharedGoodsPopupTogglesAndShowsTheBagCount) {
    g_gNodeConTrol->showGoodsDecPanle(Value(12000010), Value());
    auto p = g_gNodeConTrol->goodsDecPanle();
    ASSERT_TRUE(p && p->visible() && p->parent());
    EXPECT_EQ(p->x(), 52);
    EXPECT_EQ(p->y(), 354);
    EXPECT_EQ(p->text(), "【代金券】");
    // With no amount given, the popup shows what the bag holds.
    EXPECT_EQ(text(p, "textNum"), "数量：" + Value(g_bagMsg->getGoodsTbMsg(Value(12000010)).asNumber()).toString());
    EXPECT_EQ(text(p, "textType"), "道具");
    EXPECT_EQ(pageOf(p, "showCl"), 0);
    // The same id again closes the shared popup; a different id fills and shows it.
    g_gNodeConTrol->showGoodsDecPanle(Value(12000010), Value());
    EXPECT_FALSE(p->visible());
    // Not held: 0; a description given replaces the row's.
    g_gNodeConTrol->showGoodsDecPanle(Value(12000030), Value(), Value("来自奖励"));
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(text(p, "textNum"), "数量：0");
    EXPECT_EQ(text(p, "textDec"), "来自奖励");
    ASSERT_TRUE(tap(p, "closeBtn"));
    EXPECT_FALSE(p->visible());

    // A gem popup takes the gem's count and effect text.
    auto gem = make("goodsDecPanle");
    // This fills a popup of the test's own, so the shared one and its toggling are not involved.
    g_gNodeConTrol->setGoodsDecPanle(Value(81000001), gem);
    EXPECT_EQ(text(gem, "textType"), "宝石");
    EXPECT_EQ(text(gem, "textDec"), g_playerMsg->mathFWValueStr(81000001));
    EXPECT_EQ(text(gem, "textNum"), "数量：" + Value(g_bagMsg->getRuneTbMsg(Value(81000001)).asNumber()).toString());
}

TEST_F(GoodsTiles, MaterialBandsAndTheChoiceRequest) {
    struct Case {
        int64_t id;
        double lev;
        int64_t band;
    };
    // The cases sit on the band edges: level 20 is still band 1, 21 begins band 2 and 41 begins
    // band 3.
    const Case cases[] = {{22000001, 20, 1}, {22000002, 21, 2}, {22000003, 41, 3}};
    auto p = make("goodsDecPanle");
    setOther(otherDBMsgID.maxMap, 19);
    for (const auto& c : cases) {
        g_gNodeConTrol->setGoodsDecPanle(Value(c.id), p);
        EXPECT_EQ(text(p, "textType"), Value(c.lev).toString() + "级材料");
        EXPECT_NE(text(p, "textNumD").find(std::to_string(c.band)), std::string::npos) << c.id;
        EXPECT_EQ(pageOf(p, "showCl"), 0);  // furthest map 19
    }
    // One map further than in the loop above, and the choice box appears: 19 hides it and 20 shows
    // it. The popup must be filled again to take this up.
    setOther(otherDBMsgID.maxMap, 20);
    choice[2] = 22000002;
    g_gNodeConTrol->setGoodsDecPanle(Value(22000002), p);
    EXPECT_EQ(pageOf(p, "showCl"), 1);
    EXPECT_TRUE(p->getChild("checkBtn")->asButton()->selected());
    ASSERT_TRUE(tap(p, "checkBtn"));  // the band has a choice: value2 0
    // The popup last showed a ticked material. Filling it with one whose band has no choice must
    // clear the box.
    g_gNodeConTrol->setGoodsDecPanle(Value(22000001), p);
    EXPECT_FALSE(p->getChild("checkBtn")->asButton()->selected());
    ASSERT_TRUE(tap(p, "checkBtn"));  // band 1 has none: no value2
    ASSERT_TRUE(waitSent("request_msgString", 2));
    const auto reqs = sent("request_msgString");
    EXPECT_EQ(reqs[0].get("nType").asInt(), 302);
    EXPECT_EQ(reqs[0].get("value1").asInt(), 22000002);
    // The default of -1 tells a value2 of 0 from one that was not sent. The second request must
    // leave the field out altogether, which is why it is tested for nil.
    EXPECT_EQ(reqs[0].get("value2").asInt(-1), 0);
    EXPECT_EQ(reqs[1].get("value1").asInt(), 22000001);
    EXPECT_TRUE(reqs[1].get("value2").isNil());

    // The answer to the choice redraws the popup last filled, with the bag's count.
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 22000001}, {"number", 9}}));
    ports::g_gNodeConTrol.setDaojuDecPanle();
    EXPECT_EQ(text(p, "textNum"), "数量：9");
}

TEST_F(GoodsTiles, PetEggSettingSwitchesWith303) {
    auto p = make("goodsDecPanle");
    struct Case {
        double danUser;
        int64_t sentValue;
        const char* tip;
        bool checked;
    };
    // Each tap sends the opposite of the stored value: with 1 stored it sends 0 and clears the
    // box, with 0 stored it sends 1 and ticks it.
    const Case cases[] = {{1, 0, "取消设置", false}, {0, 1, "设置成功", true}};
    // Sent requests pile up over the cases, so the wait is for one more each time and the newest
    // is read from the back.
    size_t n = 0;
    for (const auto& c : cases) {
        setOther(otherDBMsgID.danUser, c.danUser);
        g_gNodeConTrol->setGoodsDecPanle(Value(12000040), p);
        EXPECT_EQ(pageOf(p, "showCl"), 2);
        EXPECT_EQ(p->getChild("checkBtnDan")->asButton()->selected(), c.danUser > 0);
        ASSERT_TRUE(tap(p, "checkBtnDan"));
        // Checked before waiting for the request: the box and the tip change with the tap itself.
        EXPECT_EQ(p->getChild("checkBtnDan")->asButton()->selected(), c.checked);
        EXPECT_EQ(tips.back().text, c.tip);
        ASSERT_TRUE(waitSent("request_msgString", ++n));
        const Value r = sent("request_msgString").back();
        EXPECT_EQ(r.get("nType").asInt(), 303);
        EXPECT_EQ(r.get("value1").asInt(-1), c.sentValue);
    }
}

TEST_F(GoodsTiles, PetSkillPopupGivesTheBookUp) {
    auto p = make("petSkillDecPanle");
    // The popup comes first and the id second here, the other way round from setGoodsDecPanle.
    g_gNodeConTrol->setPetSkillDecItem(p, Value(87000001));
    const Value row = getCfgMsg(Value("petSkill_D"), Value(87000001));
    EXPECT_EQ(p->text(), row.get("name").toString());
    EXPECT_EQ(text(p, "textNum"), "数量：" + Value(g_bagMsg->getPetSkillMsg(Value(87000001)).asNumber()).toString());
    EXPECT_EQ(text(p, "textDec"), row.get("dec").toString());
    EXPECT_EQ(text(p, "skillItem/petSkillIcon").empty(), true);
    EXPECT_EQ(p->getChildByPath("skillItem/petSkillIcon")->icon(),
              "ui://z_petSkill/" + row.get("icon").toString());
    // The tap alone sends the request; no dialog has to be confirmed first.
    ASSERT_TRUE(tap(p, "btnSell"));
    ASSERT_TRUE(waitSent("request_petMsg", 1));
    EXPECT_EQ(sent("request_petMsg")[0].get("nType").asInt(), 11);
    EXPECT_EQ(sent("request_petMsg")[0].get("id").asInt(), 87000001);
}

TEST_F(GoodsTiles, DropListsKeepGivenAndExtraEntriesAndDropRepeats) {
    DropEntry given;
    given.id = Value(11000002);
    given.addNumber = Value(7);
    // Extra drop 20,000,051 repeats coins (kept); the main drop's coins are dropped.
    const auto entries = g_gNodeConTrol->dropEntries(Value(20000050), {given}, {Value(20000051)});
    std::vector<int64_t> ids;
    for (const auto& e : entries) ids.push_back(e.id.asInt());
    // Order matters as well as content: the given entry leads, the extra drop's coins are kept as
    // a second 11,000,002, and the main drop adds no third.
    EXPECT_EQ(ids, (std::vector<int64_t>{11000002, 12000002, 11000002, 11000001, 11000003, 12000001}));

    auto holder = make("DropList");
    auto list = holder->getChildAs<pf::ui::List>("list");
    g_gNodeConTrol->setDropIDList(Value(20000050), list, true, {given}, {Value(20000051)});
    // Six tiles for the six entries above. It stops here on a mismatch, because the next line
    // takes the first child.
    ASSERT_EQ(list->numChildren(), 6);
    auto first = list->getChildAt(0)->asCom();
    EXPECT_EQ(first->text(), "金币");
    // The amount comes from the given entry's addNumber, and the popup opened from this tile must
    // show the same 7.
    EXPECT_EQ(text(first, "textNum"), "数量：7");
    EXPECT_TRUE(first->grayed());
    // A tile opens the goods popup with its amount.
    ASSERT_TRUE(pf::ui::click(first));
    auto p = g_gNodeConTrol->goodsDecPanle();
    ASSERT_TRUE(p && p->visible());
    EXPECT_EQ(text(p, "textNum"), "数量：7");
}

TEST_F(GoodsTiles, ListTilesOfEquipmentHiddenAndPlainEntries) {
    auto tile = make("GoodsListItem");
    DropEntry equ;
    equ.id = Value(63000101);
    equ.addNumber = Value(1);
    g_gNodeConTrol->setGoodsListViewItem1(equ, tile);
    // A single space, not an empty string: the number field is blanked even though the entry has
    // an amount of 1.
    EXPECT_EQ(text(tile, "textNum"), " ");
    ASSERT_TRUE(pf::ui::click(tile));  // the equipment preview
    ASSERT_TRUE(g_gNodeConTrol->euqDecPanle());
    EXPECT_TRUE(g_gNodeConTrol->euqDecPanle()->visible());
    EXPECT_EQ(g_gNodeConTrol->euqDecPanle()->text(), "龙鳞剑");

    DropEntry hidden;
    hidden.id = Value(11000001);
    // A hidden entry gives nothing away: it has a fixed sign for its icon, no name, and grade 2
    // whatever the item.
    g_gNodeConTrol->setGoodsListViewItem1(hidden, tile, false, true, true);
    EXPECT_EQ(tile->icon(), "ui://w_res/ui_newpet_sign");
    EXPECT_EQ(tile->text(), "");
    EXPECT_EQ(text(tile, "textBg"), "2");

    // Name, grade and icon path given in the entry take the place of the item's own. The tile last
    // showed a hidden entry, so all three also have to replace what that left behind.
    DropEntry named = DropEntry::fromValue(Value::object(
        {{"id", 11000001}, {"name", "大礼"}, {"yanse", 5}, {"path", "ui://y_goods/libao"}}));
    g_gNodeConTrol->setGoodsListViewItem1(named, tile, false, true);
    EXPECT_EQ(tile->text(), "大礼");
    EXPECT_EQ(tile->icon(), "ui://y_goods/libao");
    EXPECT_EQ(text(tile, "textBg"), "5");
    EXPECT_EQ(text(tile, "textNum"), " ");
}

}  // namespace

// Equipment tiles, new marks, the detail card with its buttons and requests, the display
// mode and the shared preview, on the sample account's items.
#include <cmath>
#include <limits>

#include "app/control/zbContorl.h"
#include "platform/settings/Settings.h"
#include "TilesEnv.h"
#ifdef GAME_HAVE_DESKTOP
#include "integration/PngSize.h"
#include "platform/desktop/Desktop.h"
#endif

namespace {

// Fills equipment tiles and detail cards through g_gNodeConTrol and reads the result back from
// their children by name or path. The tests share the sample account's item store, so a test that
// needs other values writes its own records with storeEquipment before it fills anything. Taps on
// a card end in recorded tips, dialogs or requests, which are compared in the order they arrived.
class EquTiles : public TilesEnv {
  protected:
    // Makes a new component on each call, so several cards can be held side by side in one test. A
    // nil player stands for the own account. Mind the order: setEuqDecItem takes noButtons before
    // player, the reverse of this helper.
    std::shared_ptr<pf::ui::Component> card(const Value& id, const Value& player = Value(),
                                            bool noButtons = false) {
        auto c = make("zhuangbeiDecPanle");
        g_gNodeConTrol->setEuqDecItem(id, c, noButtons, player);
        return c;
    }
    // Counts the visible ones among itemStar0 to itemStar9. It does not check that they are
    // adjacent, only how many are shown.
    int stars(const std::shared_ptr<pf::ui::Component>& c) {
        int n = 0;
        for (int i = 0; i <= 9; ++i) n += shown(c, "itemStar" + std::to_string(i)) ? 1 : 0;
        return n;
    }
};

TEST_F(EquTiles, WorldItemsAboveTheirRangeTakeTheTierRow) {
    // Slot 2 body armour (range 1 to 10) at levels 57 and 130.
    storeEquipment(Value::array(
        {Value::object({{"id", 301}, {"cfgID", 61000002}, {"zbLev", 57}, {"yanse", 3}, {"pinjie", 2}}),
         Value::object({{"id", 302}, {"cfgID", 61000002}, {"zbLev", 130}, {"yanse", 3}, {"pinjie", 2}})}));
    // Level 57 lies above the row's range of 1 to 10 and finds a tier row, which gives another
    // icon and name. Level 130 finds none and level 5 needs none; both return empty, and the
    // caller keeps the item's own row.
    const auto tier = g_gNodeConTrol->setEuqItemIcon(Value(301));
    ASSERT_TRUE(tier);
    EXPECT_EQ(tier->first, "equ_jinggangjia");  // row 61,020,006
    EXPECT_EQ(tier->second, "精钢甲");
    EXPECT_FALSE(g_gNodeConTrol->setEuqItemIcon(Value(302)));
    EXPECT_FALSE(g_gNodeConTrol->setEuqItemIcon(Value(201)));  // level 5, inside its range

    auto tile = make("EquItem");
    auto shownName = g_gNodeConTrol->setEuqItem(Value(301), tile);
    ASSERT_TRUE(shownName);
    EXPECT_EQ(shownName->name, "精钢甲");
    EXPECT_EQ(tile->icon(), "ui://y_zhuangbei/equ_jinggangjia");
    EXPECT_EQ(tile->text(), "57级");
    // The same tile is filled again, so the name and icon left by the tier row must be overwritten
    // by the item's own.
    shownName = g_gNodeConTrol->setEuqItem(Value(302), tile);
    EXPECT_EQ(shownName->name, "皮甲");
    EXPECT_EQ(tile->icon(), "ui://y_zhuangbei/equ_pijia");
    // An id the store does not hold fills nothing.
    EXPECT_FALSE(g_gNodeConTrol->setEuqItem(Value(9999), tile));
    // Still the text of item 302: a refused filling returns empty and leaves the tile as it was.
    EXPECT_EQ(tile->text(), "130级");
}

TEST_F(EquTiles, TileShowsGradeLockSetSocketsAppraisalAndQuench) {
    auto tile = make("EquItem");
    g_gNodeConTrol->setEuqItem(Value(101), tile);  // locked set sword, gems in two sockets
    EXPECT_EQ(text(tile, "textPj"), "3");
    EXPECT_EQ(text(tile, "textBg"), "7");
    EXPECT_TRUE(shown(tile, "textClock"));
    EXPECT_EQ(text(tile, "textClock"), "1");
    EXPECT_TRUE(shown(tile, "textTao"));
    EXPECT_EQ(text(tile, "textTao"), "【龙鳞】");
    const Value rec = g_zbMsg->getEuqTbMsg(Value(101));
    const int64_t usable = zbContorl::mathZbKongNums(rec);
    // Stops here with fewer than two usable sockets, since the check of the first two digits would
    // then mean nothing.
    ASSERT_GE(usable, 2);
    // The thousands digit of each gem id (81,000,001 and 81,000,005: 0), one per usable socket.
    EXPECT_EQ(text(tile, "kongNumText").substr(0, 2), "00");
    // The digits are one byte each, so the string's size is the number of sockets drawn.
    EXPECT_EQ(text(tile, "kongNumText").size(), static_cast<size_t>(usable));
    EXPECT_TRUE(shown(tile, "textJD"));
    EXPECT_EQ(text(tile, "textJD"), "共鸣");
    EXPECT_EQ(text(tile, "textQh"), "+3");

    // Reusing the tile of item 101 shows that a filling also hides or empties what the new item
    // lacks: lock, set, appraisal and quench text.
    g_gNodeConTrol->setEuqItem(Value(201), tile);  // plain world sword
    EXPECT_FALSE(shown(tile, "textClock"));
    EXPECT_FALSE(shown(tile, "textTao"));
    EXPECT_FALSE(shown(tile, "textJD"));
    EXPECT_EQ(text(tile, "textQh"), "");
}

TEST_F(EquTiles, SocketDigitsStopAtTheSixGemSlotsWhateverTheServerCounts) {
    // The socket count the server sends, the gems in the first two, one digit a socket.
    struct Case {
        int64_t kongNum;
        std::string digits;
    };
    // Gem 81,001,001 has the thousands digit 1 and 81,002,005 has 2, so two sockets read "12". Six
    // sockets add a 0 for each of the four without a gem. A count of 20,000,000 gives the same six
    // digits, so the text never grows with the number sent.
    for (const Case& c : {Case{2, "12"}, Case{6, "120000"}, Case{20000000, "120000"},
                          Case{std::numeric_limits<int64_t>::max(), "1"}}) {  // refused: the gem alone
        SCOPED_TRACE(c.kongNum);
        storeEquipment(Value::array({Value::object(
            {{"id", 320}, {"cfgID", 61000004}, {"zbLev", 8}, {"yanse", 4}, {"pinjie", 2},
             {"kongNum", c.kongNum}, {"runeMsg", Value::array({81001001, 81002005})}})}));
        auto tile = make("EquItem");
        g_gNodeConTrol->setEuqItem(Value(320), tile);
        EXPECT_EQ(text(tile, "kongNumText"), c.digits);
    }
}

TEST_F(EquTiles, NewMarksStayWhileShownAndGoWhenTheScreenCloses) {
    auto tile = make("EquItem");
    g_gNodeConTrol->setEuqItem(Value(202), tile);
    // Page 1 of c3 is the new mark. The filling that shows it also lists the id for cleanEuqNew to
    // work through later.
    EXPECT_EQ(pageOf(tile, "c3"), 1);
    g_gNodeConTrol->setEuqItem(Value(202), tile);  // shown again: listed once
    EXPECT_EQ(g_gNodeConTrol->newMarks(), std::vector<int64_t>{202});
    EXPECT_EQ(g_zbMsg->getEuqTbMsg(Value(202)).get("isNew").asInt(), 1);
    // Empties the list and also takes isNew out of the stored record. The field must be nil
    // afterwards, and the next filling then picks page 0.
    g_gNodeConTrol->cleanEuqNew();
    EXPECT_TRUE(g_gNodeConTrol->newMarks().empty());
    EXPECT_TRUE(g_zbMsg->getEuqTbMsg(Value(202)).get("isNew").isNil());
    g_gNodeConTrol->setEuqItem(Value(202), tile);
    EXPECT_EQ(pageOf(tile, "c3"), 0);
}

TEST_F(EquTiles, CardStarsMainAndSubAttributesSocketsAndAppraisal) {
    auto c = card(Value(101));
    EXPECT_EQ(stars(c), 4);  // grade 3 + 2 sockets - 1
    // The expected name comes from the same name function the game uses, so this checks that the
    // card passes on the record and base name, not how the name is put together.
    EXPECT_EQ(c->text(), g_getNameConTrol->getZBName(g_zbMsg->getEuqTbMsg(Value(101)), std::string("龙鳞剑")).first);
    EXPECT_EQ(c->getChild("title")->color(), colourOf(24));  // quality 7
    EXPECT_EQ(text(c, "zbLevText"), "10级");
    EXPECT_EQ(text(c, "zbType"), "武器");
    EXPECT_EQ(text(c, "textQh"), "(+3)");
    EXPECT_EQ(text(c, "textClock"), "1");
    // The card shows main attributes rounded down. The expected text is built from the calculated
    // value, so a change to the formula does not break this line, but a change to the rounding or
    // the label does.
    const double main1 = std::floor(g_zbContorl->getEquMainAtt(Value(101), 1));
    EXPECT_EQ(text(c, "textmainAtt1"), "力量：" + Value(main1).toString());
    EXPECT_EQ(c->getChild("textmainAtt1")->color(), colourOf(21));  // quench tier 2
    EXPECT_EQ(c->getChild("textmainAtt2")->color(), colourOf(2));   // tier 1
    EXPECT_TRUE(shown(c, "itemBS0"));
    EXPECT_TRUE(shown(c, "itemBS1"));
    EXPECT_EQ(text(c, "itemBS0/textBS1"), g_playerMsg->mathFWValueStr(81000001));
    // Only the count of filled sockets before the slash is fixed here; the total after it is left
    // open.
    EXPECT_NE(text(c, "textBsKong").find("2/"), std::string::npos);
    EXPECT_EQ(pageOf(c, "c1"), 0);  // set block

    // Kinds 18 and 20 shown negative; appraisal 3 marks the doubled or reversed line.
    struct Case {
        int jdResult;
        const char* suffix;
    };
    // The sign of jdResult chooses the suffix: -2 gives the reversed mark, 2 the doubled one.
    // Everything else in the record is the same for both cases.
    for (const Case& k : {Case{-2, "(负)"}, Case{2, "(双)"}}) {
        storeEquipment(Value::array({Value::object(
            {{"id", 310}, {"cfgID", 61000004}, {"zbLev", 8}, {"yanse", 4}, {"pinjie", 2},
             {"mainAttValue", Value::array({10, 5})}, {"CAttType", Value::array({18, 20})},
             {"CAttValue", Value::array({5, 4})}, {"CAttNums", 2}, {"jdValue", 3},
             {"jdResult", k.jdResult}})}));
        auto d = card(Value(310));
        const double v1 = g_zbContorl->getEquCAtt(Value(310), 1);
        const double v2 = g_zbContorl->getEquCAtt(Value(310), 2);
        // Kind 18 is named through attribute number 22, and kind 20 below through 25. Negating the
        // absolute value makes the expected line negative whichever sign getEquCAtt returns.
        EXPECT_EQ(text(d, "textAtt1"), g_getNameConTrol->getAttName(22, -std::fabs(v1)).second);
        EXPECT_EQ(text(d, "textAtt2"),
                  g_getNameConTrol->getAttName(25, -std::fabs(v2)).second + k.suffix);
        EXPECT_NE(text(d, "textAtt1").find('-'), std::string::npos);
        // CAttNums is 2, so the third line must be hidden.
        EXPECT_FALSE(shown(d, "textAtt3"));
        EXPECT_EQ(pageOf(d, "c1"), 1);
        EXPECT_FALSE(shown(d, "itemBS0"));
    }
}

TEST_F(EquTiles, SetTiersColouredByTheWearersPieces) {
    const Value worn = g_zbMsg->getEuqTbMsg(Value(101));
    const EquSetCounts sets = g_mathConTrol->mathHeroEquTTNums(kHero1);
    const int64_t pieces = sets.pieces.at(1);
    auto c = card(Value(101));
    EXPECT_EQ(text(c, "textTao"), "龙鳞套装套【" + std::to_string(pieces) + "/6】");
    for (int t = 1; t <= 3; ++t) {
        const double need = g_zbContorl->mathZbTTNeedsValue(Value(101), t);
        // The rule for a lit tier: with a need of 2, two pieces light it and one does not. A need
        // of 0 means there is no such tier, and without the first test it would count as reached.
        const bool on = need > 0 && need <= pieces;
        EXPECT_EQ(c->getChild("textTaoAtt" + std::to_string(t))->color(), colourOf(on ? 21 : 1)) << t;
        // rfind with position 0 is a prefix test: the line must begin with the piece count,
        // whatever effect text follows.
        EXPECT_EQ(text(c, "textTaoAtt" + std::to_string(t)).rfind(Value(need).toString() + "件效果：", 0), 0u);
    }
    // Fixed colours beside the computed ones: the wearer has enough pieces for tier 1 but not for
    // tier 3, so both outcomes of the loop are known to occur.
    EXPECT_EQ(c->getChild("textTaoAtt1")->color(), colourOf(21));
    EXPECT_EQ(c->getChild("textTaoAtt3")->color(), colourOf(1));
    // The same set in the bag counts no pieces.
    auto bag = card(Value(203));
    EXPECT_EQ(text(bag, "textTao"), "龙鳞套装套【0/6】");
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(bag->getChild("textTaoAtt" + std::to_string(t))->color(), colourOf(1));
}

TEST_F(EquTiles, CardButtonsByContextAndTheRequestsTheySend) {
    // Locked: no request, the tip in colour 22.
    auto locked = card(Value(101));
    ASSERT_TRUE(tap(locked, "btnFj"));
    EXPECT_EQ(tips.back(), (RecordedTip{"装备锁定中", 22}));
    // A gem in a socket: asked first.
    auto gem = card(Value(102));
    tap(gem, "btnFj");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "装备镶嵌有宝石,是否确定分解");
    // Covers both cards so far: the locked item sent nothing, and the gem item sends nothing until
    // the dialog is confirmed.
    EXPECT_TRUE(sent("request_getEquMsg").empty());
    confirm();
    // No gems: at once.
    auto plain = card(Value(201));
    tap(plain, "btnFj");
    // Two requests are due, the confirmed one for item 102 and the direct one for 201. Waiting for
    // both before reading the list keeps the indexes below valid.
    ASSERT_TRUE(waitSent("request_getEquMsg", 2));
    auto reqs = sent("request_getEquMsg");
    EXPECT_EQ(reqs[0].get("nType").asInt(), 8);
    EXPECT_EQ(reqs[0].get("id").asInt(), 102);
    EXPECT_EQ(reqs[1].get("id").asInt(), 201);

    // The lock toggle: operation 5, and the card shows the answer's lock state.
    tap(plain, "touchClock");
    // The answer carries the whole item record with isClock 1. The open card follows it without
    // being filled again by the test.
    deliver("response_getEquMsg",
            wire("response_getEquMsg",
                 Value::object({{"status", 1}, {"nType", 5},
                                {"tbEquInfo", Value::array({Value::object(
                                                  {{"id", 201}, {"cfgID", 61000001}, {"zbLev", 5},
                                                   {"yanse", 2}, {"pinjie", 1}, {"isClock", 1}})})}})));
    EXPECT_EQ(text(plain, "textClock"), "1");
    ASSERT_TRUE(waitSent("request_getEquMsg", 3));
    reqs = sent("request_getEquMsg");
    EXPECT_EQ(reqs[2].get("nType").asInt(), 5);
    EXPECT_EQ(reqs[2].get("id").asInt(), 201);

    // Another player's item: its values, no working buttons.
    Value other = g_zbMsg->getEuqTbMsg(Value(204)).deepCopy();
    other.set("zbLev", Value(7));
    // Stands in for the other player's item data: it answers for id 204 whatever the player, and
    // nil for any other id. The record is captured by value, so the handler does not depend on the
    // local variable.
    recorded.add(ports::g_rankMsg.getTbUserMsgEuq.connect(
        [other](const Value&, const Value& id) { return id.asInt() == 204 ? other : Value(); }));
    auto theirs = card(Value(204), Value(555));
    EXPECT_EQ(text(theirs, "zbLevText"), "7级");
    const size_t tipsBefore = tips.size();
    tap(theirs, "btnFj");
    tap(theirs, "touchClock");
    EXPECT_EQ(tips.size(), tipsBefore);
    EXPECT_EQ(dialogs.size(), 1u);
    // The condition is never true, so the pump runs to its limit and a request wrongly sent by the
    // taps would have time to arrive. The count must stay at the three from before.
    pump([] { return false; }, 30);
    EXPECT_EQ(sent("request_getEquMsg").size(), 3u);
}

TEST_F(EquTiles, CardInTheBagHidesWhileAWindowOpenedFromItIsUp) {
    // The bag must be open before the card is filled, because the buttons offered depend on the
    // window the card belongs to.
    openWindow("b_bagSence");
    auto c = card(Value(201));
    EXPECT_FALSE(shown(c, "btnCD"));  // the bag binds no wearing
    tap(c, "btnCL");
    EXPECT_FALSE(c->visible());
    // The window closes with a change: the card is filled again and shown.
    g_zbMsg->getEuqTbMsg(Value(201)).set("zbLev", Value(6));
    g_gNodeConTrol->equWndClosed("zbChuangePanleCL", true);
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(text(c, "zbLevText"), "6级");
    // The first call has already brought the card back, so this one finds nothing waiting and must
    // simply pass.
    g_gNodeConTrol->equWndClosed("zbChuangePanleCL", true);  // once only
}

TEST_F(EquTiles, DisplayModeIsStoredAndShownAtTheNextFilling) {
    auto c = card(Value(201));
    EXPECT_EQ(pageOf(c, "c5"), 0);
    EXPECT_EQ(pageOf(c, "c4"), 0);
    tap(c, "chenBtnMos");
    // The default of -1 tells a missing setting from a stored 0, which matters for the check after
    // the second tap.
    EXPECT_EQ(pf::settings().getInt("bigBtn", -1), 1);
    // The first tap moves both controllers to page 1. The second tap moves only c5 at once, while
    // c4 keeps its page until the card is filled with the stored mode.
    EXPECT_EQ(pageOf(c, "c5"), 1);
    EXPECT_EQ(pageOf(c, "c4"), 1);
    EXPECT_EQ(text(c, "chenBtnMos"), "1");
    tap(c, "chenBtnMos");
    EXPECT_EQ(pf::settings().getInt("bigBtn", -1), 0);
    EXPECT_EQ(pageOf(c, "c5"), 0);
    EXPECT_EQ(pageOf(c, "c4"), 1);  // left until the next filling
    g_gNodeConTrol->setEuqDecItem(Value(201), c);
    EXPECT_EQ(pageOf(c, "c4"), 0);
}

TEST_F(EquTiles, PreviewOfAConfigurationIdTogglesAndShowsItsKind) {
    // Takes the id of a configuration row, not of an item in the store, so values rolled per item
    // are shown as unknown.
    g_gNodeConTrol->showEuqDecPanle(Value(63000101));
    auto p = g_gNodeConTrol->euqDecPanle();
    ASSERT_TRUE(p && p->visible() && p->parent());
    EXPECT_EQ(p->text(), "龙鳞剑");
    EXPECT_EQ(p->getChild("title")->color(), colourOf(24));
    EXPECT_EQ(pageOf(p, "c1"), 0);
    EXPECT_EQ(text(p, "textAtt1"), "攻击+20");
    EXPECT_EQ(text(p, "textAtt3"), "未知");
    EXPECT_EQ(text(p, "textTao"), "龙鳞套装套【0/6】");
    EXPECT_EQ(text(p, "textTaoAtt1").rfind("2件效果：", 0), 0u);
    // Asking for the same id while the panel is up closes it.
    g_gNodeConTrol->showEuqDecPanle(Value(63000101));
    EXPECT_FALSE(p->visible());

    g_gNodeConTrol->showEuqDecPanle(Value(62000001));  // special: its lines and drop place
    EXPECT_TRUE(p->visible());
    // One panel serves every id, so p stays valid and later fillings must replace all the text of
    // earlier ones.
    EXPECT_EQ(g_gNodeConTrol->euqDecPanle(), p);
    EXPECT_EQ(pageOf(p, "c1"), 1);
    EXPECT_EQ(text(p, "textAtt1"), "攻击+20");
    EXPECT_EQ(text(p, "textAtt2"), "攻速+3");
    // This line read as unknown for the previous id; a special item with two lines has to empty
    // it.
    EXPECT_EQ(text(p, "textAtt3"), "");
    EXPECT_EQ(text(p, "textCC"), "在同等级副本掉落");
    ASSERT_TRUE(tap(p, "closeBtn"));
    EXPECT_FALSE(p->visible());
    g_gNodeConTrol->showEuqDecPanle(Value(61000001));  // world: all unknown, its drop place
    EXPECT_EQ(text(p, "textAtt1"), "未知");
    EXPECT_EQ(text(p, "textDec"), "");
    EXPECT_EQ(text(p, "textCC"), "新手村副本掉落");
}

#ifdef GAME_HAVE_DESKTOP
// The card of the sample account's set sword, drawn offscreen at the design size.
TEST_F(EquTiles, CardOfASampleItemCapturesOffscreen) {
    auto backdrop = make("ComFrame");
    auto c = card(Value(101));
    c->setPosition(35, 130);
    const std::string path = capturePath("equipment-card.png");
    // Stops on failure, since the size check below reads the file this call writes.
    ASSERT_TRUE(pf::desktop::capturePng(path));
    EXPECT_EQ(pngFileSize(path), std::make_pair(710u, 1440u));
}
#endif

}  // namespace

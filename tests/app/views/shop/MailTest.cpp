// The mail screen against the sample server: the first opening fetches, the list sorts
// unclaimed mails first and larger ids first, the drop type 700 text gets its numbers in
// green while server texts stay plain, a claim is marked at once and sent once, a refused
// claim puts the mail back and leaves no tip for later, and the hub's badge follows the
// unread count and clears when the screen closes.
#include "ShopEnv.h"

#include "app/views/b_mail.h"

namespace {

class Mail : public ShopEnv {
  protected:
    std::shared_ptr<b_mail> openMail() {
        auto mail = open<b_mail>("b_mail");
        EXPECT_TRUE(mail && mail->rootLayout);
        return mail;
    }
    std::vector<int64_t> order(const b_mail& m) {
        std::vector<int64_t> ids;
        for (const auto& r : m.mailTbMsg) ids.push_back(r.get("id").asInt());
        return ids;
    }
};

TEST_F(Mail, SortAndBodies) {
    const Value table = Value::object({
        {1, Value::object({{"id", 1}, {"status", 0}})},
        {7, Value::object({{"id", 7}, {"status", 1}})},
        {4, Value::object({{"id", 4}})},
        {9, Value::object({{"id", 9}, {"status", 1}})},
        {2, Value::object({{"id", 2}, {"status", 0}})},
    });
    std::vector<int64_t> ids;
    for (const auto& r : sortedMails(table)) ids.push_back(r.get("id").asInt());
    EXPECT_EQ(ids, (std::vector<int64_t>{4, 2, 1, 9, 7}));

    // Drop type 700: value3 with every "x" and "y" as goodsMsg element 1 (0 when absent),
    // in green; strDec does not count for it.
    const std::string green3 = "[color=#00FF00]3[/color]", green0 = "[color=#00FF00]0[/color]";
    EXPECT_EQ(mailBody(Value::object({{"cfgID", 4}, {"goodsMsg", Value::array({3})},
                                      {"strDec", Value::array({"忽略"})}})),
              "您在竞技场中排名第" + green3 + "名，获得奖励" + green3 + "份。");
    EXPECT_EQ(mailBody(Value::object({{"cfgID", 4}})),
              "您在竞技场中排名第" + green0 + "名，获得奖励" + green0 + "份。");
    EXPECT_EQ(mailBody(Value::object({{"cfgID", 5}, {"strDec", Value::array({"[color=#FF0000]假[/color]"})}})),
              "[color=#FF0000]假[/color]");
    EXPECT_EQ(mailBody(Value::object({{"cfgID", 5}})), "新版本已上线，欢迎体验新的玩法。");
}

TEST_F(Mail, FirstOpeningFetchesThenClaimsOnce) {
    // The login's mails are dropped, so the store starts empty as after a new load.
    g_mailMsg = std::make_unique<mailMsg>();
    auto mail = openMail();
    auto root = mail->rootLayout;
    auto panel = std::dynamic_pointer_cast<pf::ui::Component>(root->getChild("decPanle"));
    EXPECT_TRUE(mail->mailTbMsg.empty());
    EXPECT_EQ(pageOf(panel, "c2"), 1) << "an empty mailbox";
    ASSERT_TRUE(waitSent("request_mail", 1));
    EXPECT_EQ(sent("request_mail")[0].get("nType").asInt(-1), 0);
    ASSERT_TRUE(pump([&] { return mail->mailTbMsg.size() == 5; }));
    EXPECT_EQ(order(*mail), (std::vector<int64_t>{5, 4, 2, 1, 3}));
    EXPECT_TRUE(tipped("有未读邮件"));
    EXPECT_EQ(mail->curIndex, 1);
    // Mail 5 carries a server text and no attachment: plain text, no claim button.
    EXPECT_EQ(text(panel, "text_msg"), "新版本已上线：新增商城与邮件，欢迎体验。");
    EXPECT_FALSE(shown(panel, "Button"));
    EXPECT_EQ(pageOf(panel, "c2"), 1);

    // Mail 1 (position 4): an item attachment; the claim marks it at once, a second press
    // sends nothing, the sample server confirms with status 2.
    auto row = rowOf(root, "mialList", 4);
    ASSERT_TRUE(row);
    ASSERT_TRUE(pf::ui::click(row));
    EXPECT_EQ(mail->curIndex, 4);
    EXPECT_EQ(pageOf(row, "c1"), 1);
    EXPECT_EQ(text(panel, "text_name"), "服务器维护补偿");
    EXPECT_EQ(text(panel, "text_time_1"), "2025年12月26日");
    ASSERT_TRUE(shown(panel, "Button"));
    tips.clear();
    ASSERT_TRUE(tap(panel, "Button"));
    EXPECT_EQ(g_mailMsg->getTbMailMsg(Value(1)).get("status").asInt(), 1);
    EXPECT_EQ(pageOf(rowOf(root, "mialList", 4), "c2"), 1);
    EXPECT_FALSE(shown(panel, "Button"));
    EXPECT_EQ(pageOf(panel, "c1"), 1);
    mail->getMailContorl(Value(1));
    ASSERT_TRUE(pump([&] { return tipped("领取物品"); }));
    EXPECT_EQ(sent("request_mail").size(), 2u);
    EXPECT_EQ(sent("request_mail")[1].get("mailID").asInt(), 1);
}

TEST_F(Mail, RefusedClaimRevertsTheMailAndDropsItsTip) {
    auto mail = openMail();
    ASSERT_TRUE(pump([&] { return !mail->mailTbMsg.empty(); }));
    g_mailMsg->setTbMailMsg(Value::object({{"id", 2}, {"cfgID", 2}, {"goodsID", 970001}, {"status", 0}}));
    mail->reloadWnd();
    endpoint->loadScenario(R"({"rules": [{"message": "request_mail", "nType": 1, "answers": [
        {"message": "response_mial", "record": {"status": -1, "szerror": "邮件已过期"}}]}]})");
    auto panel = std::dynamic_pointer_cast<pf::ui::Component>(mail->rootLayout->getChild("decPanle"));
    tips.clear();
    mail->getMailContorl(Value(2));
    ASSERT_TRUE(pump([&] { return tipped("邮件已过期"); }));
    EXPECT_EQ(g_mailMsg->getTbMailMsg(Value(2)).get("status").asInt(-1), 0);
    EXPECT_FALSE(getResponseTagFunc(8)) << "the claim's tip is not kept";
    // The next good answer of the mail requests shows no stale success tip.
    deliver("response_mial", wire("response_mial", Value::object({{"status", 3}, {"count", 0}})));
    EXPECT_FALSE(tipped("领取物品"));
    // The mail can be claimed again.
    const size_t before = sent("request_mail").size();
    mail->getMailContorl(Value(2));
    EXPECT_TRUE(waitSent("request_mail", before + 1));
}

// A claim is tied to its own answer: the refusal of the unread check sent before it leaves
// the claim marked, with its tip stored; the claim's own answer then confirms it (the tip
// shows) or refuses it (the mail is unclaimed again).
TEST_F(Mail, OnlyTheClaimsOwnRefusalRevertsIt) {
    struct Case {
        Value claimAnswer;
        int64_t status;
        bool claimTip;
    };
    const Case cases[] = {{Value::object({{"status", 2}, {"count", 2}}), 1, true},
                          {Value::object({{"status", -1}, {"szerror", "邮件已过期"}}), 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimAnswer.get("status").asInt());
        auto mail = openMail();
        ASSERT_TRUE(pump([&] { return !mail->mailTbMsg.empty(); }));
        g_mailMsg->setTbMailMsg(Value::object({{"id", 2}, {"cfgID", 2}, {"goodsID", 970001}, {"status", 0}}));
        mail->reloadWnd();
        // Only the check is answered by the server; the claim's answer comes from the test.
        std::string err;
        ASSERT_TRUE(endpoint->loadScenario(R"({"rules": [{"message": "request_mail", "nType": 10, "answers": [
            {"message": "response_mial", "record": {"status": 0, "szerror": "稍后再试"}}]}]})", &err))
            << err;
        auto root = mail->rootLayout;
        auto panel = std::dynamic_pointer_cast<pf::ui::Component>(root->getChild("decPanle"));
        int64_t position = 0;
        for (size_t i = 0; i < mail->mailTbMsg.size(); ++i)
            if (mail->mailTbMsg[i].get("id").asInt() == 2) position = static_cast<int64_t>(i) + 1;
        auto row = rowOf(root, "mialList", position);
        ASSERT_TRUE(row);
        ASSERT_TRUE(pf::ui::click(row));
        tips.clear();
        const size_t before = sent("request_mail").size();
        g_svSendMsgControl->request_mail(Value(10));
        ASSERT_TRUE(tap(panel, "Button"));
        ASSERT_TRUE(waitSent("request_mail", before + 2));
        ASSERT_TRUE(pump([&] { return tipped("稍后再试"); }));
        run(0.2);
        EXPECT_EQ(g_mailMsg->getTbMailMsg(Value(2)).get("status").asInt(-1), 1) << "the check's refusal";
        EXPECT_FALSE(shown(panel, "Button"));
        EXPECT_TRUE(getResponseTagFunc(8)) << "the claim's tip stays stored";

        deliver("response_mial", wire("response_mial", c.claimAnswer));
        EXPECT_EQ(g_mailMsg->getTbMailMsg(Value(2)).get("status").asInt(-1), c.status);
        EXPECT_EQ(tipped("领取物品"), c.claimTip);
        EXPECT_EQ(shown(panel, "Button"), !c.claimTip);
        g_WndMgr->closeWnd("b_mail");
        sampleScenarioAgain();
    }
}

TEST_F(Mail, HubBadgeFollowsTheUnreadCountAndClosingClearsIt) {
    std::string err;
    ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackageFile(
        std::string(GAME_SOURCE_DIR) + "/res/ui/a_mainSence.json", &err))
        << err;
    g_WndMgr->openWnd("MainScene");
    auto hub = g_WndMgr->getWnd("MainScene");
    ASSERT_TRUE(hub && hub->rootLayout);
    deliver("response_mial", wire("response_mial", Value::object({{"status", 3}, {"count", 4}})));
    EXPECT_TRUE(shown(hub->rootLayout, "tipMail"));
    EXPECT_EQ(text(hub->rootLayout, "tipMail/title"), "4");
    ASSERT_TRUE(tap(hub->rootLayout, "btnMail"));
    auto mail = std::dynamic_pointer_cast<b_mail>(g_WndMgr->getWnd("b_mail"));
    ASSERT_TRUE(mail);
    mail->close();
    EXPECT_FALSE(shown(hub->rootLayout, "tipMail"));
}

}  // namespace

// Response tags and dispatch: tags run once and clear, the last stored wins, a chained
// callback survives, only open windows are refreshed, and every answer name has a handler.
#include "CoreEnv.h"

// Checks how a callback stored with a request meets its answer, and which receivers an answer
// updates. Requests store the callback under a tag, and deliver then calls the connection's
// handler directly with a hand-made record, so no test waits for the server's own answer. Each tag
// has a single slot, which makes the order of storing, delivering and reloading the controller
// decide what runs. The last test leaves tags aside and compares labels and port calls before and
// after a window is opened.
class ResponseTagTest : public CoreEnv {};

TEST_F(ResponseTagTest, TheLastStoredCallbackRunsOnceAndClears) {
    std::vector<std::string> ran;
    g_svSendMsgControl->request_setName(0, "甲",
                                        [&](const std::vector<Value>&) { ran.push_back("first"); });
    g_svSendMsgControl->request_setName(
        0, "乙", [&](const std::vector<Value>&) { ran.push_back("second"); });
    // Two answers for two requests: the first runs "second" and empties the slot, and the next
    // finds nothing to run, so "first" is lost.
    deliver("response_setName", Value::object({{"status", 1}, {"nType", 1}}));
    deliver("response_setName", Value::object({{"status", 1}, {"nType", 1}}));
    EXPECT_EQ(ran, std::vector<std::string>{"second"});

    // A request sent without a callback clears the one waiting.
    g_svSendMsgControl->request_mail(1, {},
                                     [&](const std::vector<Value>&) { ran.push_back("mail"); });
    g_svSendMsgControl->request_mail(1);
    deliver("response_mial", Value::object({{"status", 1}, {"count", 0}}));
    // The one entry is still "second" from the steps above; "mail" was not added.
    EXPECT_EQ(ran.size(), 1u);

    // A tag that no handler runs keeps its callback until the next store.
    g_svSendMsgControl->request_taskInfo(1, 2, 3,
                                         [&](const std::vector<Value>&) { ran.push_back("task"); });
    deliver("response_taskInfo", Value::object({{"status", 1}}));
    EXPECT_TRUE(getResponseTagFunc(svTag::taskInfo));
}

TEST_F(ResponseTagTest, ACallbackStoredWhileItsTagRunsWaitsForTheNextAnswer) {
    std::vector<Value> seen;
    // The slot must be emptied before the callback is called. Emptying it afterwards would wipe
    // the callback that the retry stores from inside.
    g_svSendMsgControl->request_cmdMsg("getName", {}, {}, {}, [&](const std::vector<Value>& v) {
        seen.push_back(v.at(0));
        // A retry of the same request with a new callback.
        g_svSendMsgControl->request_cmdMsg(
            "getName", {}, {}, {}, [&](const std::vector<Value>& w) { seen.push_back(w.at(0)); });
    });
    deliver("response_cmdMsg", Value::object({{"cmd", "getName"}, {"value2", "张三"}}));
    ASSERT_TRUE(getResponseTagFunc(svTag::cmdMsg));
    deliver("response_cmdMsg", Value::object({{"cmd", "getName"}, {"value2", "李四"}}));
    // The outer callback receives the first answer's value2 and the inner one the second's, each
    // as its first argument.
    EXPECT_EQ(seen, (std::vector<Value>{"张三", "李四"}));
    EXPECT_FALSE(getResponseTagFunc(svTag::cmdMsg));
}

TEST_F(ResponseTagTest, AReloadForgetsCallbacksAndRegistersEveryAnswerAgain) {
    bool ran = false;
    g_svSendMsgControl->request_getInitMsg(0, 1001, [&](const std::vector<Value>&) { ran = true; });
    // The load comes between the request and its answer, so the answer finds no callback although
    // the request was never answered before.
    ASSERT_EQ(pf::loadModule("app.serverContorl.init"), pf::LoadResult::Loaded);
    deliver("response_getInitMsg", Value::object({{"status", 1}}));
    EXPECT_FALSE(ran);

    for (const auto* names :
         {&svResponseMsgControl::commonNames(), &svResponseMsgControl::featureNames()})
        for (const auto& name : *names)
            EXPECT_EQ(WebSocket->tbWebSCallBackFunc.count(name), 1u) << name;
    // The total is pinned, so adding or removing an answer name means changing this number too.
    EXPECT_EQ(
        svResponseMsgControl::commonNames().size() + svResponseMsgControl::featureNames().size(),
        42u);

    // An answer whose handler is not built yet is dropped; a feature module's handler is
    // taken by the next controller.
    deliver("response_getHeroMsg", Value::object({{"nType", 0}, {"heroInfo", Value::table()}}));
    int petAnswers = 0;
    registerFeatureResponse("response_petMsg", [&](const Value&) { ++petAnswers; });
    ASSERT_EQ(pf::loadModule("app.serverContorl.svResponseMsgControl"), pf::LoadResult::Loaded);
    deliver("response_petMsg", Value::object({{"nType", 1}}));
    // Feature handlers outlive a controller, so the lambda that refers to the local petAnswers is
    // replaced with an empty function before the test returns.
    registerFeatureResponse("response_petMsg", {});
    EXPECT_EQ(petAnswers, 1);
}

TEST_F(ResponseTagTest, OnlyOpenWindowsAreRefreshed) {
    auto mailLabel = std::make_shared<pf::ui::TextWidget>(pf::ui::WidgetType::Text);
    auto anyLabel = std::make_shared<pf::ui::TextWidget>(pf::ui::WidgetType::Text);
    g_bagMsg->setGoodsTbMsg(Value::object({{"id", 12000026}, {"number", 4}}));
    g_svResponseMsgControl->setGoodsItemCallback(12000026, "b_mail", 1, mailLabel);
    // With 0 in place of a window id the label is tied to no window and is refreshed even while
    // the mail window is closed.
    g_svResponseMsgControl->setGoodsItemCallback(12000026, 0, 1, anyLabel);
    // Registering a label fills it at once with the stored number, 4, without the window being
    // open.
    EXPECT_EQ(mailLabel->text(), "4");
    recordMethod(ports::b_mail.reloadWnd, "b_mail.reloadWnd");
    auto mailCoin = std::make_shared<pf::ui::TextWidget>(pf::ui::WidgetType::Text);
    g_baseConTrol->setItemCallback(g_resCfgId.coin, "b_mail", 1, mailCoin);

    // The number field is the new total and addNumber the gain, 4 + 5 = 9; the labels show the
    // total.
    const Value gain = Value::object({{"id", 12000026}, {"number", 9}, {"addNumber", 5}});
    g_svResponseMsgControl->setGoodsInfo(gain, true);
    deliver("response_mial", Value::object({{"status", 1}, {"count", 0}}));
    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 300);
    EXPECT_EQ(mailLabel->text(), "4");  // the mail window is closed
    EXPECT_EQ(anyLabel->text(), "9");
    EXPECT_EQ(mailCoin->text(), "0");
    EXPECT_EQ(callCount("b_mail.reloadWnd"), 0);

    openWindow("b_mail");
    // The numbers 11 and 400 differ from the missed 9 and 300, so the texts below can only come
    // from updates made after the window opened.
    g_svResponseMsgControl->setGoodsInfo(Value::object({{"id", 12000026}, {"number", 11}}), true);
    deliver("response_mial", Value::object({{"status", 1}, {"count", 0}}));
    g_baseConTrol->setBaseMsg(g_resCfgId.coin, 400);
    EXPECT_EQ(mailLabel->text(), "11");
    EXPECT_EQ(mailCoin->text(), "400");
    // One call, not two: the mail answer that came while the window was closed is not made up for
    // on opening.
    EXPECT_EQ(callCount("b_mail.reloadWnd"), 1);
}

// The feature entry and the typed ports: handlers take effect whenever they are registered,
// a feature's offers end with its next registration, a screen hears its port only while
// the window manager holds it, and an answer updates the store, refreshes the open window
// and only then runs the tag.
#include <memory>
#include <string>
#include <vector>

#include "CoreEnv.h"
#include "app/common/WndBase.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/mailMsg.h"
#include "app/init/Feature.h"

namespace {

// A mail window that, like a real screen, connects its port when its view is built.
class MailScreen : public WndBase {
  public:
    static inline std::vector<std::string>* log = nullptr;
    void initWnd() override {
        on(ports::b_mail.reloadWnd, [this] {
            const bool stored = g_mailMsg && !g_mailMsg->getTbMailMsg(7).isNil();
            log->push_back(std::string("reload ") + (stored ? "after store" : "before store") +
                           (held() ? "" : " while not held"));
        });
    }
};

class FeatureEntryTest : public CoreEnv {
  protected:
    void TearDown() override {
        resetFeatures();
        clearFeatureResponses();
        unregisterWndClass("app.views.b_mail");
        CoreEnv::TearDown();
    }
};

}  // namespace

TEST_F(FeatureEntryTest, AnswerHandlersRegisteredAfterTheControllerTakeEffectAtOnce) {
    // The controller and its connection exist already (the order trap of the load lists).
    ASSERT_TRUE(g_svResponseMsgControl && WebSocket);
    std::vector<std::string> seen;
    registerFeature("hero").answer("response_getHeroMsg", [&](const Value& r) {
        seen.push_back("hero " + r.get("n").toString());
    });
    deliver("response_getHeroMsg", Value::object({{"n", 1}}));
    // An answer outside the controller's list reaches the live connection too.
    registerFeature("later").answer("response_laterMsg", [&](const Value&) {
        seen.push_back("later");
    });
    deliver("response_laterMsg", Value::object({}));
    // Registering again replaces the handler; a new controller keeps the handlers.
    registerFeature("hero").answer("response_getHeroMsg", [&](const Value& r) {
        seen.push_back("hero2 " + r.get("n").toString());
    });
    ASSERT_EQ(pf::loadModule("app.serverContorl.svResponseMsgControl"), pf::LoadResult::Loaded);
    deliver("response_getHeroMsg", Value::object({{"n", 2}}));
    deliver("response_laterMsg", Value::object({}));
    EXPECT_EQ(seen, (std::vector<std::string>{"hero 1", "later", "hero2 2", "later"}));
    EXPECT_TRUE(hasFeatureResponse("response_getHeroMsg"));
    EXPECT_FALSE(hasFeatureResponse("response_neverRegisteredMsg"));
}

TEST_F(FeatureEntryTest, OffersEndWithTheNextRegistrationOfTheFeature) {
    auto& finished = ports::g_taskConTrol.getTaskFinishNum;
    EXPECT_FALSE(finished(19).has_value()) << "nobody offers it: the query answers empty";
    registerFeature("tasks").offer(finished, [](int64_t type) { return type * 2.0; });
    EXPECT_EQ(finished(19).value_or(0), 38);
    registerFeature("tasks");
    EXPECT_FALSE(finished(19).has_value());
    registerFeature("tasks").offer(finished, [](int64_t) { return 1.0; });
    resetFeatures();
    EXPECT_EQ(finished.num_slots(), 0u);
}

TEST_F(FeatureEntryTest, AScreenHearsItsPortWhileHeldAndTheTagRunsAfterTheRefresh) {
    std::vector<std::string> log;
    MailScreen::log = &log;
    registerFeature("mail").screen<MailScreen>("app.views.b_mail");
    g_svResponseMsgControl->setResponseTagFunc(svTag::mail, [&](const std::vector<Value>&) {
        log.push_back("tag");
    });
    ports::b_mail.reloadWnd();
    EXPECT_TRUE(log.empty()) << "no window, no call";

    openWindow("MainScene");
    g_WndMgr->openWnd("b_mail");
    ASSERT_NE(g_WndMgr->getWnd("b_mail"), nullptr);
    const Value mail = Value::object({{"id", 7}, {"status", 0}});
    Value list = Value::table();
    list.set(1, mail);
    deliver("response_mial", Value::object({{"status", 1}, {"count", 0}, {"tbMailInfo", list}}));
    EXPECT_EQ(log, (std::vector<std::string>{"reload after store", "tag"}));

    // Closed and dropped: the screen object and its connection are gone.
    log.clear();
    g_WndMgr->closeWnd("b_mail");
    ports::b_mail.reloadWnd();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ports::b_mail.reloadWnd.num_slots(), 0u);
    MailScreen::log = nullptr;
}

// The real-name step: the identity number check and the pair kept only once accepted.
#include <gtest/gtest.h>

#include "app/common/Timer.h"
#include "app/common/g_verifyIDCard.h"
#include "app/control/uiLink.h"
#include "app/msg/LoopbackGame.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "app/views/LoginScene.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

namespace {

// A valid number: 11010519491231002X (check remainder 2 gives "X").
TEST(VerifyIDCardNumber, AcceptsOnlyWellFormedNumbers) {
    // The checks run in a fixed order: length in bytes, characters, province, birth date, check
    // character. A number with several faults gets the code of the first one, so the rows with bad
    // dates need no correct last character.
    const std::vector<std::pair<std::string, IdCardResult>> cases = {
        {"11010519491231002X", err_success},
        {"1101051949123100", err_length},
        {"1101051949123100211", err_length},
        {"一二三四五六", err_unknow_charactor},  // 18 bytes
        {"11010519491231002x", err_unknow_charactor},
        {"1101X5194912310021", err_unknow_charactor},
        {"10010519491231002X", err_province},
        {"66010519491231002X", err_province},
        {"110105190002290011", err_birth_date},  // 1900 is not a leap year
        {"110105210002290011", err_birth_date},  // nor is 2100
        {"110105189912310011", err_birth_date},
        {"110105210101010011", err_birth_date},
        {"110105200000010011", err_birth_date},
        {"110105200013010011", err_birth_date},
        {"110105200004310011", err_birth_date},
        {"110105200004000011", err_birth_date},
        {"110105194912310021", err_code_sum},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(verifyIDCardNumber(text), code) << text;
    // Dates that pass the date step reach the check character.
    for (const std::string prefix :
         {"11010520000229001", "11010521001231001", "65010519491231001", "11010519000228001"}) {
        // All eleven possible check characters are tried, and exactly one must fit. A prefix
        // refused for its province or date would give 0. The prefixes cover 29 February 2000, the
        // last day of 2100, province 65 and 28 February 1900.
        int accepted = 0;
        for (char c : std::string("0123456789X"))
            accepted += verifyIDCardNumber(prefix + c) == err_success;
        EXPECT_EQ(accepted, 1) << prefix;
    }
    // Changing any one of the first 17 digits always breaks the check.
    const std::string good = "11010519491231002X";
    for (size_t i = 0; i < 17; ++i) {
        std::string changed = good;
        // The digit moves by one and stays a digit, 9 going down to 8, so the character check
        // cannot be what refuses it.
        changed[i] = good[i] == '9' ? '8' : static_cast<char>(good[i] + 1);
        const auto r = verifyIDCardNumber(changed);
        EXPECT_TRUE(r == err_code_sum || r == err_province || r == err_birth_date) << changed;
        // Indexes 0 and 1 hold the province and 6 to 13 the date, so a change there may be refused
        // earlier. The others, 2 to 5 and 14 to 16, can be caught by the check character alone.
        if (i >= 14 || (i >= 2 && i < 6)) {
            EXPECT_EQ(r, err_code_sum) << changed;
        }
    }
}

// Drives the panel as a user would, with typed fields and a tap on the button, and counts in
// `continued` how often the login was allowed to go on.
class RealNamePanel : public LoopbackGame {
  protected:
    void SetUp() override {
        LoopbackGame::SetUp();
        // Both stores are emptied, because an accepted pair from an earlier test would make
        // stored() true from the start.
        for (auto* s : {&pf::settings(), &pf::protectedSettings()})
            for (const auto& key : s->keys()) s->remove(key);
        g_LoadFile("app.common.Timer");
        g_LoadFile("app.serverContorl.init");
        g_LoadFile("app.common.g_verifyIDCard");
        uiLink().notice = [this](const std::string& text) { notices.push_back(text); };
        // The package has to be registered before an object can be created from it by name.
        pf::ui::PackageRegistry::instance().addPackage("a_loading");
        view = pf::ui::UIRoot::createObject("a_loading", "loadingSence")->asCom();
        // On the screen with the panel's page, as the login shows it, so it takes taps.
        root = pf::ui::UIRoot::create();
        root->addChild(view);
        view->getController("c4")->setSelectedIndex(1);
        panel = view->getChild("n59")->asCom();
        // The panel is handed over after its page is selected. The callback is what the login
        // would do next, so it must run once per accepted pair and not otherwise.
        g_verifyIDCard->setPanle(panel, [this] { ++continued; });
    }
    void submit(const std::string& name, const std::string& number) {
        panel->getChildAs<pf::ui::TextInput>("textName")->input(name);
        panel->getChildAs<pf::ui::TextInput>("textSFZ")->input(number);
        // The result of click is checked, so a button that cannot take the tap fails here and not
        // as a missing request later.
        EXPECT_TRUE(pf::ui::click(panel->getChild("Button")));
    }
    std::string status() const { return panel->getChild("textStatus")->text(); }
    bool stored() const {
        // Any single trace counts as stored: the accepted flag, or the name in either the
        // protected or the plain store.
        return pf::settings().getInt("verifyIDCard", 0) == 1 ||
               pf::protectedSettings().has("verifyIDCardName") ||
               pf::settings().has("verifyIDCardName");
    }

    void TearDown() override {
        // The lambda holds this fixture, so it is cleared before the base is torn down.
        uiLink().notice = nullptr;
        LoopbackGame::TearDown();
    }

    std::shared_ptr<pf::ui::UIRoot> root;
    std::shared_ptr<pf::ui::Component> view, panel;
    int continued = 0;
    std::vector<std::string> notices;
};

TEST_F(RealNamePanel, ARejectedNumberShowsItsCodeAndEmptyFieldsAreIgnored) {
    // With one field empty the tap does nothing at all: no status text and no request.
    submit("", "11010519491231002X");
    submit("张三", "");
    EXPECT_EQ(status(), "");
    submit("张三", "11010519491231002x");
    // The 5 in the text is the code of the lowercase x, which the character check refuses.
    EXPECT_EQ(status(), "输入信息有误5：请验证是否填写错误");
    // A request sent by mistake gets time to reach the endpoint before its absence is checked.
    pump([] { return false; }, 30);
    EXPECT_TRUE(endpoint->received("request_setName").empty());
    EXPECT_FALSE(stored());
    EXPECT_EQ(continued, 0);
}

TEST_F(RealNamePanel, ThePairIsKeptOnlyAfterTheServerAcceptsIt) {
    submit("张三", "11010519491231002X");
    ASSERT_TRUE(pump([&] { return endpoint->received("request_setName").size() == 1; }));
    EXPECT_EQ(endpoint->received("request_setName")[0].record.get("nType"), Value(1));
    // The request has arrived but has no answer yet, and at this point nothing may be kept.
    EXPECT_FALSE(stored());
    EXPECT_EQ(continued, 0);

    // Refused: the server's text, the panel stays, nothing kept.
    openResponseTagFunc(
        svTag::setName,
        {Value::object({{"status", -1}, {"szerror", "身份信息不匹配"}, {"nType", 1}})});
    EXPECT_EQ(status(), "身份信息不匹配");
    EXPECT_TRUE(panel->visible());
    EXPECT_FALSE(stored());
    EXPECT_EQ(continued, 0);

    // The refused answer ended the first submit, so the pair is sent anew before the next answer
    // is played.
    submit("张三", "11010519491231002X");
    openResponseTagFunc(svTag::setName, {Value::object({{"status", 1}, {"nType", 1}})});
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(panel->visible());
    EXPECT_EQ(pf::settings().getInt("verifyIDCard", 0), 1);
    EXPECT_EQ(_verifyIDCard::storedName(), "张三");
    EXPECT_EQ(_verifyIDCard::storedNumber(), "11010519491231002X");
    // Never in the plain store.
    EXPECT_FALSE(pf::settings().has("verifyIDCardName"));
    EXPECT_FALSE(pf::settings().has("verifyIDCardKey"));
}

}  // namespace

namespace {

TEST_F(RealNamePanel, TheServersAnswerDecidesThroughTheConnection) {
    // Here the answer travels through the server and the connection, unlike the test above, which
    // hands it directly to the response function.
    ASSERT_TRUE(scenario(R"({"rules": [
        {"message": "request_setName",
         "answers": [{"message": "response_setName",
                      "record": {"status": -1, "szerror": "身份证号已被使用", "nType": 1}}]}]})"));
    submit("李四", "11010519491231002X");
    ASSERT_TRUE(pump([&] { return status() == "身份证号已被使用"; }));
    EXPECT_FALSE(stored());
    EXPECT_EQ(continued, 0);

    // The new rules replace the old ones, so the same pair is now accepted. It also shows that a
    // refusal leaves the panel ready for another submit.
    ASSERT_TRUE(scenario(R"({"rules": [
        {"message": "request_setName",
         "answers": [{"message": "response_setName", "record": {"status": 1, "nType": 1}}]}]})"));
    submit("李四", "11010519491231002X");
    ASSERT_TRUE(pump([&] { return continued == 1; }));
    EXPECT_EQ(_verifyIDCard::storedName(), "李四");
    EXPECT_EQ(pf::settings().getInt("verifyIDCard", 0), 1);
}

}  // namespace

namespace {

TEST_F(RealNamePanel, AnUnansweredSubmitGivesUpAfterTheHandshakesTimeAndTakesAnotherTry) {
    // The two limits must stay equal; changing just one of them fails here.
    EXPECT_EQ(kSetNameTimeout, kHandshakeTimeout);
    // The rule matches the request but sends nothing back, so the submit stays open until its time
    // runs out.
    ASSERT_TRUE(scenario(R"({"rules": [{"message": "request_setName", "answers": []}]})"));
    submit("王五", "11010519491231002X");
    // The request is known to have arrived before time is moved on, so the timeout is due to the
    // missing answer and not to an unsent request.
    ASSERT_TRUE(pump([&] { return endpoint->received("request_setName").size() == 1; }));
    EXPECT_TRUE(g_verifyIDCard->waiting());
    // One second before the limit nothing is shown yet; the 1.5 seconds below pass the limit by
    // half a second.
    pf::director().runFor(kSetNameTimeout - 1, 0.1);
    EXPECT_TRUE(notices.empty());
    pf::director().runFor(1.5, 0.1);
    EXPECT_FALSE(g_verifyIDCard->waiting());
    // The text appears twice, once as a notice and once in the panel's status, and the panel stays
    // open for another try.
    ASSERT_EQ(notices, std::vector<std::string>{kSetNameTimeoutText});
    EXPECT_EQ(status(), kSetNameTimeoutText);
    EXPECT_TRUE(panel->visible());
    // A late answer to the abandoned submit changes nothing.
    openResponseTagFunc(svTag::setName, {Value::object({{"status", 1}, {"nType", 1}})});
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(stored());

    // The retry goes out again and its answer continues the login.
    ASSERT_TRUE(scenario(R"({"rules": [
        {"message": "request_setName",
         "answers": [{"message": "response_setName", "record": {"status": 1, "nType": 1}}]}]})"));
    submit("王五", "11010519491231002X");
    ASSERT_TRUE(pump([&] { return continued == 1; }));
    // The count includes the abandoned submit, so two means that the retry was really sent.
    EXPECT_EQ(endpoint->received("request_setName").size(), 2u);
    EXPECT_FALSE(g_verifyIDCard->waiting());
    EXPECT_EQ(_verifyIDCard::storedName(), "王五");
    // Time runs past the limit once more. The single notice is still the one from the first
    // submit, so the answer has ended the second one's timer.
    pf::director().runFor(kSetNameTimeout + 1, 0.5);
    EXPECT_EQ(notices.size(), 1u);  // an answered submit never times out
}

}  // namespace

// Fixture of crafting: the sample account logged in through the sample server's answers
// (HeroEnv) with the crafting answers of its scenario folder, the widget filler, a UI root on
// the running scene and the shipped packages, the role level raised so that the furnace and
// forging open, and helpers to stand the player's values, equipment and bag where a test
// needs them. Requests go through the real sender to the sample server on loopback.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/common/WndMgr.h"
#include "app/common/g_Function.h"
#include "app/common/shellHooks.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/tiles/SampleUiEnv.h"
#include "app/gData/tbMsg/liandanMsg.h"
#include "app/serverContorl/svResponseLiandan.h"
#include "platform/engine/Director.h"
#include "platform/ui/UI.h"

class CraftEnv : public SampleUiEnv {
  protected:
    static constexpr double kNow = 1766836800;

    void SetUp() override {
        SampleUiEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.control.gNodeConTrol"), pf::LoadResult::Loaded);
        ASSERT_TRUE(g_liandanMsg && g_gNodeConTrol);
        uiLink().askDialog = [this](const std::string& t, std::function<void()> ok) {
            dialogs.push_back(t);
            confirm = std::move(ok);
        };
        makeUiRoot();
        ASSERT_TRUE(pf::ui::PackageRegistry::instance().addPackage("d_node"));
        loginSample();
        shellHooks().getRoleLev = [] {
            const auto [lev, capped] = g_baseConTrol->getRoleLev();
            return std::pair<int64_t, bool>{static_cast<int64_t>(lev), capped};
        };
        setLevel(40);
        g_setCursvTime(kNow);
        countSentFromHere({"request_geLiandanMsg", "request_getBagMsg"});
    }

    void TearDown() override {
        g_gNodeConTrol.reset();
        SampleUiEnv::TearDown();
    }

    void setLevel(double lev) { g_baseConTrol->setBaseMsg(Value(g_resCfgId.vaLev), Value(lev)); }
    void setOther(int64_t id, const Value& v) { g_baseMsg->setOtherByID(Value(id), v); }
    void setGoods(int64_t id, double n) {
        g_bagMsg->setGoodsTbMsg(Value::object({{"id", id}, {"number", n}}));
    }
    void setRune(int64_t id, double n) {
        g_bagMsg->setRuneTbMsg(Value::object({{"id", id}, {"number", n}}));
    }
    // A recipe record as the server sends it.
    void setRecord(int64_t recipe, double status, double made) {
        g_liandanMsg->setLianDanMsg(Value(recipe),
                                    Value::object({{"id", recipe}, {"status", status}, {"doNums", made}}));
    }
    // A bag piece of equipment.
    void addPiece(int64_t id, int64_t cfgId, double lev, double colour = 3, double grade = 1) {
        g_zbMsg->setEuqTbMsg(Value::object({{"id", id}, {"cfgID", cfgId}, {"zbLev", lev},
                                            {"yanse", colour}, {"pinjie", grade}, {"kongNum", 1}}));
        g_bagMsg->setBagEuqTbMsg(Value(id));
    }
    // Talent 7 (refining time) at a summed value, through talent places of level 1 (10 each).
    void setRefineTalent(int tens) {
        Value all = Value::table();
        for (int i = 1; i <= tens; ++i)
            all.set(900 + i, Value::object({{"id", 900 + i}, {"cfgID", 7}, {"lev", 1}}));
        g_tianfuMsg->setTianfuTbMsgAll(all);
    }

    // Delivers an alchemy answer through the codec, as the connection would.
    void liandanAnswer(const Value& record) {
        deliver("response_geLiandanMsg", wire("response_geLiandanMsg", record));
    }

    // Lets in-flight requests arrive, then counts them.
    size_t settledCount(const std::string& name) {
        pump([] { return false; }, 40);
        return sent(name).size();
    }
    std::vector<std::string> tipTexts() const {
        std::vector<std::string> out;
        for (const auto& t : tips) out.push_back(t.text);
        return out;
    }
    bool hasTip(const std::string& text) const {
        for (const auto& t : tips)
            if (t.text == text) return true;
        return false;
    }
    // Runs the clock and the engine on by whole seconds.
    void runSeconds(int n) {
        for (int i = 0; i < n; ++i) {
            g_setCursvTime(g_getCursvTime() + 1);
            pf::director().runFor(1.0, 0.25);
        }
    }
};

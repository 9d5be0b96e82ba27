// Fixture of the pet screens: the sample account with its pets (TilesEnv), the shipped
// "b_pet" and "d_node" packages, the pet popup loaded and a plain hub window at the bottom
// of the stack. Screens open through the window manager as their callers open them;
// answers are delivered through the codec as the sample server writes them.
#pragma once

#include <algorithm>
#include <set>

#include "app/control/baseConTrol.h"
#include "app/control/tiles/TilesEnv.h"
#include "app/control/uiPorts.h"
#include "app/gData/tbMsg/bagMsg.h"
#include "app/gData/tbMsg/baseMsg.h"
#include "app/views/wndPanle/ComponentPetDecPanle.h"
#include "public/define/define.h"

class PetEnv : public TilesEnv {
  protected:
    void SetUp() override {
        TilesEnv::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(pf::loadModule("app.views.wndPanle.ComponentPetDecPanle"), pf::LoadResult::Loaded);
        openWindow("MainScene");
        if (HasFatalFailure()) return;
        for (const char* m : {"request_petMsg", "request_fangzhiInfo"})
            before[m] = endpoint->received(m).size();
        tips.clear();
    }
    void TearDown() override {
        ports.clear();
        TilesEnv::TearDown();
    }

    template <class Screen>
    std::shared_ptr<Screen> show(const std::string& wndId, const std::vector<Value>& args = {}) {
        g_WndMgr->showWnd(wndId, args);
        auto s = std::dynamic_pointer_cast<Screen>(g_WndMgr->getWnd(wndId));
        EXPECT_TRUE(s) << wndId;
        return s;
    }
    // The row drawn for entry i of a list of the view, nullptr when not in view.
    static std::shared_ptr<pf::ui::Component> row(const std::shared_ptr<pf::ui::Component>& view,
                                                  const std::string& list, int i) {
        auto l = view ? view->getChildAs<pf::ui::List>(list) : nullptr;
        if (!l) return nullptr;
        const int c = l->itemIndexToChildIndex(i);
        if (c < 0 || c >= l->numChildren()) return nullptr;
        auto w = l->getChildAt(c);
        return w ? w->asCom() : nullptr;
    }
    static bool tapRow(const std::shared_ptr<pf::ui::Component>& r, const std::string& path) {
        auto w = r ? r->getChildByPath(path) : nullptr;
        return w && pf::ui::click(w);
    }
    static void press(const std::shared_ptr<pf::ui::Component>& c, const std::string& path) {
        auto w = c ? c->getChildByPath(path) : nullptr;
        ASSERT_TRUE(w) << path;
        EXPECT_TRUE(pf::ui::click(w));
    }

    // The sample server's answer to the request, through the client's handler.
    void answerOf(const Value& request) {
        const size_t at = endpoint->received("request_petMsg").size();
        auto got = answers("request_petMsg", request);
        synthetic_.insert(at);
        for (auto& [name, a] : got) deliver(name, a);
    }
    void give(const Value& record) {
        deliver("response_petMsg", wire("response_petMsg", record));
    }
    // The pet requests sent since the fixture started, as {nType, id, value, list}.
    std::vector<Value> petRequests() const {
        std::vector<Value> out;
        const auto all = endpoint->received("request_petMsg");
        for (size_t i = before.at("request_petMsg"); i < all.size(); ++i)
            if (!synthetic_.count(i)) out.push_back(all[i].record);
        return out;
    }
    bool waitPet(size_t n) { return pump([&] { return petRequests().size() >= n; }); }
    // Whether no further pet request leaves within a few frames.
    bool nonePetSent(size_t have = 0) {
        pump([] { return false; }, 30);
        return petRequests().size() == have;
    }
    std::vector<std::string> tipTexts() const {
        std::vector<std::string> out;
        for (const auto& t : tips) out.push_back(t.text);
        return out;
    }
    bool tipped(const std::string& t) const {
        const auto all = tipTexts();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    void setGoods(int64_t id, double n) {
        g_bagMsg->setGoodsTbMsg(Value::object({{"id", id}, {"number", n}}));
    }
    void addPet(int64_t id, int64_t kind, double aptitude, Value extra = Value::table()) {
        Value rec = Value::object({{"id", id}, {"cfgID", kind}, {"lev", 1}, {"skillNum", 1}});
        Value zz = Value::table();
        for (int i = 1; i <= 5; ++i) zz.set(i, Value(i == 1 ? aptitude : 10));
        rec.set("zizhi", zz);
        if (extra.isTable())
            for (const auto& [k, v] : extra.tbl()->entries()) rec.set(k, v);
        g_petMsg->setPetTbMsg(rec);
    }
    static Value listOf(std::initializer_list<int64_t> ids) {
        Value out = Value::table();
        int64_t n = 0;
        for (int64_t id : ids) out.set(++n, Value(id));
        return out;
    }
    // A list's ids in its order.
    static std::vector<int64_t> idsOf(const Value& list) {
        std::vector<int64_t> out;
        if (!list.isTable()) return out;
        for (const auto& [k, v] : list.tbl()->entries()) out.push_back(v.asInt());
        return out;
    }
    static std::shared_ptr<pf::ui::Component> view(const std::string& wndId) {
        auto w = g_WndMgr->getWnd(wndId);
        return w ? w->rootLayout : nullptr;
    }
    Connections ports;

  private:
    // Requests the tests themselves sent to the sample server to have its answers.
    std::set<size_t> synthetic_;
};

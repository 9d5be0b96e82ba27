#include "app/views/panle/b_endPanle.h"

#include "app/common/errorHook.h"
#include "app/common/gAction.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/vemo_GButton.h"
#include "app/control/getNameConTrol.h"
#include "app/control/gNodeConTrol.h"
#include "app/control/uiLink.h"
#include "app/init/Feature.h"
#include "app/views/panle/b_talk.h"
#include "app/views/shopViewParts.h"
#include "platform/module/Module.h"
#include "public/define/define.h"

using namespace shopView;

std::unique_ptr<b_endPanle::TalkSource> b_endPanle::talks;
std::unique_ptr<b_endPanle::BatSource> b_endPanle::bat;

namespace {

// The furthest map, 1 when absent.
int64_t maxMap() {
    const int64_t m = static_cast<int64_t>(other(otherDBMsgID.maxMapID));
    return m > 0 ? m : 1;
}

std::optional<int64_t> talkOf(std::optional<int64_t> map, int step) {
    return b_endPanle::talks ? b_endPanle::talks->getMainRWTalkIndex(map, step) : std::nullopt;
}

// Shows a talk and runs next when it is closed; next at once without a talk or bubble.
void showTalk(int64_t id, std::function<void()> next) {
    if (!g_b_talk) {
        next();
        return;
    }
    g_b_talk->openWnd(id, [next = std::move(next)](int64_t) { next(); });
}

}  // namespace

void b_endPanle::initWnd() {
    g_SetBtnOne(rootLayout, "closeBtn", Value(), [this](const auto&, const Value&) { closeTouch(); });
}

std::shared_ptr<pf::ui::Widget> b_endPanle::tile(int i) const {
    return rootLayout ? rootLayout->getChild("item" + std::to_string(i)) : nullptr;
}

void b_endPanle::openWnd(const std::vector<Value>& args) {
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : Value(); };
    const int64_t result = num(arg(0));
    mapId_ = num(arg(3));
    g_SetBtnOne(rootLayout, "getBtn", Value(), [this](const auto&, const Value&) { closeTouch(); });
    g_SetBtnOne(rootLayout, "getBtnIntoBat", Value(), [this](const auto&, const Value&) {
        const int64_t map = mapId_;
        closeTouch();
        if (bat) bat->getBatDBMsg(map);
    });
    setPage(rootLayout, "c4", mapId_ == maxMap() ? 0 : 1);
    setPage(rootLayout, "c3", static_cast<int>(result));
    drops_.clear();
    const Value list = arg(1);
    if (list.isTable())
        for (const auto& [key, e] : list.tbl()->entries()) {
            (void)key;
            drops_.push_back(e);
        }
    for (int i = 1; i <= kTiles; ++i) {
        auto t = tile(i);
        if (!t) continue;
        t->setVisible(false);
        if (static_cast<size_t>(i) > drops_.size()) continue;
        const Value& e = drops_[static_cast<size_t>(i - 1)];
        if (num(e.get("id")) > 0) {
            t->setData(e.get("id"));
            if (g_gNodeConTrol) g_gNodeConTrol->setGoodsListViewItem1(DropEntry::fromValue(e), t->asCom());
            t->setVisible(false);
        }
    }
    revealed_ = 0;
    if (!drops_.empty()) {
        revealNext();
        if (drops_.size() > 1 && g_scheduleTime)
            g_scheduleTime->scheduleByTimes(rootLayout, kRevealPeriod, static_cast<int>(drops_.size() - 1),
                                            [this] { revealNext(); });
    }
    uiPlayEffect(result == 0 ? 24 : 23);
    playTalks();
    if (rootLayout) rootLayout->setVisible(true);
    setPage(rootLayout, "c1", 3);
}

void b_endPanle::revealNext() {
    const size_t i = ++revealed_;
    if (i > drops_.size() || i > static_cast<size_t>(kTiles)) return;
    if (auto t = tile(static_cast<int>(i))) t->setVisible(num(drops_[i - 1].get("id")) > 0);
}

void b_endPanle::playTalks() {
    if (maxMap() > 20) return;
    const std::optional<int64_t> map = mapId_;
    auto afterTwo = [map] {
        if (const auto t3 = talkOf(map, 3)) {
            showTalk(*t3, [map] {
                if (const auto t4 = talkOf(map, 4)) showTalk(*t4, [] {});
            });
            return;
        }
        if (const auto t4 = talkOf(map, 4)) {
            const int64_t id = *t4;
            showTalk(id, [id] {
                if (talks) talks->isFinishRW(id);
            });
        }
    };
    if (const auto t2 = talkOf(map, 2))
        showTalk(*t2, afterTwo);
    else
        afterTwo();
}

void b_endPanle::closeTouch() {
    if (bat) bat->cleanBatDB();
    if (close) close();
    for (const auto& e : drops_) {
        const double id = e.get("id").toNumber().value_or(0);
        const std::string icon = g_getNameConTrol ? g_getNameConTrol->getAllMsg(id).icon : std::string();
        if (g_action) g_action->ts_hszz_antionIcon("+" + str(e.get("addNumber")), 1, icon);
    }
}

void b_endPanle::closeWnd() {
    g_erroStr.clear();
    if (rootLayout) rootLayout->setVisible(false);
    if (!g_WndMgr) return;
    if (talkOf(std::nullopt, 5) || maxMap() <= 5)
        g_WndMgr->openWnd("MainScene", {Value(0)});
    else
        g_WndMgr->openWnd("b_mapSence", {Value(0)});
}

void registerEndPanle() { registerFeature("endPanle").screen<b_endPanle>("app.views.panle.b_endPanle"); }

PF_REGISTER_MODULE("app.views.panle.b_endPanle", [] { registerEndPanle(); });

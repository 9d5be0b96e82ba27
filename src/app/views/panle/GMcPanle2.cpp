/*
 * Opening the report sends "newPlayer"; the records then come in through the ports registered at
 * the end. The setters store them in dl_ and cz_, the init calls size the lists, and touch()
 * writes the sums and switches the page. Both lists are virtual and draw their rows from those
 * vectors by index, so records have to be set before the matching init call. Closing drops the
 * panel but keeps the records.
 */
#include "app/views/panle/GMcPanle2.h"

#include <algorithm>

#include "app/common/cfgMsg.h"
#include "app/common/g_Function.h"
#include "app/common/vemo_GButton.h"
#include "app/control/uiPorts.h"
#include "app/init/Feature.h"
#include "app/serverContorl/svSendMsgControl.h"
#include "config/Config.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"

std::unique_ptr<GMcPanle2> g_GMcPanle2;

namespace {
// Entries that are not tables are left out, so the positions of the kept records run without gaps.
std::vector<Value> toList(const Value& list) {
    std::vector<Value> out;
    if (const auto* t = list.tbl())
        t->forEach([&](const Value&, const Value& v) {
            if (v.isTable()) out.push_back(v);
        });
    return out;
}
// Positions count from 1: 1 gives list[0], while 0 or size + 1 gives nil. A nil position returns
// the whole list as a table with keys from 1.
Value at(const std::vector<Value>& list, const Value& pos) {
    if (pos.isNil()) {
        Value all = Value::table();
        for (size_t i = 0; i < list.size(); ++i) all.set(static_cast<int64_t>(i + 1), list[i]);
        return all;
    }
    const int64_t i = static_cast<int64_t>(pos.asNumber(0));
    return i >= 1 && static_cast<size_t>(i) <= list.size() ? list[static_cast<size_t>(i - 1)] : Value();
}
// A missing or non-numeric field counts as 0, so the sorting and the sums need no nil checks.
double n(const Value& r, const char* key) { return r.get(key).asNumber(0); }
// Drops the fraction, so 12.9 is shown as 12.
std::string whole(double v) { return std::to_string(static_cast<int64_t>(v)); }
std::string who(const Value& r) { return r.get("nickName").asString() + "(" + whole(n(r, "id")) + ")"; }
void setText(const std::shared_ptr<pf::ui::Widget>& w, const std::string& child, const std::string& text) {
    if (auto c = w ? w->asCom() : nullptr)
        if (auto t = c->getChild(child)) t->setText(text);
}
std::shared_ptr<pf::ui::List> listOf(const std::shared_ptr<pf::ui::Component>& p, const char* name) {
    auto w = p ? p->getChild(name) : nullptr;
    return w ? w->asList() : nullptr;
}
}  // namespace

// Midnight splits the records before points are looked at: with midnight 1000, a record of ntime
// 1200 and 5 points comes before one of ntime 900 and 50 points. The comparator falls through to
// the next key on equality and returns false for full ties, which keeps it a valid strict order
// and leaves such records as they came.
void GMcPanle2::sortNewPlayers(std::vector<Value>& records, double midnight) {
    std::stable_sort(records.begin(), records.end(), [midnight](const Value& a, const Value& b) {
        const bool ta = n(a, "ntime") >= midnight, tb = n(b, "ntime") >= midnight;
        if (ta != tb) return ta;
        if (n(a, "jifen") != n(b, "jifen")) return n(a, "jifen") > n(b, "jifen");
        if (n(a, "maxMapID") != n(b, "maxMapID")) return n(a, "maxMapID") > n(b, "maxMapID");
        return n(a, "ntime") > n(b, "ntime");
    });
}

// Counts with g_bTimeDate, the same test that puts the 新 mark on a row, so the totals agree with
// the marks rather than with the midnight used for sorting.
std::pair<int, int> GMcPanle2::newPlayerCounts(const std::vector<Value>& records) {
    int fresh = 0;
    for (const Value& r : records)
        if (g_bTimeDate(n(r, "ntime"))) ++fresh;
    return {fresh, static_cast<int>(records.size()) - fresh};
}

// A czID without a chongzhi_D row adds 0. Two recharges costing 6 and 30 give 36.
double GMcPanle2::rechargeTotal(const std::vector<Value>& records) {
    double sum = 0;
    for (const Value& r : records) sum += getCfgMsg("chongzhi_D", r.get("czID")).get("cost").asNumber(0);
    return sum;
}

void GMcPanle2::openWnd() {
    if (!gmEntryShown()) return;
    closeWnd();
    auto root = g_GameDataMgr.rootObj;
    if (!root) return;
    auto& reg = pf::ui::PackageRegistry::instance();
    if (!reg.hasPackage("D_GM")) reg.addPackage("D_GM");
    // The unclosed bracket belongs to the component's name and must stay, as the object is looked
    // up by it.
    auto built = pf::ui::UIRoot::createObject("D_GM", "item_gm(2");
    panel_ = built ? built->asCom() : nullptr;
    if (!panel_) return;
    root->addChild(panel_);
    panel_->setPosition(0, 0);
    g_SetBtnOne(panel_, "clockBtn", Value(1), [](const std::shared_ptr<pf::ui::Widget>&, const Value&) {
        if (g_GMcPanle2) g_GMcPanle2->closeWnd();
    });
    g_SetBtnOne(panel_, "xzBt", Value(1), [](const std::shared_ptr<pf::ui::Widget>&, const Value&) {
        if (g_GMcPanle2) g_GMcPanle2->touch(0);
    });
    g_SetBtnOne(panel_, "czBtn", Value(1), [](const std::shared_ptr<pf::ui::Widget>&, const Value&) {
        if (g_GMcPanle2) g_GMcPanle2->touch(1);
    });
    for (const char* name : {"dlList", "czList"}) {
        auto l = listOf(panel_, name);
        if (!l) continue;
        l->setVirtual();
        // The flag is taken once per list and copied into the renderer, which serves both lists
        // and picks its vector and columns by it.
        const bool dl = std::string(name) == "dlList";
        l->setItemRenderer([dl](int i, const std::shared_ptr<pf::ui::Widget>& row) {
            if (!g_GMcPanle2 || i < 0) return;
            const auto& src = dl ? g_GMcPanle2->dl_ : g_GMcPanle2->cz_;
            // A new report can replace the vector with a shorter one before the init call updates
            // the item count, so the index is checked on each draw.
            if (static_cast<size_t>(i) >= src.size()) return;
            const Value& r = src[static_cast<size_t>(i)];
            // Stores the position from 1, the form getDltbInfo and getCztbInfo take.
            row->setData(Value(i + 1));
            setText(row, "text1", who(r));
            if (dl) {
                // Shows map and points together, as in "12/340", with 新 appended for a new player.
                setText(row, "text2", whole(n(r, "maxMapID")) + "/" + whole(n(r, "jifen")) +
                                          (g_bTimeDate(n(r, "ntime")) ? "新" : ""));
                setText(row, "text3", g_getTimeDate2D(n(r, "ntime")));
                setText(row, "text4", g_getTime2(n(r, "ntime2")));
            } else {
                setText(row, "text2", getCfgMsg("chongzhi_D", r.get("czID")).get("name").asString());
                setText(row, "text3", whole(n(r, "maxMapID")) + "/" + whole(n(r, "jifen")));
                setText(row, "text4", g_getTime2(n(r, "ntime")));
            }
        });
    }
    if (g_svSendMsgControl) g_svSendMsgControl->request_cmdMsg(Value("newPlayer"));
}

void GMcPanle2::closeWnd() {
    // A panel already disposed elsewhere is not disposed twice; the pointer is dropped either way,
    // which turns hasRootLayout() false.
    if (panel_ && !panel_->isDisposed()) panel_->dispose();
    panel_.reset();
}

void GMcPanle2::setDltbInfo(const Value& list) { dl_ = toList(list); }
void GMcPanle2::setCztbInfo(const Value& list) { cz_ = toList(list); }
Value GMcPanle2::getDltbInfo(const Value& pos) const { return at(dl_, pos); }
Value GMcPanle2::getCztbInfo(const Value& pos) const { return at(cz_, pos); }

void GMcPanle2::initDLList() {
    // Sorts dl_ itself, even without a panel, so that positions given to getDltbInfo afterwards
    // match the rows on screen.
    sortNewPlayers(dl_, g_getDaytime());
    if (auto l = listOf(panel_, "dlList")) {
        l->setNumItems(static_cast<int>(dl_.size()));
        l->refreshVirtualList();
    }
}

void GMcPanle2::initCzList() {
    if (auto l = listOf(panel_, "czList")) {
        l->setNumItems(static_cast<int>(cz_.size()));
        l->refreshVirtualList();
    }
}

// Works the figures out from the vectors as they are now, so records that arrive later show in the
// totals only after another touch.
void GMcPanle2::touch(int page) {
    if (!panel_) return;
    const auto [fresh, others] = newPlayerCounts(dl_);
    if (page == 0) {
        setText(panel_, "allText1", std::to_string(fresh));
        setText(panel_, "allText2", std::to_string(others));
    } else {
        const double total = rechargeTotal(cz_);
        setText(panel_, "allText1", whole(total));
    }
    // Just page 1 selects the second view; any other value selects the first.
    if (auto c = panel_->getController("c1")) c->setSelectedIndex(page == 1 ? 1 : 0);
}

PF_REGISTER_MODULE("app.views.panle.GMcPanle2", [] {
    registerFeature("g_GMcPanle2")
        .store(g_GMcPanle2)
        .offer(ports::g_GMcPanle2.setDltbInfo, [](const Value& v) {
            if (g_GMcPanle2) g_GMcPanle2->setDltbInfo(v);
        })
        .offer(ports::g_GMcPanle2.setCztbInfo, [](const Value& v) {
            if (g_GMcPanle2) g_GMcPanle2->setCztbInfo(v);
        })
        .offer(ports::g_GMcPanle2.hasRootLayout, [] { return g_GMcPanle2 && g_GMcPanle2->hasRootLayout(); })
        .offer(ports::g_GMcPanle2.initDLList, [] {
            if (g_GMcPanle2) g_GMcPanle2->initDLList();
        })
        .offer(ports::g_GMcPanle2.initCzList, [] {
            if (g_GMcPanle2) g_GMcPanle2->initCzList();
        })
        .offer(ports::g_GMcPanle2.touch, [](int page) {
            if (g_GMcPanle2) g_GMcPanle2->touch(page);
        });
});

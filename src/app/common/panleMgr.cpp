/*
 * Shows panels inside the window on top, one open at a time, from a table of rows and a registry
 * of factories that must both know the panel id. showWndPanle checks the host, finds the parent
 * component, reuses or builds the view, then reuses or creates the panel object and opens it.
 * panleID_ names the open panel, saveWndMsg_ keeps for each host the panel to bring back, and
 * wndLuaMsg_ keeps the panel objects, which stay when their views are disposed. Lookups go by the
 * current top window, so a panel is reached while its host is on top.
 */
#include "app/common/panleMgr.h"

#include <algorithm>

#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/cclog.h"
#include "app/common/g_Function.h"
#include "app/common/shellHooks.h"
#include "app/common/vemo_GButton.h"
#include "app/views/panle/b_helpPanle.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

std::unique_ptr<panleMgr> g_panleMgr;

namespace {

using ComPtr = std::shared_ptr<pf::ui::Component>;
using WidgetPtr = std::shared_ptr<pf::ui::Widget>;

// A function-local static is built at first use, so a panel may register during static
// initialisation, whatever the order of the source files.
std::map<std::string, PanleFactory>& panleClasses() {
    static std::map<std::string, PanleFactory> classes;
    return classes;
}

std::optional<std::string> topWnd() { return g_WndMgr ? g_WndMgr->getTopWndID() : std::nullopt; }

}  // namespace

// Columns: package, host windows, child of the host's root layout to sit in (nullopt for the root
// itself), x, y, title. For example, "goodsDecItem" opens in B_Bag, B_Pet or B_Role at (10, 164)
// of the root.
std::map<std::string, PanleRow>& panleMsg() {
    static std::map<std::string, PanleRow> rows = {
        {"LvUpPanle", {"B_Role", {"B_Role"}, "wndPanle1", 72, 45, "升级"}},
        {"jinhuaPanle", {"B_Role", {"B_Role"}, "wndPanle1", 64, 43, "进化"}},
        {"zhuanshengPanle", {"B_Role", {"B_Role"}, "wndPanle1", 75, 37, "转生"}},
        {"ComponentAttDec", {"B_Role", {"B_Role"}, "wndPanle1", -6, 3, "属性说明"}},
        {"equDecItem", {"d_node", {"B_Bag"}, "euqPanle", 360, 86, std::nullopt}},
        {"goodsDecItem",
         {"d_node", {"B_Bag", "B_Pet", "B_Role"}, std::nullopt, 10, 164, std::nullopt}},
        {"ComponentTL", {"B_Pet", {"B_Pet"}, std::nullopt, 345, 433, std::nullopt}},
        {"ComponentQB", {"B_Pet", {"B_Pet"}, std::nullopt, 345, 433, std::nullopt}},
        {"ComponentLevUp", {"B_Pet", {"B_Pet"}, std::nullopt, 345, 433, std::nullopt}},
        {"petSkillPanle", {"B_Pet", {"B_Pet"}, std::nullopt, 7, 171, std::nullopt}},
        {"ComponentLevUpStar", {"B_Pet", {"B_Pet"}, std::nullopt, 345, 433, std::nullopt}},
        {"Component1Baoku", {"B_FuBen", {"B_FbBat"}, std::nullopt, 58, 185, std::nullopt}},
        {"ComponentFb", {"B_FuBen", {"B_FbBat"}, std::nullopt, 70, 283, std::nullopt}},
    };
    return rows;
}

// A second registration under the same id replaces the factory; objects already made by the old
// one stay in use.
void registerPanleClass(const std::string& panelId, PanleFactory factory) {
    panleClasses()[panelId] = std::move(factory);
}
void unregisterPanleClass(const std::string& panelId) { panleClasses().erase(panelId); }
bool isPanleRegistered(const std::string& panelId) { return panleClasses().count(panelId) != 0; }

bool isPanlePackageName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
           name.find(':') == std::string::npos;
}

// Run it after the panel classes have registered, since ids unknown at that moment get no row. A
// repeated run overwrites the rows, and a missing position counts as 0.
void initMainPanle() {
    const Value rows = getCfgMsg("MainBtns_D");
    if (!rows.isTable()) return;
    for (const auto& [key, r] : rows.tbl()->entries()) {
        (void)key;
        if (!r.isTable()) continue;
        const std::string id = r["itemName"].asString();
        if (id.empty() || !isPanleRegistered(id)) continue;
        PanleRow row{"B_World", {"MainScene"}, std::nullopt, 0, 0, std::nullopt};
        row.x = r["posx"].toNumber().value_or(0);
        row.y = r["posy"].toNumber().value_or(0);
        panleMsg()[id] = row;
    }
}

// Null when there is no top window, it has no root layout yet, or the named child is absent or no
// component.
ComPtr panleMgr::parentOf(const PanleRow& row) const {
    auto top = topWnd();
    auto wnd = top && g_WndMgr ? g_WndMgr->getWnd(*top) : nullptr;
    if (!wnd || !wnd->rootLayout) return nullptr;
    if (!row.parent) return wnd->rootLayout;
    auto child = wnd->rootLayout->getChild(*row.parent);
    return child ? child->asCom() : nullptr;
}

bool panleMgr::isCurwd(const std::string& panelId) const {
    auto it = panleMsg().find(panelId);
    auto top = topWnd();
    if (it == panleMsg().end() || !top) return false;
    const auto& hosts = it->second.wndId;
    return std::find(hosts.begin(), hosts.end(), *top) != hosts.end();
}

void panleMgr::saveChangeWndPanle(const std::string& panelId, std::vector<Value> args) {
    if (auto top = topWnd()) saveWndMsg_[*top] = Saved{panelId, std::move(args)};
}

void panleMgr::delChangeWndPanle() {
    if (auto top = topWnd()) saveWndMsg_.erase(*top);
}

ComPtr panleMgr::showWndPanle(const std::string& panelId, std::vector<Value> args) {
    if (args.size() > 4) args.resize(4);
    auto it = panleMsg().find(panelId);
    if (it == panleMsg().end() || !isCurwd(panelId)) {
        cclog("showWndPanle: not here", panelId);
        return nullptr;
    }
    const PanleRow& row = it->second;
    if (!isPanleRegistered(panelId) || !isPanlePackageName(row.package)) {
        cclog("showWndPanle: not registered", panelId);
        return nullptr;
    }
    // isCurwd was true, which needs a top window, so there is a value to dereference.
    const std::string host = *topWnd();
    // Saved before the parent is looked up: a host whose layout is not ready still remembers the
    // panel for ShowChangeWndPanle.
    saveChangeWndPanle(panelId, args);
    ComPtr parent = parentOf(row);
    if (!parent) return nullptr;
    // Already open: the object gets the new arguments and the view stays as it is.
    if (panleID_ == panelId) {
        if (auto obj = getPannelwd(panelId)) obj->openWnd(args);
        auto child = getChildById(parent, Value(panelId));
        return child ? child->asCom() : nullptr;
    }
    if (panleID_) closeWndPanle(true);
    // Saved again because the old panel's closeWnd has just run and may have changed this host's
    // entry.
    saveChangeWndPanle(panelId, args);

    ComPtr view;
    // A view hidden by closeWndPanle(true) is still a child of the parent, so it is looked for
    // before a new one is built. A reused view keeps its position.
    if (auto child = getChildById(parent, Value(panelId))) view = child->asCom();
    if (!view) {
        pf::ui::PackageRegistry::instance().addPackage(row.package);
        auto built = pf::ui::UIRoot::createObject(row.package, panelId);
        view = built ? built->asCom() : nullptr;
        if (!view) {
            cclog("showWndPanle: no component", panelId);
            return nullptr;
        }
        view->setData(Value(panelId));
        view->setName(panelId);
        parent->addChild(view);
        view->setPosition(row.x, row.y);
    }
    PanleObjPtr obj = getPannelwd(panelId);
    if (!obj) {
        auto cls = panleClasses().find(panelId);
        // Registration was checked above, so this is reached only if the class was removed since,
        // for instance while the old panel closed.
        if (cls == panleClasses().end()) {
            cclog("showWndPanle: no panel class", panelId);
            view->dispose();
            return nullptr;
        }
        obj = cls->second();
        wndLuaMsg_[host][panelId] = obj;
    }
    // The layouts are set before openWnd so that the panel can reach its widgets there.
    obj->parentLayout = parent;
    obj->rootLayout = view;
    view->setVisible(true);
    obj->openWnd(args);
    // The close function is stored in the object itself; a shared pointer in it would form a cycle
    // and the object would never be freed.
    std::weak_ptr<PanleObj> weak = obj;
    obj->close = [weak] {
        auto self = weak.lock();
        if (!self || !g_panleMgr) return;
        // The order matters: the panel closes first, then the host forgets it so that it does not
        // come back, then the view is disposed. closeWndPanle() without isHit does not call
        // closeWnd a second time.
        self->closeWnd();
        g_panleMgr->delChangeWndPanle();
        g_panleMgr->closeWndPanle();
    };
    if (view->getChild("closeBtn"))
        g_SetBtnOne(view, "closeBtn", 1, [weak](const WidgetPtr&, const Value&) {
            if (auto self = weak.lock(); self && self->close) self->close();
        });
    if (auto tip = view->getChild("resTip1")) {
        shellHooks().setItemCallback(g_resCfgId.coin, Value(host), 1, tip);
        if (auto com = tip->asCom())
            if (auto btn = com->getChild("btn")) btn->setVisible(false);
    }
    initComBtn(view);
    if (row.title) {
        if (auto t = view->getChild("title")) t->setText(*row.title);
        if (auto t = parent->getChild("title")) t->setText(*row.title);
    }
    // Set last, so a panel that could not be built is not recorded as open.
    panleID_ = panelId;
    return view;
}

void panleMgr::initComBtn(const ComPtr& panel) {
    if (!panel) return;
    for (const char* name : {"btnHelp", "btnHelp1", "btnHelp2", "btnHelp3"}) {
        auto btn = panel->getChild(name);
        if (!btn) continue;
        // The button's data picks the help text; without a number there the tag is 0.
        const Value tag(static_cast<int64_t>(btn->data().toNumber().value_or(0)));
        g_SetBtnOne(
            panel, name, tag,
            [](const WidgetPtr&, const Value& t) {
                if (g_b_helpPanle) g_b_helpPanle->openWnd(t);
            },
            btn);
    }
}

// With isHit the view is hidden for reuse and closeWnd runs; without it the view is disposed and
// closeWnd is left to the caller. A panelId other than the open one does nothing. The saved entry
// stays in both cases, so the host can show the panel again.
void panleMgr::closeWndPanle(bool isHit, const std::optional<std::string>& panelId) {
    if (!panleID_ || (panelId && *panelId != *panleID_)) return;
    const std::string open = *panleID_;
    auto it = panleMsg().find(open);
    ComPtr parent = it == panleMsg().end() ? nullptr : parentOf(it->second);
    auto view = parent ? getChildById(parent, Value(open)) : nullptr;
    // Not found under the present top window: only the record of the open panel is cleared.
    if (!view) {
        panleID_.reset();
        return;
    }
    if (isHit) {
        view->setVisible(false);
        if (auto obj = getPannelwd(open)) obj->closeWnd();
    } else {
        view->dispose();
    }
    panleID_.reset();
}

void panleMgr::ShowChangeWndPanle() {
    auto top = topWnd();
    if (!top) return;
    auto it = saveWndMsg_.find(*top);
    if (it == saveWndMsg_.end()) return;
    // A copy, because showWndPanle rewrites this map entry and a closing panel may erase it.
    const Saved saved = it->second;
    showWndPanle(saved.panelId, saved.args);
}

// Objects are kept per host: the same panel id opened in B_Bag and in B_Pet has two.
PanleObjPtr panleMgr::getPannelwd(const std::string& panelId) const {
    auto top = topWnd();
    if (!top) return nullptr;
    auto host = wndLuaMsg_.find(*top);
    if (host == wndLuaMsg_.end()) return nullptr;
    auto it = host->second.find(panelId);
    return it == host->second.end() ? nullptr : it->second;
}

// Each run makes a new manager with no open panel, saved entries or objects.
PF_REGISTER_MODULE("app.common.panleMgr", [] { g_panleMgr = std::make_unique<panleMgr>(); });

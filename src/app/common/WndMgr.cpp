/*
 * Opens, stacks and closes screens by id. A table row gives each id its view and screen module;
 * openWnd() puts a screen in place of the one on top, showWnd() lays it above, and both go through
 * createWnd(), which builds the window or shows the live one again. Closing runs through the
 * window's close callback into closeObject() and popWnd(), which cuts the stack. tbOpenWnd_ keeps
 * the order of ids and tbWndObj_ the live objects; main windows stay in the second when they leave
 * the first. The tab bar and the head bar are single views, built on first need and shared by the
 * screens.
 */
#include "app/common/WndMgr.h"

#include <algorithm>

#include "app/common/Timer.h"
#include "app/common/cclog.h"
#include "app/common/cfgMsg.h"
#include "app/common/gameMusic.h"
#include "app/common/panleMgr.h"
#include "app/common/shellHooks.h"
#include "app/common/vemo_GButton.h"
#include "app/common/vemo_numData.h"
#include "app/views/panle/b_helpPanle.h"
#include "app/views/panle/touchDDPanle.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/module/Module.h"
#include "platform/ui/UI.h"
#include "public/define/define.h"

// Null until the module at the end has run. Button handlers look it up at each click and test it,
// so they hold no pointer to a manager.
std::unique_ptr<WndMgr> g_WndMgr;

namespace {

using pf::ui::Component;
using pf::ui::Widget;
using ComPtr = std::shared_ptr<Component>;
using WidgetPtr = std::shared_ptr<Widget>;

constexpr int kCloseSound = 29;
constexpr double kSafeAreaOffset = 60;

// A row of the window table by its fields: the view (package, component), the screen
// module, then what else it shows or needs, by name: row(...).showBtn().openLev(12).
struct RowBuilder {
    WndRow r;
    RowBuilder& showBtn() { return r.showBtn = true, *this; }      // the bottom tab bar
    RowBuilder& headPanle() { return r.headPanle = true, *this; }  // the head bar
    RowBuilder& isGuide() { return r.isGuide = true, *this; }      // tells the tutorial
    RowBuilder& openLev(int level) { return r.openLev = level, *this; }
    operator WndRow() const { return r; }  // NOLINT: rows read as plain WndRow
};

// The package name fills both path and package: path is what the package registry loads and
// removes, package is what the view is created from.
RowBuilder row(const char* pkg, const char* comp, const char* module) {
    WndRow r;
    r.path = r.package = pkg;
    r.component = comp;
    r.module = module;
    return RowBuilder{r};
}

// A static inside the function is made on first use, so the map exists even for a class registered
// during static initialisation elsewhere.
std::map<std::string, WndFactory>& wndClasses() {
    static std::map<std::string, WndFactory> classes;
    return classes;
}

// Tab button number to window id. Each of these windows has showBtn in its row, so opening one
// through the bar shows the bar again.
const std::map<int, std::string> kBtnWnd = {{1, "B_playerSence"},
                                            {2, "B_WorldMap"},
                                            {3, "MainScene"},
                                            {4, "B_mapFuben3"},
                                            {5, "b_bagSence"}};

ComPtr uiRoot() { return g_GameDataMgr.rootObj; }

// The global size wins only when both its sides are positive; until then the director's size is
// used.
pf::Size visibleSize() {
    if (g_visibleSize.width > 0 && g_visibleSize.height > 0) return g_visibleSize;
    return pf::director().getVisibleSize();
}

// createWnd() compares this with the visible height to decide on the top offset.
double safeAreaHeight() {
    if (g_SafeAreaSize.height > 0) return g_SafeAreaSize.height;
    return pf::director().getSafeAreaRect().height;
}

ComPtr childCom(const ComPtr& view, const std::string& name) {
    auto w = view ? view->getChild(name) : nullptr;
    return w ? w->asCom() : nullptr;
}

std::string textOf(const Value& v) { return v.isNil() ? std::string() : v.toString(); }

// Without g_numberData the value is written as it is, and nil becomes "0", so a text built from
// this has no gap.
std::string unitText(const Value& v) {
    if (g_numberData) return g_numberData->numberToUnit(v).toString();
    return v.isNil() ? "0" : v.toString();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The window table

const std::vector<std::pair<std::string, WndRow>>& wndMsg() {
    // The order of the rows counts in getTbWndByUI(), where the first row with the component wins.
    // Pointers to these rows stay valid for the rest of the program, as the table is constant once
    // made.
    static const std::vector<std::pair<std::string, WndRow>> rows = {
        {"MainScene",
         row("a_mainSence", "a_mainSence", "a_mainSence").showBtn().headPanle().isGuide()},
        {"B_playerSence",
         row("b_playerSence", "B_playerSence", "B_playerSence").showBtn().isGuide()},
        {"B_mapFuben", row("b_batSence", "B_mapFuben", "B_mapFuben").isGuide()},
        {"B_batSence", row("b_batSence", "B_batSence", "B_batSence")},
        {"B_WorldMap", row("b_Map", "B_WorldMap", "B_WorldMap").showBtn().isGuide()},
        {"b_bagSence", row("b_bagSence", "b_bagSence", "b_bagSence").showBtn().headPanle()},
        {"B_mapFuben2", row("b_batSence", "B_mapFuben2", "B_mapFuben2").isGuide()},
        {"b_firstKillSence",
         row("b_firstKillSence", "b_firstKillSence", "b_firstKillSence").headPanle()},
        {"B_RenwuSence",
         row("b_renwuSence", "B_RenwuSence", "B_RenwuSence").headPanle().openLev(18)},
        {"B_mainRenwuSence",
         row("b_renwuSence", "B_mainRenwuSence", "B_mainRenwuSence").openLev(30)},
        {"b_mail", row("b_mail", "b_mail", "b_mail")},
        {"b_shop", row("b_shop", "b_shop", "b_shop").openLev(12)},
        {"b_tujianSence",
         row("b_tujianSence", "b_tujianSence", "b_tujianSence").isGuide().openLev(15)},
        {"zbChuangePanleFW", row("d_node", "zbChuangePanleFW", "zbChuangePanleFW")},
        {"zbChuangePanleJD", row("d_node", "zbChuangePanleJD", "zbChuangePanleJD").isGuide()},
        {"zbChuangePanleCL", row("d_node", "zbChuangePanleCL", "zbChuangePanleCL")},
        {"b_setSence", row("b_setSence", "b_setSence", "b_setSence").headPanle()},
        {"b_levPanle", row("b_setSence", "b_levPanle", "b_levPanle")},
        {"b_headSence", row("b_setSence", "b_headSence", "b_headSence").headPanle()},
        {"b_7DatePanle", row("b_setSence", "b_7DatePanle", "b_7DatePanle")},
        {"c_yuanshenSence",
         row("b_yuanshen", "c_yuanshenSence", "c_yuanshenSence").showBtn().openLev(20)},
        {"b_qinglianScene", row("b_qinglianScene", "c_minggeSence", "b_qinglianScene").openLev(15)},
        {"c_liandan", row("b_farmSence", "c_liandan", "c_liandan").isGuide().openLev(10)},
        {"c_lianqi", row("b_farmSence", "c_lianqi", "c_lianqi").openLev(30)},
        {"d_peifangPanleD", row("b_farmSence", "d_peifangPanleD", "d_peifangPanleD")},
        {"b_zsPanle", row("b_zsPanle", "b_zsPanle", "b_zsPanle")},
        {"b_yuekaPanle", row("b_zsPanle", "b_yuekaPanle", "b_yuekaPanle")},
        {"b_xinshuoCzPanle", row("b_zsPanle", "b_xinshuoCzPanle", "b_xinshuoCzPanle")},
        {"b_frestHBPanle", row("b_zsPanle", "b_frestHBPanle", "b_frestHBPanle")},
        {"b_frestCzPanle", row("b_zsPanle", "b_frestCzPanle", "b_frestCzPanle")},
        {"b_clLibaoPanle", row("b_zsPanle", "b_clLibaoPanle", "b_clLibaoPanle")},
        {"b_adsPanle", row("b_zsPanle", "b_adsPanle", "b_adsPanle")},
        {"componentSaiXuan", row("d_node", "b_bagSence", "componentSaiXuan")},
        {"b_seleEuqSence", row("b_bagSence", "b_seleEuqSence", "b_seleEuqSence")},
        {"B_mijing", row("b_batSence", "B_mijing", "B_mijing")},
        {"tujianPanle", row("b_qinglianScene", "tujianPanle", "tujianPanle").openLev(20)},
        {"b_rankPanle", row("b_setSence", "b_rankPanle", "rankPanle").openLev(6)},
        {"connectItem", row("d_node", "Label_connect", "panle/connectItem")},
        {"b_storyMap", row("b_batSence", "b_storyMap", "panle/b_storyMap")},
        {"b_flkPanle", row("b_zsPanle", "b_flkPanle", "b_flkPanle")},
        {"B_batPKSence", row("b_batSence", "B_batPKSence", "B_batPKSence")},
        {"B_mapFubenPlayer",
         row("b_batSence", "B_mapFubenPlayer", "B_mapFubenPlayer").isGuide().openLev(15)},
        {"b_zskPanle", row("b_vipSence", "b_zskPanle", "b_zskPanle")},
        {"b_vipPanle", row("b_vipSence", "b_vipPanle", "b_vipPanle")},
        {"b_fudiSence", row("b_fudiSence", "B_Daoyu", "b_fudiSence")},
        {"B_petSence", row("b_pet", "B_petSence", "B_petSence")},
        {"B_petGetSence", row("b_pet", "B_petGetSence", "B_petGetSence").openLev(13)},
        {"ComponentAHuaXing", row("b_pet", "ComponentAHuaXing", "ComponentAHuaXing")},
        {"B_petBagSence", row("b_pet", "B_petBagSence", "B_petBagSence")},
        {"b_farmSence", row("b_farmSence", "b_farmSence", "b_farmSence").openLev(11)},
        {"b_guaji", row("b_guaji", "b_guaji", "b_guaji")},
        {"b_wjztSence", row("b_wjztSence", "b_wjztSence", "b_wjztSence").openLev(70)},
        {"B_wujinBatSence", row("b_batSence", "B_wujinBatSence", "B_wujinBatSence")},
        {"b_shenqi", row("b_shenqi", "b_shenqi", "b_shenqi")},
        {"b_jjc", row("b_jjc", "b_jjc", "b_jjc")},
        {"B_mapFuben3", row("b_batSence", "B_mapFuben3", "B_mapFuben3").showBtn().isGuide()},
    };
    return rows;
}

// Adding a row can move the others in memory, so a WndRow pointer into this list must not be kept
// across an insertion.
std::vector<std::pair<std::string, WndRow>>& wndMsgExtra() {
    static std::vector<std::pair<std::string, WndRow>> rows;
    return rows;
}

// "panle/connectItem" becomes "app.views.panle.connectItem". The result is both the module to load
// and the key of the screen class, so a screen has to register under exactly this name.
std::string wndModuleName(const WndRow& r) {
    std::string m = r.module;
    std::replace(m.begin(), m.end(), '/', '.');
    return "app.views." + m;
}

// A second registration under the same name replaces the factory; windows that are already built
// keep their objects.
void registerWndClass(const std::string& moduleName, WndFactory factory) {
    wndClasses()[moduleName] = std::move(factory);
}
void unregisterWndClass(const std::string& moduleName) { wndClasses().erase(moduleName); }
void clearWndClasses() { wndClasses().clear(); }
bool hasWndClass(const std::string& moduleName) { return wndClasses().count(moduleName) != 0; }

// Success is judged by whether a class is registered afterwards, not by the load itself: a module
// that loads without calling registerWndClass() under this name gives false.
bool loadWndClass(const std::string& moduleName) {
    if (hasWndClass(moduleName)) return true;
    if (pf::hasModule(moduleName)) pf::loadModule(moduleName);
    return hasWndClass(moduleName);
}

// ---------------------------------------------------------------------------------------
// The manager

namespace {
// A count and not a flag, so that tearingDown() stays true until the last of several overlapping
// destructors has released its windows.
int g_wndMgrsEnding = 0;  // window managers in their destructor
}  // namespace

bool WndMgr::tearingDown() { return g_wndMgrsEnding > 0; }

void WndMgr::releaseWindows() {
    // Taken out first, so that a window ending on the way finds neither itself nor another.
    auto objects = std::move(tbWndObj_);
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly.
    tbWndObj_.clear();
    tbOpenWnd_.clear();
    // Windows that nothing else holds end here, when lookups by id and by stack already come back
    // empty.
    objects.clear();
}

WndMgr::~WndMgr() {
    // Raised before the windows go, so that code in their destructors can ask tearingDown() and
    // get true.
    ++g_wndMgrsEnding;
    releaseWindows();
    --g_wndMgrsEnding;
}

WndMgr::WndMgr() {
    tbMianWndObj_ = {"MainScene"};
    // On these two platforms more screens join the main set, and preload_ names the count at which
    // startGameReloadWnd() opens each one. Every preloaded id is also in the inserted set;
    // b_seleEuqSence is in the set without a preload count.
    if (g_Cfg.isAndroid() || g_Cfg.isWindows()) {
        tbMianWndObj_.insert({"B_playerSence", "B_petSence", "B_WorldMap", "b_tujianSence",
                              "b_bagSence", "b_seleEuqSence"});
        preload_ = {{15, "B_playerSence"},
                    {20, "B_petSence"},
                    {50, "b_bagSence"},
                    {70, "b_tujianSence"},
                    {80, "B_WorldMap"}};
    }
}

// The fixed table is searched first, so an extra row with an id it already has is never reached.
// The result points into the table and is not owned by the caller.
const WndRow* WndMgr::getTbWndMsg(const std::string& wndId) const {
    for (const auto& [id, r] : wndMsg())
        if (id == wndId) return &r;
    for (const auto& [id, r] : wndMsgExtra())
        if (id == wndId) return &r;
    return nullptr;
}

// Looks in the fixed table alone and takes the first match. The component b_bagSence, for example,
// belongs to two rows, b_bagSence and componentSaiXuan, and gives the earlier one, b_bagSence.
std::optional<std::string> WndMgr::getTbWndByUI(const std::string& componentName) const {
    for (const auto& [id, r] : wndMsg())
        if (r.component == componentName) return id;
    return std::nullopt;
}

// A window found here need not be on the stack: popWnd() takes a main window off the stack but
// leaves its object in this map.
WndObjPtr WndMgr::getWnd(const std::string& wndId) const {
    auto it = tbWndObj_.find(wndId);
    return it == tbWndObj_.end() ? nullptr : it->second;
}

std::optional<std::string> WndMgr::getTopWndID() const {
    if (tbOpenWnd_.empty()) return std::nullopt;
    return tbOpenWnd_.back();
}

// Also nullptr while openWnd() or showWnd() has pushed the id but createWnd() has not yet stored
// the object.
WndObjPtr WndMgr::getCurWnd() const {
    auto top = getTopWndID();
    return top ? getWnd(*top) : nullptr;
}

// This is the running scene of the director, not the rootLayout view of a window.
pf::NodePtr WndMgr::getrootLayout() const { return pf::director().getRunningScene(); }

bool WndMgr::inStack(const std::string& wndId) const {
    return std::find(tbOpenWnd_.begin(), tbOpenWnd_.end(), wndId) != tbOpenWnd_.end();
}

std::shared_ptr<Component> WndMgr::openWnd(const std::string& wndId,
                                           const std::vector<Value>& args) {
    // Opening the window already on top only passes it the new arguments. The nullptr returned
    // here is therefore no sign of failure. With an empty stack the comparison is false and the
    // normal path runs.
    if (getTopWndID() == wndId) {
        if (auto obj = getWnd(wndId)) obj->openWnd(args);
        return nullptr;
    }
    // The tests for row, class and level come before any change, so a refused call leaves the
    // stack and the visible windows as they were.
    const WndRow* r = getTbWndMsg(wndId);
    if (!r) {
        cclog("openWnd: no window", wndId);
        return nullptr;
    }
    if (!getWnd(wndId) && !loadWndClass(wndModuleName(*r))) {
        cclog("openWnd: no screen class", wndModuleName(*r));
        return nullptr;
    }
    // Refused without a message below the level: b_shop has openLev 12, so level 11 is turned away
    // and level 12 gets in. gmShortcuts() lifts the limit. showWnd() has no such test.
    if (r->openLev && shellHooks().getRoleLev().first < *r->openLev && !gmShortcuts())
        return nullptr;
    if (g_panleMgr) g_panleMgr->closeWndPanle();
    if (g_touchDDPanle) g_touchDDPanle->closeWnd();
    // The window on top is replaced; a main window the cut takes off the stack (the world
    // map when the hub below it opens) would otherwise stay drawn under the new one.
    const std::optional<std::string> replaced = getTopWndID();
    // Does nothing unless the window is already on the stack; then it and everything above it are
    // cut. With MainScene, b_mail, b_shop on the stack, opening b_mail leaves MainScene here, and
    // b_mail is built anew and pushed below.
    popWnd(wndId);
    if (replaced && *replaced != wndId && isMainWnd(*replaced) && !inStack(*replaced))
        if (auto obj = getWnd(*replaced); obj && obj->rootLayout) obj->rootLayout->setVisible(false);
    // The window now on top gives way. A main window is hidden and keeps its place, to be shown
    // again on closing; another one is dropped for good. With MainScene and b_mail on the stack,
    // opening b_shop gives MainScene and b_shop.
    if (auto top = getTopWndID()) {
        const std::string topId = *top;
        if (isMainWnd(topId)) {
            if (auto obj = getWnd(topId); obj && obj->rootLayout)
                obj->rootLayout->setVisible(false);
        } else {
            dropView(topId);
            tbOpenWnd_.pop_back();
        }
    }
    // Pushed before the window is built, so that its own initWnd() and openWnd() already find it
    // on top.
    if (!inStack(wndId)) tbOpenWnd_.push_back(wndId);
    auto obj = createWnd(wndId, args);
    // The id pushed above is taken back when no object came to exist, or the stack would name a
    // window that cannot be found.
    if (!obj) {
        if (!getWnd(wndId))
            tbOpenWnd_.erase(std::remove(tbOpenWnd_.begin(), tbOpenWnd_.end(), wndId),
                             tbOpenWnd_.end());
        return nullptr;
    }
    auto view = obj->rootLayout;
    bindResTips(view, wndId);
    if (g_panleMgr) g_panleMgr->ShowChangeWndPanle();
    showBomBtn2(wndId);
    showHeadItem(wndId);
    // Skipped while preloading, as the window is then opened only to be built and is hidden again
    // straight after.
    if (r->isGuide && !preloading_) shellHooks().isGuideContorlWnd(wndId);
    return view;
}

// Unlike openWnd(), this neither hides nor drops the window on top, so closing the new one
// uncovers the old as it was. The level and the two bars are left to the caller and to
// createWnd().
void WndMgr::showWnd(const std::string& wndId, const std::vector<Value>& args) {
    if (getTopWndID() == wndId) {
        if (auto obj = getWnd(wndId)) obj->openWnd(args);
        return;
    }
    const WndRow* r = getTbWndMsg(wndId);
    if (!r) {
        cclog("showWnd: no window", wndId);
        return;
    }
    if (!getWnd(wndId) && !loadWndClass(wndModuleName(*r))) {
        cclog("showWnd: no screen class", wndModuleName(*r));
        return;
    }
    if (g_panleMgr) g_panleMgr->closeWndPanle();
    // A window that already has an object is shown again without a change to the stack; only a new
    // one gets an entry.
    const bool pushed = !getWnd(wndId);
    if (pushed) tbOpenWnd_.push_back(wndId);
    auto obj = createWnd(wndId, args);
    if (!obj) {
        // Undone only if this call made the entry and no object exists for it.
        if (pushed && !getWnd(wndId))
            tbOpenWnd_.erase(std::remove(tbOpenWnd_.begin(), tbOpenWnd_.end(), wndId),
                             tbOpenWnd_.end());
        return;
    }
    bindResTips(obj->rootLayout, wndId);
    if (g_panleMgr) g_panleMgr->ShowChangeWndPanle();
    if (r->isGuide) shellHooks().isGuideContorlWnd(wndId);
}

void WndMgr::dropView(const std::string& wndId) {
    auto it = tbWndObj_.find(wndId);
    if (it == tbWndObj_.end()) return;
    // This copy keeps the window alive until its view is disposed. The map entry goes first, so
    // code run by the disposal no longer finds the window through getWnd(), and WndBase::held() is
    // already false.
    WndObjPtr obj = it->second;
    tbWndObj_.erase(it);
    // Disposing the view ends the schedules and actions that live on it.
    if (obj->rootLayout) obj->rootLayout->dispose();
}

// Cuts the stack from the window's first place to the top. An id that is not on the stack changes
// nothing, even if its object is live.
void WndMgr::popWnd(const std::string& wndId) {
    auto pos = std::find(tbOpenWnd_.begin(), tbOpenWnd_.end(), wndId);
    if (pos == tbOpenWnd_.end()) return;
    const size_t at = static_cast<size_t>(pos - tbOpenWnd_.begin());
    // Packages that must survive the cut. For an ordinary window these are the ones used up to and
    // including itself: with MainScene, b_mail, b_shop and a cut at b_mail, only the package of
    // b_shop may go. For a main window the whole stack counts, so no package is removed.
    std::set<std::string> kept;
    const size_t keepTo = isMainWnd(wndId) ? tbOpenWnd_.size() : at + 1;
    for (size_t i = 0; i < keepTo; ++i)
        if (const WndRow* r = getTbWndMsg(tbOpenWnd_[i])) kept.insert(r->path);
    while (tbOpenWnd_.size() > at) {
        // Copied, because pop_back() ends the string in the stack while the id is still needed
        // below.
        const std::string id = tbOpenWnd_.back();
        tbOpenWnd_.pop_back();
        // A main window only loses its place. Its object and view stay, and so does its
        // visibility, which is why openWnd() hides a replaced main window itself.
        if (isMainWnd(id)) continue;
        if (auto obj = getWnd(id); obj && obj->rootLayout) obj->rootLayout->setVisible(false);
        shellHooks().delRegisterAttLisener(id);
        // Several windows can share a package, so it goes only if no kept window uses the same
        // path and savePage_ does not list it.
        if (const WndRow* r = getTbWndMsg(id);
            r && !kept.count(r->path) && !savePage_.count(r->path))
            pf::ui::PackageRegistry::instance().removePackage(r->path);
        dropView(id);
    }
}

WndObjPtr WndMgr::createWnd(const std::string& wndId, const std::vector<Value>& args) {
    const WndRow* r = getTbWndMsg(wndId);
    if (!r) {
        cclog("createWnd: no window", wndId);
        return nullptr;
    }
    auto root = uiRoot();
    // A live window is not initialised again: it is made visible, given the new arguments through
    // openWnd() and put back under the root.
    if (WndObjPtr live = getWnd(wndId)) {
        if (live->rootLayout) live->rootLayout->setVisible(true);
        showBomBtn2(wndId);
        live->openWnd(args);
        // Tested after openWnd(), which may have closed the window and disposed its view.
        if (root && live->rootLayout && !live->rootLayout->isDisposed())
            root->addChild(live->rootLayout);
        showHeadItem(wndId);
        return live;
    }
    loadWndClass(wndModuleName(*r));
    auto cls = wndClasses().find(wndModuleName(*r));
    // Without a UI root there is nothing to attach a view to, so the window is not even
    // constructed.
    if (cls == wndClasses().end() || !root) {
        cclog("createWnd: cannot build", wndId);
        return nullptr;
    }
    WndObjPtr obj = cls->second();
    if (!obj) return nullptr;
    auto& reg = pf::ui::PackageRegistry::instance();
    std::string err;
    // A package that fails to load is only logged; the missing component below is what ends the
    // attempt.
    if (!reg.hasPackage(r->path) && !reg.addPackage(r->path, &err)) cclog("createWnd:", err);
    auto built = pf::ui::UIRoot::createObject(r->package, r->component);
    auto view = built ? built->asCom() : nullptr;
    if (!view) {
        cclog("createWnd: no component", r->package, r->component);
        return nullptr;
    }
    // Object and id are stored before initWnd() runs, because WndBase::held() looks the window up
    // by its wndId. Until both are in place, signals connected through WndBase::on() would be
    // ignored.
    tbWndObj_[wndId] = obj;
    obj->wndId = wndId;
    view->setName(wndId);
    root->addChild(view);
    obj->rootLayout = view;
    view->setVisible(true);
    const pf::Size vis = visibleSize();
    // Sized before initWnd(), so a screen can lay out its children against the final measures.
    view->setSize(vis.width, vis.height);

    // Safe area: a 60-point top offset whenever the device's safe area is shorter.
    obj->basePos = 0;
    obj->height = vis.height;
    if (auto safe = view->getChild("safeArea")) {
        safe->setSize(vis.width, vis.height);
        // The offset is fixed and does not follow the measured difference: a visible height of
        // 1334 with a safe height of 1290 gives basePos 60 and height 1274. A view without a
        // safeArea child keeps basePos 0 and the full height.
        if (vis.height != safeAreaHeight()) {
            safe->setSize(vis.width, vis.height - kSafeAreaOffset);
            safe->setPosition(0, kSafeAreaOffset);
            obj->basePos = kSafeAreaOffset;
            obj->height = vis.height - kSafeAreaOffset;
        }
    }

    // Weak, since the callback is stored in the window itself and a shared pointer would keep the
    // window alive for ever.
    std::weak_ptr<WndObj> weak = obj;
    obj->close = [weak] {
        // The locked pointer holds the window while closeObject() drops it from the map, so its
        // wndId can still be read. The window's own closeWnd() runs before that, while it is still
        // registered.
        if (auto self = weak.lock(); self && g_WndMgr) {
            if (self->rootLayout) self->rootLayout->setVisible(false);
            self->closeWnd();
            g_WndMgr->closeObject(self->wndId);
        }
    };

    // Here the help value is read from the button at each click, so it may change while the window
    // is open.
    if (auto help = view->getChild("help")) {
        g_SetBtnOne(view, "help", 1, [](const WidgetPtr& btn, const Value&) {
            if (g_b_helpPanle) g_b_helpPanle->openWnd(btn->data());
        });
        (void)help;
    }
    bindCloseButtons(obj);
    obj->initWnd();
    // Bound after initWnd(), as the tag is read once, now: a screen that sets the button's data in
    // initWnd() gets its value used. Data that is no number counts as 0.
    if (auto btnHelp = view->getChild("btnHelp")) {
        const Value tag(static_cast<int64_t>(btnHelp->data().toNumber().value_or(0)));
        g_SetBtnOne(view, "btnHelp", tag, [](const WidgetPtr&, const Value& t) {
            if (g_b_helpPanle) g_b_helpPanle->openWnd(t);
        });
    }
    if (view->isDisposed() || getWnd(wndId) != obj) return obj;  // closed by its own initWnd
    view->setVisible(true);
    showBomBtn2(wndId);
    showHeadItem(wndId);
    // initWnd() runs once per object, openWnd() at each showing, here and in the branch for live
    // windows.
    obj->openWnd(args);
    return obj;
}

// Gives the same handler to the close button inside closeItem, to the view's own closeBtn and to
// closeBg. The handler holds the window weakly, so a button does not keep a closed window alive.
void WndMgr::bindCloseButtons(const WndObjPtr& obj) {
    std::weak_ptr<WndObj> weak = obj;
    auto onClose = [weak](const WidgetPtr&, const Value&) {
        // Locking keeps the window, and with it the close callback being run, alive until the call
        // returns. The sound is played after it and does not depend on the window.
        if (auto self = weak.lock(); self && self->close) self->close();
        if (g_gameMusic) g_gameMusic->playEffect(kCloseSound);
    };
    const ComPtr& view = obj->rootLayout;
    if (auto item = childCom(view, "closeItem"))
        if (auto btn = item->getChild("closeBtn")) g_SetBtnOne(item, "closeBtn", 1, onClose, btn);
    g_SetBtnOne(view, "closeBtn", 1, onClose);
    if (auto bg = view->getChild("closeBg")) g_SetBtnOne(view, "closeBg", 1, onClose, bg);
}

void WndMgr::closeObject(const std::string& wndId) {
    if (g_panleMgr) g_panleMgr->closeWndPanle();
    popWnd(wndId);
    // openWnd() may have hidden the main window below, so the new top is made visible. With
    // MainScene hidden under b_shop, closing b_shop brings MainScene back.
    if (auto top = getTopWndID())
        if (auto obj = getWnd(*top); obj && obj->rootLayout) obj->rootLayout->setVisible(true);
    if (g_panleMgr) g_panleMgr->ShowChangeWndPanle();
}

// Without an id the window on top is meant. Only a window with a live object is closed.
void WndMgr::closeWnd(const std::optional<std::string>& wndId) {
    std::optional<std::string> id = wndId ? wndId : getTopWndID();
    // The last window stays, or no screen would be left. The test looks at the stack alone, so
    // with one entry nothing is closed, whichever id was given.
    if (tbOpenWnd_.size() == 1) {
        cclog("closeWnd error");
        return;
    }
    if (!id) return;
    // Held until the end of the function: the timers below are listed under the object's address,
    // which must not be freed and taken by another object before they are released.
    WndObjPtr obj = getWnd(*id);
    if (!obj) return;
    if (obj->close) obj->close();
    if (g_Timer) g_Timer->releasePanelAllTime(obj.get());
}

void WndMgr::bindResTips(const ComPtr& view, const std::string& wndId) {
    // A window can close itself during its opening; its view is then disposed and gets no
    // handlers.
    if (!view || view->isDisposed()) return;
    auto& hooks = shellHooks();
    if (auto tip = view->getChild("resTip1")) {
        hooks.setItemCallback(g_resCfgId.coin, Value(wndId), 1, tip);
        if (auto btn = tip->asCom() ? tip->asCom()->getChild("btn") : nullptr)
            g_SetBtnOne(
                tip->asCom(), "btn", 1,
                [](const WidgetPtr&, const Value&) {
                    if (g_WndMgr) g_WndMgr->showWnd("b_shop");
                },
                btn);
    }
    if (auto tip = view->getChild("resTip2")) {
        hooks.setItemCallback(g_resCfgId.diamond, Value(wndId), 1, tip);
        if (auto btn = tip->asCom() ? tip->asCom()->getChild("btn") : nullptr)
            g_SetBtnOne(
                tip->asCom(), "btn", 2,
                [](const WidgetPtr&, const Value&) {
                    // The platform is asked at the click: on Android the button is there but opens
                    // nothing.
                    if (g_WndMgr && !g_Cfg.isAndroid()) g_WndMgr->showWnd("b_zsPanle");
                },
                btn);
    }
    if (auto tip = view->getChild("resTip3"))
        hooks.setItemCallback(g_resCfgId.shuijin, Value(wndId), 1, tip);
}

// Called with a running count; only the counts in preload_ open a window, so 20 opens B_petSence
// where that table is filled, while other counts just hide the bars.
void WndMgr::startGameReloadWnd(int count) {
    auto it = preload_.find(count);
    if (it != preload_.end()) {
        // Set only around this openWnd(), which reads it to leave the tutorial untold.
        preloading_ = true;
        auto view = openWnd(it->second);
        preloading_ = false;
        if (view) view->setVisible(false);
    }
    // Opening a window whose row asks for a bar, such as B_playerSence with showBtn, has just made
    // that bar visible, so both are hidden again.
    if (mainBtn) mainBtn->setVisible(false);
    if (headPanle) headPanle->setVisible(false);
}

// ---------------------------------------------------------------------------------------
// The bars

void WndMgr::initBomBtn2() {
    // The package has to be loaded before the bar can be created from it.
    pf::ui::PackageRegistry::instance().addPackage("d_node");
    auto built = pf::ui::UIRoot::createObject("d_node", "bottomBtnPanle");
    mainBtn = built ? built->asCom() : nullptr;
    if (!mainBtn) {
        cclog("initBomBtn2: no bottomBtnPanle");
        return;
    }
    mainBtn->setName("bottomBtnPanle");
    mainBtn->setPosition(0, 1288);
    mainBtn->setData(Value("mainBomBtn"));
    // The tags 1 to 5 are the keys of kBtnWnd, and the children must be named btn1 to btn5 to
    // match.
    for (int i = 1; i <= 5; ++i) {
        g_SetBtnOne(mainBtn, "btn" + std::to_string(i), i,
                    [](const WidgetPtr& btn, const Value& tag) {
                        if (!g_WndMgr) return;
                        const int index = static_cast<int>(tag.asInt());
                        g_WndMgr->touchMainBtn2(btn, index);
                        if (auto com = btn->asCom())
                            if (auto t = com->getTransition("t0")) t->play();
                        // Controller pages count from 0 and tags from 1: button 3 selects page 2.
                        if (g_WndMgr->mainBtn)
                            if (auto c = g_WndMgr->mainBtn->getController("c1"))
                                c->setSelectedIndex(index - 1);
                    });
    }
    // Page 2 belongs to button 3, which opens MainScene, so the bar starts on the main screen.
    if (auto c = mainBtn->getController("c1")) c->setSelectedIndex(2);
}

void WndMgr::touchMainBtn2(std::shared_ptr<Widget> button, int index) {
    // Lets code switch tabs by number alone, without a button at hand.
    if (!button && mainBtn) button = mainBtn->getChild("btn" + std::to_string(index));
    // connectItem is shown over the current screen first. When the map then opens, openWnd() takes
    // connectItem off the stack again, as it lies on top.
    if (index == 2) showWnd("connectItem");
    auto wnd = kBtnWnd.find(index);
    if (wnd != kBtnWnd.end()) openWnd(wnd->second);
    // curBomBtn is held weakly; if the earlier button is gone there is nothing to reset.
    if (auto cur = curBomBtn.lock())
        if (auto com = cur->asCom())
            if (auto c = com->getController("c1")) c->setSelectedIndex(0);
    curBomBtn = button;
    curBomBtnTag = index;
    if (button)
        if (auto com = button->asCom())
            if (auto c = com->getController("c1")) c->setSelectedIndex(0);
    if (mainBtn)
        if (auto c = mainBtn->getController("c1")) c->setSelectedIndex(index - 1);
}

void WndMgr::showBomBtn2(const std::string& wndId) {
    const WndRow* r = getTbWndMsg(wndId);
    // A window without showBtn leaves the bar as it is; it is not hidden here.
    if (!r || !r->showBtn) return;
    // Built on first need. If that fails, mainBtn stays null and the next window that wants the
    // bar tries again.
    if (!mainBtn) initBomBtn2();
    auto root = uiRoot();
    if (!mainBtn || !root) return;
    mainBtn->setVisible(true);
    root->addChild(mainBtn);
}

void WndMgr::showMainBtn() {
    if (mainBtn) mainBtn->setVisible(true);
}

void WndMgr::hitMainBtn() {
    if (mainBtn) mainBtn->setVisible(false);
}

// The lock item carries a window id as its data. For b_shop, which opens at 12, level 11 shows the
// lock with its text and page 0 and gives false; level 12 hides it, selects page 1 and gives true;
// level 13 does the same but gives false. True thus means that the level equals the limit exactly.
bool WndMgr::showClockItemBtn(const std::shared_ptr<Widget>& lockItem,
                              const std::shared_ptr<pf::ui::Controller>& controller, int) {
    if (!lockItem) return false;
    const WndRow* r =
        lockItem->data().isString() ? getTbWndMsg(lockItem->data().asString()) : nullptr;
    // Data that is no string, an unknown id or a row without a level means nothing is locked: the
    // item is hidden and the controller keeps its page.
    if (!r || !r->openLev) {
        lockItem->setVisible(false);
        return false;
    }
    const int lev = *r->openLev;
    lockItem->setText(std::to_string(lev) + "级开启");
    if (controller) controller->setSelectedIndex(0);
    const int64_t roleLev = shellHooks().getRoleLev().first;
    if (roleLev >= lev) {
        lockItem->setVisible(false);
        if (controller) controller->setSelectedIndex(1);
        return roleLev == lev;
    }
    return false;
}

void WndMgr::initHeadItem() {
    pf::ui::PackageRegistry::instance().addPackage("d_node");
    auto built = pf::ui::UIRoot::createObject("d_node", "ComponentTopItem");
    headPanle = built ? built->asCom() : nullptr;
    if (!headPanle) {
        cclog("initHeadItem: no ComponentTopItem");
        return;
    }
    headPanle->setName("ComponentTopItem");
    headPanle->setPosition(0, 1);
    headPanle->setData(Value("headPanle"));
    auto& hooks = shellHooks();
    // The handlers are bound once, here, because the same head bar is reused for every window that
    // shows it.
    if (auto tip = childCom(headPanle, "resTip1")) {
        hooks.setItemCallback(g_resCfgId.coin, Value(0), 1, tip);
        g_SetBtnOne(tip, "btn", 1, [](const WidgetPtr&, const Value&) {
            if (g_WndMgr) g_WndMgr->showWnd("b_shop");
        });
    }
    if (auto tip = childCom(headPanle, "resTip2")) {
        hooks.setItemCallback(g_resCfgId.diamond, Value(0), 1, tip);
        g_SetBtnOne(tip, "btn", 1, [](const WidgetPtr&, const Value&) {
            if (g_WndMgr) g_WndMgr->showWnd("b_zsPanle");
        });
    }
    if (auto t = headPanle->getChild("textName")) t->setText(textOf(g_GameDataMgr.nickname));
    if (auto t = headPanle->getChild("playerID")) t->setText("ID:" + textOf(g_GameDataMgr.userid));
    auto headItem = childCom(headPanle, "headItem");
    if (headItem)
        if (auto lev = headItem->getChild("textLev"))
            hooks.setItemCallback(g_resCfgId.vaLev, Value(0), 1, lev);
    // Filled at once, since the callback registered next serves later refreshes only.
    showHeadItemExp();
    hooks.setBaseCallback(g_resCfgId.nExp, [] {
        if (g_WndMgr) g_WndMgr->showHeadItemExp();
    });
    if (headItem) {
        g_SetBtnOne(headPanle, "headItem", 1, [](const WidgetPtr&, const Value&) {
            // openWnd() puts this screen in place of the current one, while the two tips above lay
            // theirs over it with showWnd().
            if (g_WndMgr) g_WndMgr->openWnd("b_headSence");
        });
        setHeadItemIcon(headItem);
    }
}

void WndMgr::showHeadItem(const std::string& wndId) {
    const WndRow* r = getTbWndMsg(wndId);
    // As with the tab bar, a row without the flag leaves the head bar unchanged, and a failed
    // build is tried again next time.
    if (!r || !r->headPanle) return;
    if (!headPanle) initHeadItem();
    auto root = uiRoot();
    if (!headPanle || !root) return;
    headPanle->setVisible(true);
    root->addChild(headPanle);
}

void WndMgr::showHeadItemExp() {
    // The experience callback may come when there is no head bar; there is nothing to refresh
    // then.
    if (!headPanle) return;
    auto& hooks = shellHooks();
    const auto [lev, aboveCap] = hooks.getRoleLev();
    const Value exp = hooks.getResOfID(g_resCfgId.nExp);
    // The amount of experience to reach is taken from the row of the current level, so it changes
    // with the level.
    const Value need = getCfgMsg("roleLev_D", lev)["getExp"];
    if (auto bar = std::dynamic_pointer_cast<pf::ui::ProgressBar>(headPanle->getChild("barExp"))) {
        bar->setMax(need.asNumber());
        // Above the cap the bar is drawn full whatever the experience: with 50 of 200 it stands at
        // 50, above the cap at 200.
        bar->setValue(aboveCap ? need.asNumber() : exp.asNumber());
    }
    if (auto t = headPanle->getChild("barExpText"))
        t->setText("经验值：" + unitText(exp.isNil() ? Value(0) : exp) + "/" +
                   unitText(need.isNil() ? Value(0) : need));
    if (auto item = childCom(headPanle, "headItem"))
        if (auto t = item->getChild("textLev")) t->setText(std::to_string(lev));
    // Page 1 marks a level that has reached the maximum or gone past it.
    if (auto c = headPanle->getController("c1"))
        c->setSelectedIndex(hooks.getMaxRoleLev() <= lev ? 1 : 0);
}

void WndMgr::setHeadItemIcon(std::shared_ptr<Component> headItem) {
    // A caller may pass any component built like the head item; without one, the item in the head
    // bar is filled, if there is a bar.
    if (!headItem) headItem = childCom(headPanle, "headItem");
    if (!headItem) return;
    auto& hooks = shellHooks();
    // A stored value that is absent or no number gives the default, so the lookups below always
    // have an id.
    auto otherOr = [&hooks](const char* key, int64_t def) {
        const Value v = hooks.getOther(key);
        return v.isNumber() ? v.asInt() : def;
    };
    const int64_t headID = otherOr("headID", 1001);
    const int64_t kuangID = otherOr("headKuangID", 2004);
    const int64_t sp = otherOr("headSP", 0);
    if (auto spIcon = headItem->getChild("spIcon")) {
        // An id of 0, the default, is not looked up. Both that and an id without a row leave spRow
        // without a table, and the icon is hidden.
        const Value spRow = sp > 0 ? getCfgMsg("headKuang_D", sp) : Value();
        if (spRow.isTable()) {
            spIcon->setIcon(hooks.getHeadIcon(spRow["icon"].toString()));
            // Position and size come from the row as well, so they are set again with each change
            // of the icon.
            spIcon->setPosition(spRow["posX"].asNumber(), spRow["posY"].asNumber());
            spIcon->setSize(spRow["sizeW"].asNumber(), spRow["sizeH"].asNumber());
            spIcon->setVisible(true);
        } else {
            spIcon->setVisible(false);
        }
    }
    // kuangID and headID are both rows of the one table headKuang_D, as sp is above, so their ids
    // must not collide.
    if (auto k = headItem->getChild("btnHeadKuang"))
        k->setIcon(hooks.getHeadIcon(getCfgMsg("headKuang_D", kuangID)["icon"].toString()));
    if (auto icon = headItem->getChild("icon"))
        icon->setIcon(hooks.getHeadIcon(getCfgMsg("headKuang_D", headID)["icon"].toString()));
    if (auto t = headItem->getChild("textName")) t->setText(textOf(g_GameDataMgr.nickname));
    if (auto t = headItem->getChild("textLev"))
        t->setText(std::to_string(hooks.getRoleLev().first));
}

// Each load builds a new manager, unlike the timers, which survive one. The pointer already names
// the new manager when the old one is destroyed with its windows.
PF_REGISTER_MODULE("app.common.WndMgr", [] { g_WndMgr = std::make_unique<WndMgr>(); });

// The window manager g_WndMgr: the window table wndMsg, the stack of full-screen windows
// opened by id, their screen objects, and the bottom tab bar and the head bar.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
class Component;
class Controller;
}  // namespace pf::ui

// One row of the window table.
struct WndRow {
    std::string path;       // package added before the view is built
    std::string package;    // package the view is created from
    std::string component;  // component of the view
    std::string module;     // screen module under app/views ("b_shop", "panle/connectItem")
    bool showBtn = false;
    bool headPanle = false;
    bool isGuide = false;
    std::optional<int> openLev;
};

// The 56 rows in table order.
const std::vector<std::pair<std::string, WndRow>>& wndMsg();
// Rows a test tree adds after the fixed ones (a host window for the side panels); the
// program adds none.
std::vector<std::pair<std::string, WndRow>>& wndMsgExtra();
// "app.views." plus the row's module with "/" as ".": the name a screen class registers under.
std::string wndModuleName(const WndRow& row);

// A screen object. The manager fills the fields; the hooks are optional.
class WndObj {
  public:
    virtual ~WndObj() = default;
    // Once per screen object, right after its view is built.
    virtual void initWnd() {}
    // At every open or show, with the caller's arguments.
    virtual void openWnd(const std::vector<Value>& args) { (void)args; }
    // When the window closes itself through `close`.
    virtual void closeWnd() {}

    std::string wndId;
    std::shared_ptr<pf::ui::Component> rootLayout;
    double basePos = 0;
    double height = 0;
    // Closes this window (hook, sub-panel, cut, reveal).
    std::function<void()> close;
};
using WndObjPtr = std::shared_ptr<WndObj>;
using WndFactory = std::function<WndObjPtr()>;

// Screen classes by module name ("app.views.b_shop"): each build of a window calls the
// factory for a fresh object. Registering again replaces the factory. A screen registers
// through its feature entry (app/init/Feature.h), from the loader of its module; the
// manager runs that loader when it needs a class not registered yet.
void registerWndClass(const std::string& moduleName, WndFactory factory);
void unregisterWndClass(const std::string& moduleName);
// Forgets every screen class (the reset of the game's globals).
void clearWndClasses();
bool hasWndClass(const std::string& moduleName);
// Runs the module of the name when its class is missing; whether the class is there then.
bool loadWndClass(const std::string& moduleName);

// Tab numbers of the bottom bar.
inline constexpr int touchMainBtn_Role = 1;
inline constexpr int touchMainBtn_FbBat = 2;
inline constexpr int touchMainBtn_MainScene = 3;
inline constexpr int touchMainBtn_Bag = 5;

class WndMgr {
  public:
    WndMgr();
    // Ends every window first, while the manager is whole, as one being torn down (see
    // tearingDown).
    ~WndMgr();
    WndMgr(const WndMgr&) = delete;
    WndMgr& operator=(const WndMgr&) = delete;

    // Whether a window manager is being destroyed. A window ending then ends with the whole
    // screen layer (the program's end, a reset): it must not reach back into the manager
    // nor run hooks on services that may be gone already.
    static bool tearingDown();
    // Ends every window object now, with the manager whole and not tearing down: a window's
    // end hooks run and find no window of their id held. The reset of the game's globals
    // calls it before it destroys the manager, while the services the hooks reach still stand.
    void releaseWindows();

    // --- windows ---
    std::shared_ptr<pf::ui::Component> openWnd(const std::string& wndId,
                                               const std::vector<Value>& args = {});
    void showWnd(const std::string& wndId, const std::vector<Value>& args = {});
    void closeWnd(const std::optional<std::string>& wndId = std::nullopt);
    void popWnd(const std::string& wndId);
    WndObjPtr createWnd(const std::string& wndId, const std::vector<Value>& args = {});
    WndObjPtr getWnd(const std::string& wndId) const;
    std::optional<std::string> getTopWndID() const;
    WndObjPtr getCurWnd() const;
    const WndRow* getTbWndMsg(const std::string& wndId) const;
    std::optional<std::string> getTbWndByUI(const std::string& componentName) const;
    pf::NodePtr getrootLayout() const;
    void startGameReloadWnd(int count);
    void createWndAll(int) {}
    void initUIPackageObj() {}

    const std::vector<std::string>& tbOpenWnd() const { return tbOpenWnd_; }
    bool isMainWnd(const std::string& wndId) const { return tbMianWndObj_.count(wndId) != 0; }

    // --- bars ---
    void initBomBtn2();
    void touchMainBtn2(std::shared_ptr<pf::ui::Widget> button, int index);
    void showBomBtn2(const std::string& wndId);
    void showMainBtn();
    void hitMainBtn();
    bool showClockItemBtn(const std::shared_ptr<pf::ui::Widget>& lockItem,
                          const std::shared_ptr<pf::ui::Controller>& controller, int index = 0);
    void initHeadItem();
    void showHeadItem(const std::string& wndId);
    void setHeadItemIcon(std::shared_ptr<pf::ui::Component> headItem = nullptr);
    void showHeadItemExp();

    std::shared_ptr<pf::ui::Component> mainBtn;
    std::shared_ptr<pf::ui::Component> headPanle;
    std::weak_ptr<pf::ui::Widget> curBomBtn;
    int curBomBtnTag = 0;

  private:
    void bindResTips(const std::shared_ptr<pf::ui::Component>& view, const std::string& wndId);
    void bindCloseButtons(const WndObjPtr& obj);
    void closeObject(const std::string& wndId);
    // Drops a window that is not a main window: view disposed, object forgotten.
    void dropView(const std::string& wndId);
    bool inStack(const std::string& wndId) const;

    std::vector<std::string> tbOpenWnd_;
    std::map<std::string, WndObjPtr> tbWndObj_;
    std::set<std::string> tbMianWndObj_;
    std::set<std::string> savePage_{"d_node"};
    std::map<int, std::string> preload_;
    // True while the start-up preload opens a window: the player has not opened it, so its
    // tutorial does not start.
    bool preloading_ = false;
};

extern std::unique_ptr<WndMgr> g_WndMgr;

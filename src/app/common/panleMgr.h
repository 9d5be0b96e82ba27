// The sub-panel manager g_panleMgr: at most one sub-panel shown inside the top window,
// remembered per host window and shown again when the host returns on top.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace pf::ui {
class Widget;
class Component;
}  // namespace pf::ui

struct PanleRow {
    std::string package;
    std::vector<std::string> wndId;  // host windows
    std::optional<std::string> parent;
    double x = 0, y = 0;
    std::optional<std::string> title;
};
// The panel table by panel id; a screen that brings a panel of its own adds its row here.
std::map<std::string, PanleRow>& panleMsg();

class PanleObj {
  public:
    virtual ~PanleObj() = default;
    virtual void openWnd(const std::vector<Value>& args) { (void)args; }
    virtual void closeWnd() {}
    std::shared_ptr<pf::ui::Component> parentLayout;
    std::shared_ptr<pf::ui::Component> rootLayout;
    std::function<void()> close;
};
using PanleObjPtr = std::shared_ptr<PanleObj>;
using PanleFactory = std::function<PanleObjPtr()>;

// Panel classes by module name ("app.views.wndPanle.LvUpPanle").
void registerPanleClass(const std::string& moduleName, PanleFactory factory);
void unregisterPanleClass(const std::string& moduleName);

class panleMgr {
  public:
    // Shows the panel in the top window with up to four arguments; its view, or nullptr.
    std::shared_ptr<pf::ui::Component> showWndPanle(const std::string& panelId,
                                                    std::vector<Value> args = {});
    void closeWndPanle(bool isHit = false,
                       const std::optional<std::string>& panelId = std::nullopt);
    void ShowChangeWndPanle();
    void saveChangeWndPanle(const std::string& panelId, std::vector<Value> args = {});
    void delChangeWndPanle();
    bool isCurwd(const std::string& panelId) const;
    PanleObjPtr getPannelwd(const std::string& panelId) const;
    void initComBtn(const std::shared_ptr<pf::ui::Component>& panel);

    const std::optional<std::string>& openPanel() const { return panleID_; }

  private:
    std::shared_ptr<pf::ui::Component> parentOf(const PanleRow& row) const;
    std::optional<std::string> panleID_;
    std::map<std::string, std::map<std::string, PanleObjPtr>> wndLuaMsg_;
    struct Saved {
        std::string panelId;
        std::vector<Value> args;
    };
    std::map<std::string, Saved> saveWndMsg_;
};

extern std::unique_ptr<panleMgr> g_panleMgr;

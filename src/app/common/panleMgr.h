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

class PanleObj : public std::enable_shared_from_this<PanleObj> {
  public:
    virtual ~PanleObj() = default;
    virtual void openWnd(const std::vector<Value>& args) { (void)args; }
    virtual void closeWnd() {}
    // What an answer of the panel's feature asks of the panel once it is stored: its
    // nType and the key of a changed record (nil when none).
    virtual void refresh(int64_t nType, const Value& key) { (void)nType, (void)key; }
    std::shared_ptr<pf::ui::Component> parentLayout;
    std::shared_ptr<pf::ui::Component> rootLayout;
    std::function<void()> close;
};
using PanleObjPtr = std::shared_ptr<PanleObj>;
using PanleFactory = std::function<PanleObjPtr()>;

// The fixed panel registry, by panel id: each panel module adds its factory under its id.
// A panel id that is not registered shows nothing; no module name is built from its text.
void registerPanleClass(const std::string& panelId, PanleFactory factory);
void unregisterPanleClass(const std::string& panelId);
bool isPanleRegistered(const std::string& panelId);
// A package name the manager may load: a plain file stem, no separator, no "..".
bool isPanlePackageName(const std::string& name);
// Adds a row (package "B_World", host "MainScene", at posx, posy) for every row of
// MainBtns_D whose itemName is a registered panel id; other names are skipped.
void initMainPanle();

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

// The shared services that the game's rules and answer handlers reach below the screens:
// the window manager's questions, tips, dialogs and the loading screen. Calls into screens
// and into other modules' services go through the typed ports of uiPorts.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/value/Value.h"

// Entries that replace the shared dialogs and tips (a module that draws them elsewhere, or
// a test that records them); empty entries use g_action, g_quedingItem and g_quedingItem2.
struct UiLink {
    // A floating tip (ts_hszz_antion of g_action) in a colour index.
    std::function<void(const std::string& text, int colour)> tip;
    // The equipment tip (ts_hszz_antionEqu of g_action): its text in a colour index.
    std::function<void(const std::string& text, int colour)> equTip;
    // The one-button confirm dialog (g_quedingItem) with "确定" and a confirm action.
    std::function<void(const std::string& text, std::function<void()> onConfirm)> confirmDialog;
    // The two-button dialog (g_quedingItem) with "确定" and "取消"; only "确定" runs the action.
    std::function<void(const std::string& text, std::function<void()> onConfirm)> askDialog;
    // The self-closing notice (g_quedingItem2).
    std::function<void(const std::string& text)> notice;
    // Creates and opens the loading screen, which replaces the running scene.
    std::function<void()> openLoadingScreen;
    // Whether the loading screen is on display.
    std::function<bool()> isLoadingScreenShown;
    // Plays a sound effect by music_D id (default: g_gameMusic).
    std::function<void(int soundId)> playEffect;
    // Name and quality of a configuration id; the default asks getAllMsg of
    // g_getNameConTrol, and before it is loaded reads `name` and `yanse` of the goods_D row.
    std::function<std::pair<std::string, int>(double cfgId)> itemNameQuality;
};

// The process-wide link; entries stay installed across reloads of the game's modules.
UiLink& uiLink();

// The calls the rules make, each safe when its entry is not installed. Windows are asked
// of g_WndMgr.
bool uiIsWndOpen(const std::string& wndId);
std::optional<std::string> uiTopWndId();
pf::NodePtr uiWndRootNode(const std::string& wndId);
// Colour index 2 when none is given.
void uiTip(const std::string& text, int colour = 2);
void uiEquTip(const std::string& text, int colour = 2);
void uiConfirmDialog(const std::string& text, std::function<void()> onConfirm);
void uiAskDialog(const std::string& text, std::function<void()> onConfirm);
void uiNotice(const std::string& text);
// False when no loading screen is installed (logged).
bool uiOpenLoadingScreen();
bool uiIsLoadingScreenShown();
void uiPlayEffect(int soundId);
std::pair<std::string, int> uiItemNameQuality(double cfgId);

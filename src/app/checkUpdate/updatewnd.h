// The loading and update screen ("app.checkUpdate.updatewnd"): fetches the server list, runs
// the resource update while showing its state, checks the downloaded files and hands its UI
// root to the login screen. Also the boot road's HTTP fetch HttpGet.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/update/UpdateManager.h"
#include "platform/value/Value.h"

namespace pf::ui {
class UIRoot;
class Component;
class Widget;
}  // namespace pf::ui

// GET with a 30-second time-out: func gets the body and true on status 200, nothing and
// false on another status, and is not called when the request fails or times out. The
// address may be logged, the body never.
using HttpGetCallback = std::function<void(const std::optional<std::string>& body, bool ok)>;
void HttpGet(const std::string& url, HttpGetCallback func);
// Drops every fetch under way; their callbacks never run (tests).
void HttpGetCancelAll();
// Fetches under way.
size_t HttpGetPending();

// The local integrity check against "filelist.json"; on failure the downloaded files are
// removed. True when it passes.
bool CheckLocalRes(bool bClear = false);

// The login screen's opening (UI root, whether the update downloaded anything). The login
// screen installs it; without one the hand-over logs and stops.
using LoginSceneOpener =
    std::function<void(const std::shared_ptr<pf::ui::UIRoot>& root, bool downloaded)>;
void setLoginSceneOpener(LoginSceneOpener opener);
// Without an opener the hand-over loads this module, with the UI root in
// g_GameDataMgr.rootObj and the download flag in g_bootDownloadSucc.
inline constexpr const char* kLoginSceneModule = "app.views.LoginScene";
extern bool g_bootDownloadSucc;

class updatewnd : public std::enable_shared_from_this<updatewnd> {
  public:
    ~updatewnd();
    void openWnd();
    void CheckVersion();
    void UpdateRes();
    void releaseAssetsMgr();
    void UpdateErrorDesc();
    void LoginScene();
    void getPackage_android();

    std::shared_ptr<pf::ui::UIRoot> rootObj;
    std::shared_ptr<pf::ui::Component> rootLayout;
    std::shared_ptr<pf::ui::Widget> Tips, updata, ProgressBar, text_version;
    int iType = -1;
    int iLastType = -1;
    Value szTips = Value(0);
    bool DonwloadSucc = false;
    std::unique_ptr<pf::UpdateManager> assetsManager;
    bool handedOver = false;

    // The driver's report: stored only; the display tick shows it.
    void onReport(int code, const Value& data);

  private:
    void tick();
};

// The screen opened last (every opening makes a new one).
extern std::shared_ptr<updatewnd> g_updatewnd;

// The Android package step's answer.
void g_androidPackageFunc(const std::string& ret, const Value& unused = Value());

// The login screen loadScene ("app.views.LoginScene"): loads the game's modules, shows the
// server choice, the agreement and the login buttons, turns each account type into the
// login record, and runs the handshake that fills the player's state and enters the hub.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/common/Signal.h"
#include "platform/value/Value.h"

namespace pf::ui {
class UIRoot;
class Component;
class Widget;
}  // namespace pf::ui

// Seconds between two login attempts that the guard lets pass.
inline constexpr int kLoginGuardSeconds = 5;
// Seconds the handshake waits for its time answer before it gives up with a notice.
inline constexpr double kHandshakeTimeout = 20;

class loadScene : public std::enable_shared_from_this<loadScene> {
  public:
    ~loadScene();

    // --- the screen ---
    // Called once by the loading screen with its UI root and whether it applied an update.
    void openWnd(const std::shared_ptr<pf::ui::UIRoot>& rootObj, bool downloaded);
    // The login buttons, agreement and after-update page, one second after opening.
    void setBtnVisible();
    // Windows: points the game server at the public or the test server ("svCheckSta").
    void setsvCheckBtn();

    // --- account types; each ends in one req_login or a call into the native layer ---
    void touchBtn(int index = 0);
    void VisitorLogin(const std::optional<std::string>& openId = std::nullopt,
                      const std::optional<std::string>& nickname = std::nullopt);
    void QQLogin(const std::string& token, const std::string& openId,
                 const std::optional<std::string>& nickname = std::nullopt,
                 const Value& sex = Value());
    void QQQuickLogin(const std::string& refreshToken);
    void BtnQQLogin();
    void WeChatLogin(const std::string& token, const std::string& openId);
    // A click on a login button: tag 1 the visitor (TapTap) button, 3 the QQ button.
    void touchLoginBtn(int tag);
    // True when an attempt may go out now (and records it); otherwise shows the wait tip.
    bool loginGuard();

    // --- the handshake ---
    void registerLoginGameServer();
    void onLoginAnswer(const Value& r);
    void LoginGameSendmsg();
    void loadGameData();
    void GameReloadWnd();
    void EnterMainSence1();
    void EnterMainSence2();
    void EnterMainSence();
    void doDev(const std::string& name, const std::string& idText);

    // Whether the handshake waits for its time answer.
    bool waitingForTime() const { return waitingTime_; }
    // Whether the game was entered from this screen.
    bool entered() const { return entered_; }

    std::shared_ptr<pf::ui::UIRoot> rootObj;
    std::shared_ptr<pf::ui::Component> rootLayout;
    std::shared_ptr<pf::ui::Widget> Tips;
    bool DonwloadSucc = false;
    // Device second of the last attempt the guard let pass.
    std::optional<int64_t> lastLoginTime;

  private:
    // The steps of openWnd, in order.
    void loadGameModules(const std::shared_ptr<pf::ui::UIRoot>& root);
    void publishLinks();
    bool buildView(const std::shared_ptr<pf::ui::UIRoot>& root);
    void bindLoginButtons();
    void showVersion();
    void startIntro();
    void bindServerCheck();

    std::shared_ptr<pf::ui::Widget> child(const std::string& name) const;
    void page(const std::string& controller, int index) const;
    void sendLogin(Value record);
    void watchTimeAnswers();
    void handshakeTimedOut();
    void stopHandshakeWait();
    std::shared_ptr<pf::ui::Component> idCardPanel() const;

    bool waitingTime_ = false;
    bool entered_ = false;
    std::optional<int> timeoutTimer_;
    int reloadCount_ = 0;
    Connection timeWatch_;
    // Callbacks handed to the timers, the connection and the native layer end with it.
    Lifetime life_;
};

// The open login screen (published twice, as the native callbacks know it).
extern std::shared_ptr<loadScene> instLoadScene;
extern std::shared_ptr<loadScene> g_loadScene;

// The native social-login layer's outcome of a QQ or WeChat authorisation.
bool WechatLogin(int iErrorType, const std::string& accessToken, const std::string& openId);

// Scripted runs: the login screen clicks its visitor button by itself once the buttons
// are set up (the client's headless "--auto-login" option turns this on).
void setLoginAutoLogin(bool on);
bool loginAutoLogin();

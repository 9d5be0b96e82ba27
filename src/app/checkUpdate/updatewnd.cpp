/*
 * Opens the loading scene, waits for the server list, runs the resource update and passes the UI
 * root on to the login screen once. The update driver's codes are stored by onReport, and the
 * scheduled tick turns them into texts or the next step, so state changes follow the tick and not
 * the driver's callback. CheckLocalRes runs before the update and again when it reports its end.
 * The update starts only after a list was received and read; until then the "updataOld" button is
 * the way forward. The handedOver flag closes the screen to later ticks, list answers and repeated
 * hand-overs.
 */
#include "app/checkUpdate/updatewnd.h"

#include <algorithm>
#include <cctype>

#include "app/checkUpdate/checkupdate.h"
#include "app/checkUpdate/fwqNode.h"
#include "app/common/cclog.h"
#include "app/common/g_scheduleTime.h"
#include "app/common/tableLiteral.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/common/vemo_GCCFunc_android.h"
#include "app/control/uiLink.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/data/Data.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/native/Native.h"
#include "platform/net/Http.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

// Keeps the open screen alive; the callbacks made in this class hold only weak pointers to it.
std::shared_ptr<updatewnd> g_updatewnd;
bool g_bootDownloadSucc = false;

namespace {

// Built at first use and shared by all fetches, which is why one cancelAll reaches every one of
// them.
pf::HttpClient& bootHttp() {
    static pf::HttpClient client(pf::director().io());
    return client;
}

LoginSceneOpener& loginOpener() {
    static LoginSceneOpener opener;
    return opener;
}

// Together these bound the polling: 100000 ticks at 0.1 apart cover 10000 in the scheduler's unit,
// after which reports are stored but no longer acted on.
constexpr double kTickInterval = 0.1;
constexpr int kTickCount = 100000;

}  // namespace

void HttpGet(const std::string& url, HttpGetCallback func) {
    cclog("HttpGet", url);
    auto& http = bootHttp();
    http.setTimeout(std::chrono::milliseconds(30000));
    http.get(url, [url, func = std::move(func)](const pf::HttpResponse& r) {
        if (!r.completed()) {
            // Always in the console: a refused certificate must not look like silence.
            pf::consoleLog("HttpGet " + url + " failed: " + r.error);
            return;
        }
        // An empty func is accepted; the answer is then dropped.
        if (!func) return;
        if (r.status == 200)
            func(r.body, true);
        else
            func(std::nullopt, false);
    });
}

void HttpGetCancelAll() { bootHttp().cancelAll(); }
size_t HttpGetPending() { return bootHttp().pending(); }

void setLoginSceneOpener(LoginSceneOpener opener) { loginOpener() = std::move(opener); }

namespace {

// md5 sums are hexadecimal texts: upper and lower case name the same sum.
bool sameMd5Text(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal takes its length from a alone. The casts are
    // needed since tolower is undefined for negative char values. "AB12" equals "ab12".
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// No list, or an empty one, passes: there is nothing to compare. Otherwise the first bad entry
// fails the whole set.
bool CheckLocalRes(bool) {
    const std::string w = pf::fileUtils().writablePath();
    const auto text = pf::readFile(w + "filelist.json");
    if (!text || text->empty()) return true;
    bool pass = true;
    auto parsed = pf::parseJson(*text);
    if (!parsed || !parsed.value->isTable()) {
        // A list that cannot be read cannot vouch for the files.
        pass = false;
    } else {
        // Each key is the expected md5 sum and its value the relative path of the file.
        for (const auto& [key, rel] : parsed.value->tbl()->entries()) {
            if (!rel.isString()) {
                pass = false;
                break;
            }
            const auto full = listedPathInside(rel.asString());
            if (!full) {
                // A list naming files outside the writable folder cannot vouch for them.
                cclog("CheckLocalRes: refused a path outside the writable folder");
                pass = false;
                break;
            }
            std::string md5;
            // The platform's own digest is tried first; md5File steps in when that call gives no
            // text. A file that cannot be read ends with an empty sum, which counts as a failure
            // below.
            if (auto r = pf::native().call("API_GetFileMd5", {Value(*full)}); r && r->isString())
                md5 = r->asString();
            else
                md5 = pf::md5File(*full).value_or("");
            if (md5.empty() || !sameMd5Text(md5, key.toString())) {
                pass = false;
                break;
            }
        }
    }
    // The branches above only clear the flag, so the removal happens once, after the walk over the
    // entries has ended.
    if (!pass) removeCacheFiles();
    return pass;
}

updatewnd::~updatewnd() {
    // The manager is told to stop before the unique_ptr destroys it.
    if (assetsManager) assetsManager->release();
}

void updatewnd::openWnd() {
    auto scene = pf::Scene::create();
    pf::director().replaceScene(scene);
    if (g_Cfg.isAndroid()) {
        g_LoadFile("app.common.vemo_GCCFunc_android");
        getPackage_android();
    }
    g_LoadFile("app.common.g_scheduleTime");
    pf::ui::PackageRegistry::instance().addPackage("a_loading");
    g_LoadFile("app.common.vemo_GCCFunc");
    g_sendSvTbMsg();

    // Seed: the seconds' digits reversed, first six characters.
    std::string digits = std::to_string(static_cast<int64_t>(pf::director().getDeviceTime()));
    // Reversing puts the fastest-changing digits first: 1700000123 becomes "3210000071" and seeds
    // 321000, while one second later the seed is 421000.
    std::reverse(digits.begin(), digits.end());
    pf::seed(static_cast<uint64_t>(std::stoull(digits.substr(0, 6))));

    rootObj = pf::ui::UIRoot::create(scene);
    scene->setUserObject(rootObj);
    auto obj = pf::ui::UIRoot::createObject("a_loading", "loadingSence");
    rootLayout = obj ? obj->asCom() : nullptr;
    // Without the layout the method ends here, so neither the tick nor the list fetch is started.
    if (!rootLayout) {
        printLine("loading screen: the UI package a_loading has no loadingSence");
        return;
    }
    rootLayout->setName("loadingSence");
    rootObj->addChild(rootLayout);

    Tips = rootLayout->getChild("Tips");
    if (Tips) Tips->setText("");
    updata = rootLayout->getChild("updata");
    if (updata) {
        updata->setVisible(true);
        // The address is read from the settings at the click, not when the screen opens.
        updata->setClick([] {
            const std::string url = g_Cfg.isAndroid() ? pf::settings().getString("appURLTapTap")
                                                      : pf::settings().getString("appURL");
            pf::director().openURL(url);
        });
    }
    if (auto q = rootLayout->getChild("queding"); q && q->asCom())
        if (auto b = q->asCom()->getChild("Button")) b->setClick([] { pf::director().end(); });
    // The handlers sit in widgets this object owns; a strong pointer in them would form a cycle
    // and keep the screen alive.
    std::weak_ptr<updatewnd> weak = weak_from_this();
    // Goes to the login screen at once, even while the list fetch or the update is still running.
    if (auto old = rootLayout->getChild("updataOld"))
        old->setClick([weak] {
            if (auto self = weak.lock()) self->LoginScene();
        });
    ProgressBar = rootLayout->getChild("procent_bar");
    text_version = rootLayout->getChild("text_version");
    for (const char* c : {"c7", "c5"})
        if (auto ctrl = rootLayout->getController(c)) ctrl->setSelectedIndex(0);
    if (auto team = rootLayout->getChild("btnTeam")) team->setVisible(false);

    if (g_scheduleTime)
        g_scheduleTime->scheduleByTimes(rootLayout, kTickInterval, kTickCount, [weak] {
            if (auto self = weak.lock()) self->tick();
        });

    pf::requireModule("app.checkUpdate.fwqNode");
    if (!fwqNode) return;
    fwqNode->sendSv([weak] {
        auto self = weak.lock();
        // The player may have left through "updataOld" during the fetch; without this test an
        // update would start behind the login screen.
        if (!self || self->handedOver) return;
        g_LoadFile("app.checkUpdate.checkupdate");
        self->CheckVersion();
    });
}

// The check comes first so that damaged downloads are removed before the update run begins. Its
// result is not needed, as the run follows either way.
void updatewnd::CheckVersion() {
    CheckLocalRes();
    UpdateRes();
}

void updatewnd::UpdateRes() {
    // An earlier manager goes first, so that two runs never report to the same screen.
    releaseAssetsMgr();
    std::weak_ptr<updatewnd> weak = weak_from_this();
    assetsManager = AssetsManagerDownload([weak](int code, const Value& data) {
        if (auto self = weak.lock()) self->onReport(code, data);
    });
}

void updatewnd::releaseAssetsMgr() {
    if (!assetsManager) return;
    // This is the manager's own release(). The one called on the unique_ptr below gives up
    // ownership without deleting, which leaves assetsManager null and makes a second call return
    // at once.
    assetsManager->release();
    // Released from inside one of its own handlers: destroyed on the next frame.
    std::shared_ptr<pf::UpdateManager> doomed(assetsManager.release());
    // The empty handler does no work; its capture keeps the manager alive until the director drops
    // the handler.
    pf::director().post([doomed] {});
}

// Only the latest report is kept: if 6 and 7 arrive between two ticks, the tick sees 7. Nil data
// is stored as 0; a number also moves the bar immediately.
void updatewnd::onReport(int code, const Value& data) {
    iType = code;
    szTips = data.isNil() ? Value(0) : data;
    if (data.isNumber())
        if (auto bar = ProgressBar ? ProgressBar->asProgress() : nullptr)
            bar->setValue(data.asNumber());
}

void updatewnd::tick() {
    if (handedOver) return;
    // Acts once per change of code, so a repeated UpdateOver does not run the file check again.
    // Progress is the exception, because its percent changes while the code stays the same.
    if (iType != iLastType) {
        iLastType = iType;
        UpdateErrorDesc();
    } else if (iType == tbCheckVersionUpdate::Progress) {
        UpdateErrorDesc();
    }
}

void updatewnd::UpdateErrorDesc() {
    auto tip = [this](const std::string& t) {
        if (Tips) Tips->setText(t);
    };
    namespace u = tbCheckVersionUpdate;
    switch (iType) {
        case u::CreateFileError:
            printRoad("client: the update stopped: a file could not be created");
            tip("创建文件失败，请重试...");
            break;
        case u::NetError:
            printRoad("client: the update stopped: the update server could not be reached");
            tip("网络异常，请重试...");
            break;
        case u::Progress:
            // A version in CurDownloadVer means a package is being handled; that also sets the
            // flag the login screen receives. Nil means the run is still comparing versions.
            if (g_Cfg.CurDownloadVer.isNil()) {
                tip("版本检测中...");
            } else {
                tip("【" + g_Cfg.CurDownloadVer.toString() + "】文件解压中...请不要关闭手机");
                DonwloadSucc = true;
            }
            if (szTips.isNumber())
                if (auto bar = ProgressBar ? ProgressBar->asProgress() : nullptr)
                    bar->setValue(szTips.asNumber());
            break;
        case u::CheckFileMd5:
            printRoad("client: the update stopped: the package failed its check");
            tip("文件校验失败...");
            break;
        case u::DonwloadSucc:
            if (text_version) text_version->setText(get_FullVersion());
            break;
        case u::UpdateOver:
            // Checks what was just downloaded. On failure the files are gone, the hand-over is
            // withheld and the tip stays, since the code no longer changes.
            if (!CheckLocalRes()) {
                printRoad("client: the update stopped: the local files failed their check");
                tip("文件完整性校验失败，请重试...");
            } else {
                // The run's end names the last package applied, nothing when none was due.
                printRoad(szTips.isTable() ? "client: update " + szTips.get("version").toString() +
                                                 " applied, version " + get_FullVersion()
                                           : "client: no update due, version " + get_FullVersion());
                tip("文件检测完成...");
                LoginScene();
            }
            break;
        case u::UpdateFullPackageError:
            printRoad("client: the update stopped: the full package could not be used");
            tip("文件检测发生异常，请重试...");
            break;
        case u::AppVersionLow: {
            printRoad("client: the update stopped: this program is older than the server asks");
            // The switch may be absent: GshenheTyep is then nil and "c2" shows page 1, as for
            // every value other than 2.
            const auto gx = g_getSwitch("gameTyepGX");
            GshenheTyep = gx ? Value(*gx) : Value();
            if (auto c2 = rootLayout ? rootLayout->getController("c2") : nullptr)
                c2->setSelectedIndex(gx && *gx == 2 ? 2 : 1);
            if (updata) updata->setVisible(true);
            tip(g_Cfg.isAndroid() ? "请到TapTap更新最新版本1" : "请到苹果商店更新最新版本1");
            break;
        }
        // GetVersion, Donwload and VersionError have no case, so the previous tip stays on screen.
        default:
            break;
    }
}

void updatewnd::LoginScene() {
    if (handedOver) return;
    // Set before anything else, so a button press and a tick cannot both hand over.
    handedOver = true;
    releaseAssetsMgr();
    if (rootLayout) {
        // The schedule is looked up by the layout's node, so it is stopped while the layout is
        // still at hand. Only the layout is removed; rootObj stays for the login screen to build
        // on.
        if (g_scheduleTime) g_scheduleTime->stopScheduleByTimes(rootLayout->node());
        rootLayout->removeFromParent();
    }
    // Both globals are filled before the login module may load, because that module can read them
    // while loading.
    g_GameDataMgr.rootObj = rootObj;
    g_bootDownloadSucc = DonwloadSucc;
    // The login screen's module installs the opener when it loads.
    if (!loginOpener() && pf::hasModule(kLoginSceneModule)) g_LoadFile(kLoginSceneModule);
    // Asked again, since loading the module may just have installed the opener.
    if (auto opener = loginOpener()) {
        opener(rootObj, DonwloadSucc);
        return;
    }
    printRoad("loading screen: no login screen is built; stopping at the hand-over");
}

void updatewnd::getPackage_android() {
    // The callback is registered before the request, so that an immediate answer finds it.
    API_Package_android_callback([](const std::string& ret) { g_androidPackageFunc(ret); });
    API_getPackage_android();
}

// The answer is a table text. If it cannot be read or has no "Package" field, G_PackageName keeps
// its value.
void g_androidPackageFunc(const std::string& ret, const Value&) {
    const Value t = g_readTableText(std::optional<std::string_view>(ret));
    if (!t.isTable()) return;
    const Value pkg = t.get("Package");
    if (!pkg.isNil()) G_PackageName = pkg.toString();
}

PF_REGISTER_MODULE(kLoadingScreenModule, [] {
    uiLink().openLoadingScreen = [] { g_LoadFile(kLoadingScreenModule); };
    uiLink().isLoadingScreenShown = [] {
        // Each pointer is tested before the scene comparison, as the screen may not exist yet or
        // may have been handed over. It counts as shown only while its own scene is the running
        // one.
        return g_updatewnd && !g_updatewnd->handedOver && g_updatewnd->rootObj &&
               g_updatewnd->rootObj->node() &&
               pf::director().getRunningScene().get() == g_updatewnd->rootObj->node()->getParent();
    };
    // A shared_ptr must own the screen before openWnd runs: weak_from_this would otherwise give an
    // empty pointer and the callbacks would do nothing.
    auto screen = std::make_shared<updatewnd>();
    g_updatewnd = screen;
    screen->openWnd();
});

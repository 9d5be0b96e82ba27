// Fuzz target: the server's answers through the response controller to the handlers, with
// the screens that read their state open. Every number a broken or hostile server can send
// must leave the handlers and screens without undefined behaviour.
//
// An input is two bytes choosing two screens (one opened before the answers, one after
// them; the battle screens among them), then up to kMaxAnswers answers, each
// one byte choosing the answer's type (kAnswers), two bytes of length (little-endian) and
// the record's bytes under the game's schema. Each answer is handed to the connection as a
// received frame (the type's message id and the bytes), so it is decoded and dispatched as
// on the wire. The game's globals are reset at the start of every run; the configuration
// tables and UI packages are read once and kept.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <memory>
#include <string>
#include <string_view>

#include "AnswersFormat.h"
#include "FuzzCheck.h"
#include "app/common/WndMgr.h"
#include "app/common/cfgMsg.h"
#include "app/common/g_global.h"
#include "app/control/uiLink.h"
#include "app/init/init.h"
#include "app/init/resetGame.h"
#include "app/msg/WebSocket.h"
#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

using namespace answersfuzz;

namespace {



std::string g_work;                // the run's writable folder
std::unique_ptr<cfgMsg> g_keptCfg;  // the configuration tables, read once

void prepareProcess() {
    static bool done = false;
    if (done) return;
    done = true;
    // Settings reach the disk at every change (with fsync): in memory where the system has it.
    std::string tmpl = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/fuzz_answers.XXXXXX"
                                                                 : "/tmp/fuzz_answers.XXXXXX";
    if (const char* d = mkdtemp(tmpl.data())) g_work = d;
    std::atexit([] {
        std::error_code ec;
        if (!g_work.empty()) std::filesystem::remove_all(g_work, ec);
    });
    auto& fu = pf::fileUtils();
    fu.setWritablePath(g_work + "/");
    fu.setSearchPaths({std::string(GAME_SOURCE_DIR) + "/res/", std::string(GAME_BINARY_DIR) + "/"});
    fu.purgeCachedEntries();
    pf::ui::PackageRegistry::instance().useSearchPaths();
}

// The game's modules afresh, as the login screen loads them; the tables read the first time.
void startGame() {
    pf::director().reset();
    if (g_cfgMsg) g_keptCfg = std::move(g_cfgMsg);
    resetGameGlobals();
    for (auto* s : {&pf::settings(), &pf::protectedSettings()})
        for (const auto& key : s->keys()) s->remove(key);
    g_Cfg.Platform = kTargetIphone;  // not the Windows profile: the game's log stays off
    uiLink().tip = [](const std::string&, int) {};
    uiLink().notice = [](const std::string&) {};
    WebSocketMgr::setTipHandler([](const std::string&) {});
    for (const auto& name : appInitList()) {
        if (name == kLoadAllDbStep) {
            if (g_keptCfg)
                g_cfgMsg = std::move(g_keptCfg);
            else if (g_cfgMsg)
                g_cfgMsg->loadAllDb();
            continue;
        }
        pf::loadModule(name);
    }
    // No server: requests stay queued, nothing connects.
    g_GameDataMgr.SvrIp.clear();
    g_GameDataMgr.loginSucc = true;
    g_GameDataMgr.rootObj = pf::ui::UIRoot::create(pf::director().getRunningScene());
}

void openScreen(uint8_t which) {
    if (!g_WndMgr) return;
    const char* id = kScreens[which % kScreenCount];
    if (!g_WndMgr->getTbWndMsg(id)) return;
    g_WndMgr->showWnd(id);
}

void deliver(size_t type, std::string_view bytes) {
    if (!WebSocket) return;
    const char* name = kAnswers[type % kAnswerCount];
    const auto id = WebSocket->tbProto2ID.find(name);
    if (id == WebSocket->tbProto2ID.end()) return;
    // Records that do not decode stop in the decoder (fuzz_record's ground), whose error
    // report takes a stack trace: not worth a run's time here.
    std::string error;
    if (!WebSocket->proto_parse->decode(name, bytes, &error)) return;
    WebSocket->onMessage(id->second + std::string(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    prepareProcess();
    startGame();
    FUZZ_CHECK(WebSocket && g_WndMgr && g_cfgMsg);
    openScreen(data[0]);
    size_t at = 2;
    for (size_t n = 0; n < kMaxAnswers && at + 3 <= size; ++n) {
        const size_t type = data[at];
        const size_t len = data[at + 1] | (static_cast<size_t>(data[at + 2]) << 8);
        at += 3;
        const size_t take = std::min(len, size - at);
        deliver(type, std::string_view(reinterpret_cast<const char*>(data) + at, take));
        at += take;
    }
    pf::director().step(0.05);
    openScreen(data[1]);
    pf::director().step(1.0);
    return 0;
}

// Fixture of the boot-road tests: a fresh writable folder, a served folder behind the
// development server on the frame loop's io_context, settings and program state reset.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/TestDir.h"
#include "support/FramePump.h"
#include "DevServer.h"
#include "app/checkUpdate/checkupdate.h"
#include "app/checkUpdate/fwqNode.h"
#include "app/checkUpdate/updatewnd.h"
#include "app/common/errorHook.h"
#include "app/common/vemo_GCCFunc.h"
#include "app/control/uiLink.h"
#include "app/init/resetGame.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "mkpackage/PackageMaker.h"
#include "platform/engine/Director.h"
#include "platform/engine/Log.h"
#include "platform/fs/FileUtils.h"
#include "platform/native/Native.h"
#include "platform/settings/Settings.h"
#include "platform/ui/UI.h"

// Gives each test its own folder with two halves: "w" is what the game writes and "srv" is what
// the development server serves. The server runs on the director's io_context, so requests are
// answered only while pump() steps frames. Tests put files under `srv`, open the code under test,
// pump until a condition holds and then look at `tips`, `handovers` and the files under
// `writable`.
class BootEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        root = tmp_.emplace("boot").path();
        std::filesystem::create_directories(root / "w");
        std::filesystem::create_directories(root / "srv");
        // Both paths end in a slash, as the tests append relative names to them directly.
        writable = (root / "w").string() + "/";
        srv = (root / "srv").string() + "/";
        pf::director().reset();
        resetGameGlobals();
        auto& fu = pf::fileUtils();
        fu.setWritablePath(writable);
        fu.setResourceRoot(GAME_SOURCE_DIR);
        fu.setSearchPaths({std::string(GAME_SOURCE_DIR) + "/res/"});
        fu.purgeCachedEntries();
        // Both stores are emptied before the addresses are written below; the other way round
        // would remove them again.
        for (auto* s : {&pf::settings(), &pf::protectedSettings()})
            for (const auto& key : s->keys()) s->remove(key);
        pf::native().reset();
        fwqNode = std::make_unique<FwqNode>();
        tips.clear();
        // Tips are recorded in order instead of shown, and the next hook merely counts hand-overs.
        // Both hooks capture this fixture.
        uiLink().tip = [this](const std::string& t, int) { tips.push_back(t); };
        handovers = 0;
        setLoginSceneOpener([this](const std::shared_ptr<pf::ui::UIRoot>&, bool) { ++handovers; });
        devserver::DevServerConfig config;
        config.root = srv;
        server = std::make_unique<devserver::DevServer>(pf::director().io(), config);
        // The config names no port, so the actual one is asked of the running server.
        address = "127.0.0.1:" + std::to_string(server->port());
        pf::settings().setString("listSvrIp", address);
        pf::settings().setString("publicSvrIp", address);
        g_LoadFile("app.common.g_scheduleTime");
    }

    void TearDown() override {
        HttpGetCancelAll();
        resetGameGlobals();
        server->stop();
        // The condition is never true, so this just runs ten steps. The server is stopped by then
        // but not yet destroyed, which lets work left on the shared loop finish while its object
        // still exists.
        pump([] { return false; }, 10);
        server.reset();
        pf::native().reset();
        pf::director().reset();
        // Last, because the folder is what the server served and the game wrote to.
        tmp_.reset();
    }

    // Steps frames until `done` holds and tells whether it did. With a condition that is never
    // true it simply lets frames pass.
    bool pump(const std::function<bool()>& done, int maxSteps = 4000) {
        return testsupport::pumpFrames(done, maxSteps);
    }

    static void writeText(const std::string& path, const std::string& text) {
        // Missing folders are made first, since a stream does not create them. The temporary
        // stream closes at the end of the next statement, so the file can be read at once.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file and an empty one both read as "", so a test that must tell them apart checks
    // for existence as well.
    static std::string readText(const std::string& path) { return pf::readFile(path).value_or(""); }

    // A signed package of the given files (relative path, contents) published under the
    // update root; returns its file name.
    std::string publish(const std::vector<std::pair<std::string, std::string>>& files,
                        const std::string& dir = "UpdatePackage/") {
        // A new source folder for each package ("pkgsrc1", "pkgsrc2"), so that a second package
        // does not pick up files of the first.
        const auto folder = root / ("pkgsrc" + std::to_string(++packages));
        for (const auto& [rel, data] : files) writeText((folder / rel).string(), data);
        auto name = mkpackage::makePackage(folder.string(), srv + dir,
                                           GAME_SOURCE_DIR "/res/keys/update_test_priv.pem");
        // Does not end the test: a failed build is recorded and the name returned is empty.
        EXPECT_TRUE(name);
        return name.value_or("");
    }

    // The served list of one server, id 0, at the development server.
    void serveServerList() {
        writeText(srv + "serverlist.lua",
                  "return {[0] = {status = 1, ip = '" + address +
                      "', name = '一服', bNew = 1, index = 1, cCreate = 0}}");
    }

    std::optional<testsupport::TestDir> tmp_;
    std::filesystem::path root;
    std::string writable, srv, address;
    std::unique_ptr<devserver::DevServer> server;
    std::vector<std::string> tips;
    // Set to 0 in SetUp() and raised by the login scene hook; tests also compare it with 1 to
    // catch a second hand-over.
    int handovers = 0;
    int packages = 0;
};

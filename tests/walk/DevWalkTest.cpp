// The development walk (`client --headless --dev --walk`) as `./dev.sh run` starts it: the
// built client program against the development server with the sample site and the new
// sample account, here on an ephemeral port, on each platform profile. The walk skips the
// tutorial, opens the world map by the bottom bar, enters map 1, picks a tower buff and
// fights the first lord, every step a tap through hit testing; the program exits 0 when it
// got to the end and 1 when a tap was not taken (the console names the widget that took it).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DevServer.h"
#include "GameEndpoint.h"
#include "platform/fs/FileUtils.h"
#include "platform/settings/Settings.h"
#include "support/TestDir.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string keys(const char* file) { return std::string(GAME_SOURCE_DIR) + "/res/keys/" + file; }

// The sample site in a temp folder, served over TLS on an ephemeral port, its server lists
// pointing at that port.
struct SampleSite {
    explicit SampleSite(const fs::path& dir) {
        fs::copy(fs::path(GAME_SOURCE_DIR) / "tools/devserver/sample", dir / "site", fs::copy_options::recursive);
        endpoint = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) + "/res/protocol");
        std::string err;
        if (!endpoint->loadScenarioFile((dir / "site/scenario.json").string(), &err)) throw std::runtime_error(err);
        devserver::DevServerConfig config;
        config.root = (dir / "site").string();
        config.wsFactory = endpoint->factory();
        config.tlsCertFile = keys("dev_tls_server.pem");
        config.tlsKeyFile = keys("dev_tls_server_key.pem");
        server = std::make_unique<devserver::DevServerThread>(config);
        address = "https://127.0.0.1:" + std::to_string(server->port());
        for (const char* f : {"serverlist.lua", "serverlistAndroid.lua"}) {
            std::string text = readText(dir / "site" / f);
            const std::string fixed = "https://127.0.0.1:8096";
            for (size_t at = text.find(fixed); at != std::string::npos; at = text.find(fixed, at))
                text.replace(at, fixed.size(), address), at += address.size();
            std::ofstream(dir / "site" / f, std::ios::binary) << text;
        }
    }
    std::shared_ptr<devserver::GameEndpoint> endpoint;
    std::unique_ptr<devserver::DevServerThread> server;
    std::string address;
};

struct ClientRun {
    int exitCode = -1;  // -1: killed at the limit
    std::string console;
};

// Starts the client program in `cwd` with `args`, its console into a file; waits for its
// end, at most `limit` (then it is killed).
ClientRun runClient(const fs::path& cwd, const std::vector<std::string>& args, const fs::path& consoleFile,
              std::chrono::seconds limit) {
    std::vector<std::string> argv = {CLIENT_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(cwd.c_str()) != 0) _exit(126);
        FILE* out = std::fopen(consoleFile.c_str(), "w");
        if (!out) _exit(126);
        dup2(fileno(out), 1);
        dup2(fileno(out), 2);
        setenv("SSL_CERT_FILE", keys("dev_tls_ca.pem").c_str(), 1);
        // No display: the run is headless whatever the machine has.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> cargs;
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        execv(cargs[0], cargs.data());
        _exit(127);
    }
    ClientRun run;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    run.console = readText(consoleFile);
    return run;
}

class DevWalk : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(DevWalk, GetsToItsEndByTapsOnTheProfile) {
    testsupport::TestDir tmp("devwalk");
    const fs::path dir = tmp.path();
    SampleSite site(dir);
    // The settings a player's client holds by then: the server list and update servers.
    const fs::path writable = dir / "data";
    fs::create_directories(writable);
    pf::fileUtils().setWritablePath(writable.string() + "/");
    auto& s = pf::settings();
    s.setString("listSvrIp", site.address);
    s.setString("publicSvrIp", site.address);
    s.setString("GtestServer", site.address);
    ASSERT_TRUE(s.flush());

    const ClientRun run = runClient(GAME_SOURCE_DIR,
                              {"--writable", writable.string(), "--dev", "--headless", "--platform", GetParam(), "--walk"},
                              dir / "console.txt", std::chrono::seconds(100));
    EXPECT_EQ(run.exitCode, 0) << run.console;
    EXPECT_NE(run.console.find("client: the walk got to its end"), std::string::npos) << run.console;
    EXPECT_EQ(run.console.find("not taken"), std::string::npos) << run.console;
    // The walk fought the first lord of map 1: the server had the fight's report.
    bool reported = false;
    for (const auto& m : site.endpoint->received("request_geFubenMsg"))
        if (m.record.get("nType").asNumber(0) == 3001) reported = true;
    EXPECT_TRUE(reported);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DevWalk, ::testing::Values("android", "windows", "ios"),
                         [](const auto& info) { return std::string(info.param); });

// Cold start: the CPU time of a client process from its start to the main hub, headless,
// against the development server's sample on loopback over TLS (the boot road of
// tests/integration/BootToHubTest.cpp). Each iteration runs a fresh process of this
// program in its client mode with an empty writable folder; the server runs in the
// benchmark's own process, so its work is not counted. The reference is a process of the
// same program that stops as soon as it starts.
#include <benchmark/benchmark.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "DevServer.h"
#include "GameEndpoint.h"
#include "app/common/WndMgr.h"
#include "app/views/LoginScene.h"
#include "config/Config.h"
#include "config/Startup.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Package.h"

namespace fs = std::filesystem;

namespace {

std::string g_self;  // this program's path, for the client processes

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string keys() { return std::string(GAME_SOURCE_DIR) + "/res/keys/"; }

// The process's CPU seconds so far and its page faults (pages first touched or mapped in),
// as the line a child prints for the benchmark.
void printUsage() {
    rusage ru{};
    ::getrusage(RUSAGE_SELF, &ru);
    auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    std::printf("%.9f %ld\n", sec(ru.ru_utime) + sec(ru.ru_stime), ru.ru_minflt + ru.ru_majflt);
    std::fflush(stdout);
}

// Client mode: boots against `address` with `writable` as the writable folder, steps
// frames until the hub is the top window and prints the process's CPU seconds so far.
int bootToHub(const std::string& address, const std::string& writable) {
    ::prctl(PR_SET_NAME, "boot-client");  // profiles tell the client from the server
    (void)address;                        // in the settings the benchmark wrote (writeSettings)
    auto& fu = pf::fileUtils();
    fu.setResourceRoot(GAME_SOURCE_DIR);
    fu.setWritablePath(writable + "/");
    setLoginAutoLogin(true);
    StartupOptions options;
    options.platform = kTargetWindows;
    options.extraFolders = {std::string(GAME_BINARY_DIR) + "/"};
    if (!runStartup(options)) return 3;
    // Frames as the headless client runs them (Director::run, paced by the animation
    // interval), until the hub is the top window or 20 s have passed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pf::director().getScheduler().scheduleUpdate([deadline](double) {
        if (g_WndMgr && g_WndMgr->getTopWndID() == std::optional<std::string>("MainScene")) {
            printUsage();
            std::_Exit(0);  // the figure is taken; the teardown is not part of a start
        }
        if (std::chrono::steady_clock::now() > deadline) pf::director().end();
    });
    pf::director().run();
    return 4;
}

// The settings a player's client has by then, written into the client's writable folder
// by the benchmark itself, so that the client's CPU time holds none of this set-up.
void writeSettings(const std::string& address, const fs::path& writable) {
    pf::fileUtils().setWritablePath(writable.string() + "/");
    auto& s = pf::settings();
    s.setString("listSvrIp", address);
    s.setString("publicSvrIp", address);
    s.setString("GtestServer", address);
    s.setInt("devUserId", 1001);
    s.setString("devDeviceToken", "dev-device");
}

struct ChildUsage {
    double cpuSeconds = 0;
    double pageFaults = 0;
};

// Runs this program with the given arguments; the usage it printed, or nothing.
std::optional<ChildUsage> runChild(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::close(fds[0]);
        ::close(fds[1]);
        // BENCH_BOOT_CLIENT_PREFIX runs each client under a tool (blank-separated words, e.g.
        // "valgrind --tool=callgrind"), for profiles of the client alone.
        static std::vector<std::string> prefix = [] {
            std::vector<std::string> words;
            std::istringstream in(std::getenv("BENCH_BOOT_CLIENT_PREFIX")
                                      ? std::getenv("BENCH_BOOT_CLIENT_PREFIX")
                                      : "");
            for (std::string w; in >> w;) words.push_back(w);
            return words;
        }();
        std::vector<char*> argv;
        for (auto& w : prefix) argv.push_back(w.data());
        argv.push_back(const_cast<char*>(g_self.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (prefix.empty())
            ::execv(g_self.c_str(), argv.data());
        else
            ::execvp(argv[0], argv.data());
        std::_Exit(127);
    }
    ::close(fds[1]);
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return std::nullopt;
    char* end = nullptr;
    ChildUsage usage;
    usage.cpuSeconds = std::strtod(out.c_str(), &end);
    usage.pageFaults = std::strtod(end, nullptr);
    return usage;
}

// The sample site served on an ephemeral port, with the server list pointing at it.
struct Site {
    fs::path dir;
    std::shared_ptr<devserver::GameEndpoint> endpoint;
    std::unique_ptr<devserver::DevServerThread> server;
    std::string address;

    Site() {
        dir = fs::temp_directory_path() / ("bench_boot_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(fs::path(GAME_SOURCE_DIR) / "tools/devserver/sample", dir / "site",
                 fs::copy_options::recursive);
        endpoint = devserver::GameEndpoint::fromProtocolDir(std::string(GAME_SOURCE_DIR) +
                                                            "/res/protocol");
        std::string err;
        if (!endpoint->loadScenarioFile((dir / "site/scenario.json").string(), &err))
            throw std::runtime_error(err);
        devserver::DevServerConfig config;
        config.root = (dir / "site").string();
        config.wsFactory = endpoint->factory();
        config.tlsCertFile = keys() + "dev_tls_server.pem";
        config.tlsKeyFile = keys() + "dev_tls_server_key.pem";
        server = std::make_unique<devserver::DevServerThread>(config);
        address = "https://127.0.0.1:" + std::to_string(server->port());
        for (const char* f : {"serverlist.lua", "serverlistAndroid.lua"}) {
            std::string text = readFile(dir / "site" / f);
            const std::string fixed = "https://127.0.0.1:8096";
            for (size_t at = text.find(fixed); at != std::string::npos; at = text.find(fixed, at))
                text.replace(at, fixed.size(), address), at += address.size();
            std::ofstream(dir / "site" / f, std::ios::binary) << text;
        }
        ::setenv("SSL_CERT_FILE", (keys() + "dev_tls_ca.pem").c_str(), 1);
    }
    ~Site() {
        server.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_ColdStartToHub(benchmark::State& state) {
    Site site;
    int run = 0;
    double faults = 0;
    for (auto _ : state) {
        const fs::path writable = site.dir / ("w" + std::to_string(run++));
        fs::create_directories(writable);
        writeSettings(site.address, writable);
        const auto usage = runChild({"--boot-to-hub", site.address, writable.string()});
        if (!usage) {
            state.SkipWithError("the client did not reach the hub");
            break;
        }
        state.SetIterationTime(usage->cpuSeconds);
        faults += usage->pageFaults;
        fs::remove_all(writable);
    }
    state.counters["pageFaults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartToHub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ProcessStartOnly(benchmark::State& state) {
    double faults = 0;
    for (auto _ : state) {
        const auto usage = runChild({"--start-only"});
        if (!usage) {
            state.SkipWithError("the process did not start");
            break;
        }
        state.SetIterationTime(usage->cpuSeconds);
        faults += usage->pageFaults;
    }
    state.counters["pageFaults"] = benchmark::Counter(faults, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ProcessStartOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The reading of every UI package of the sample (a share of the start), from texts in
// memory; the reference reads the same texts into nlohmann's ordered DOM alone, the
// library's own reader.
std::vector<std::pair<std::string, std::string>> uiTexts() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& e : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "res/ui"))
        if (e.path().extension() == ".json")
            out.emplace_back(e.path().string(), readFile(e.path()));
    return out;
}

void BM_ReadUiPackages(benchmark::State& state) {
    const auto texts = uiTexts();
    for (auto _ : state) {
        for (const auto& [file, text] : texts) {
            std::string err;
            auto p = pf::ui::parsePackage(text, file, err);
            if (!p) state.SkipWithError(err.c_str());
            benchmark::DoNotOptimize(p);
        }
    }
}
BENCHMARK(BM_ReadUiPackages)->Unit(benchmark::kMillisecond);

void BM_ReadUiPackagesLibraryDomOnly(benchmark::State& state) {
    const auto texts = uiTexts();
    for (auto _ : state) {
        for (const auto& [file, text] : texts) {
            auto j = nlohmann::ordered_json::parse(text);
            benchmark::DoNotOptimize(j);
        }
    }
}
BENCHMARK(BM_ReadUiPackagesLibraryDomOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    g_self = fs::canonical("/proc/self/exe").string();
    if (argc == 4 && std::strcmp(argv[1], "--boot-to-hub") == 0) return bootToHub(argv[2], argv[3]);
    if (argc == 2 && std::strcmp(argv[1], "--start-only") == 0) {
        printUsage();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Helpers of the network tests: running an io_context until something happened,
// temporary folders, a port that refuses connections, and the Node.js echo peer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "support/TestDir.h"

namespace nettest {

// Runs `io` until `done()` holds. The cap only keeps a broken build from
// hanging CI; no test depends on how long anything takes.
inline bool runUntil(boost::asio::io_context& io, const std::function<bool()>& done) {
    const auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    if (io.stopped()) io.restart();
    while (!done()) {
        if (std::chrono::steady_clock::now() > cap) return false;
        io.run_one_for(std::chrono::milliseconds(50));
        if (io.stopped()) io.restart();
    }
    return true;
}

// Runs whatever is ready now, without waiting.
inline void drain(boost::asio::io_context& io) {
    if (io.stopped()) io.restart();
    io.poll();
}

using TempDir = testsupport::TestDir;

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::optional<std::string> readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A loopback port with nobody listening: bound once to learn a free number, then
// released.
inline int refusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Bytes that are not valid UTF-8 anywhere: every byte value, lead bytes without
// continuations, and NULs.
inline std::string binaryBytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + 7) % 256);
    if (n > 2) {
        s[0] = static_cast<char>(0xC3);
        s[1] = static_cast<char>(0x28);
    }
    return s;
}

// A child process whose first line of output is read at its start. It gets a
// pipe as standard input, so it can notice when the test goes away; the
// destructor ends it (SIGTERM) and waits for it.
class Child {
  public:
    // Starts `argv` in `dir`; nothing when it cannot start or prints no line.
    static std::optional<Child> spawn(const std::vector<std::string>& argv, const std::string& dir,
                                      std::string& firstLine) {
        int in[2], out[2];
        if (::pipe(in) != 0) return std::nullopt;
        if (::pipe(out) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return std::nullopt;
        }
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[0]);
            ::close(in[1]);
            ::close(out[0]);
            ::close(out[1]);
            if (!dir.empty() && ::chdir(dir.c_str()) != 0) ::_exit(127);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        Child child;
        child.pid_ = pid;
        child.stdin_ = in[1];
        firstLine.clear();
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') firstLine.push_back(c);
        ::close(out[0]);
        return child;
    }

    Child(Child&& o) noexcept { swap(o); }
    Child& operator=(Child&& o) noexcept {
        swap(o);
        return *this;
    }
    ~Child() { stop(); }

    // Ends the process (SIGTERM) and returns its exit status, or -1.
    int stop() {
        if (stdin_ >= 0) ::close(stdin_);
        stdin_ = -1;
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Waits for the process to end by itself; returns its exit status, or -1.
    int wait() {
        if (pid_ <= 0) return -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    Child() = default;
    void swap(Child& o) {
        std::swap(pid_, o.pid_);
        std::swap(stdin_, o.stdin_);
    }
    pid_t pid_ = -1;
    int stdin_ = -1;
};

// The Node.js echo peer (tools/wspeer/echo.js), which exits when its standard
// input closes.
class NodePeer {
  public:
    // Nothing when node or the ws module is missing (the reason says which).
    static std::optional<NodePeer> start(std::string& whyNot) {
        const std::string dir = std::string(GAME_SOURCE_DIR) + "/tools/wspeer";
        if (!std::filesystem::exists(dir + "/node_modules/ws")) {
            whyNot = "the npm package ws is not installed in tools/wspeer";
            return std::nullopt;
        }
        if (std::system("node --version >/dev/null 2>&1") != 0) {
            whyNot = "node is not installed";
            return std::nullopt;
        }
        std::string line;
        auto child = Child::spawn({"node", "echo.js", "0"}, dir, line);
        if (!child || line.rfind("port ", 0) != 0) {
            whyNot = "the node peer did not start";
            return std::nullopt;
        }
        return NodePeer(std::move(*child), std::stoi(line.substr(5)));
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "ws://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    NodePeer(Child child, int port) : child_(std::move(child)), port_(port) {}
    Child child_;
    int port_ = 0;
};

}  // namespace nettest

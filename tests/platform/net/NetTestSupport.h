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

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("pfnet-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str(const std::string& name = {}) const {
        return name.empty() ? path_.string() : (path_ / name).string();
    }

private:
    std::filesystem::path path_;
};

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

// The Node.js echo peer (tools/wspeer/echo.js) as a child process. It exits
// when its standard input closes; the destructor also ends it and waits.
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
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) {
            whyNot = "pipe failed";
            return std::nullopt;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[0]);
            ::close(in[1]);
            ::close(out[0]);
            ::close(out[1]);
            if (::chdir(dir.c_str()) != 0) ::_exit(127);
            ::execlp("node", "node", "echo.js", "0", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        NodePeer peer;
        peer.pid_ = pid;
        peer.stdin_ = in[1];
        // First line: "port N".
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        ::close(out[0]);
        if (line.rfind("port ", 0) != 0) {
            whyNot = "the node peer did not start";
            return std::nullopt;
        }
        peer.port_ = std::stoi(line.substr(5));
        return peer;
    }

    NodePeer(NodePeer&& o) noexcept : pid_(o.pid_), stdin_(o.stdin_), port_(o.port_) {
        o.pid_ = -1;
        o.stdin_ = -1;
    }
    NodePeer& operator=(NodePeer&& o) noexcept {
        std::swap(pid_, o.pid_);
        std::swap(stdin_, o.stdin_);
        std::swap(port_, o.port_);
        return *this;
    }
    ~NodePeer() {
        if (stdin_ >= 0) ::close(stdin_);
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "ws://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    NodePeer() = default;
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

}  // namespace nettest

#include "app/common/network.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "config/Config.h"
#include "platform/engine/Director.h"
#include "platform/fs/FileUtils.h"
#include "platform/module/Module.h"

std::unique_ptr<network> g_network;

network::network(boost::asio::io_context& io) : http_(std::make_unique<pf::HttpClient>(io)) {}

network::~network() = default;

pf::HttpRequestId network::uploadFile(const std::string& url, pf::HttpFilePart file,
                                      std::vector<pf::HttpTextField> fields,
                                      std::function<void(int)> onDone) {
    std::vector<pf::HttpFilePart> files;
    files.push_back(std::move(file));
    return http_->postMultipart(url, std::move(files), std::move(fields),
                                [onDone = std::move(onDone)](const pf::HttpResponse& r) {
                                    if (onDone) onDone(r.completed() ? r.status : 0);
                                });
}

pf::HttpRequestId network::downloadFile(const std::string& url, const std::string& path,
                                        std::function<void(int)> onProgress,
                                        std::function<void(bool)> onDone) {
    return http_->download(
        url, path,
        [onProgress = std::move(onProgress)](int percent) {
            if (onProgress) onProgress(percent);
        },
        [onDone = std::move(onDone)](const pf::HttpResponse& r) {
            if (onDone) onDone(r.ok());
        });
}

namespace {

constexpr const char* kDownloadFolder = "clientdb/";
constexpr const char* kDefaultDownloadName = "gamelog.db";
constexpr const char* kUploadPath = "html/uploadfile/";
// The largest file the server's "clientdb/" folder may hand out.
constexpr std::uint64_t kMaxClientDbBytes = std::uint64_t{256} << 20;

// A file name the server may be asked for or told: letters, digits, ".", "_" and "-",
// none of which needs percent-encoding in a path.
bool isServerFileName(const std::string& name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

// The full path of `relative` below the writable folder: nothing absolute, no "..", and
// no link on its way (a link could lead the write or the read out of the folder).
std::optional<std::string> writableTarget(const std::string& relative) {
    const std::string base = pf::fileUtils().writablePath();
    if (base.empty()) return std::nullopt;
    const auto joined = pf::joinInside(base, relative);
    if (!joined) return std::nullopt;
    std::filesystem::path walk(base);
    for (const auto& part : std::filesystem::path(relative).lexically_normal()) {
        walk /= part;
        std::error_code ec;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(walk, ec))) return std::nullopt;
    }
    return joined;
}

void logTransfer(const char* what, const netTransferEvent& e) {
    if (e.name == "progress") return printLine(fmt::format("{} progress {}%", what, e.percent));
    if (e.name == "completed")
        return printLine(fmt::format("{} completed: status {}, length {}", what, e.status, e.length));
    printLine(fmt::format("{} {}: {}", what, e.name, e.error));
}

netTransferHandler orDefault(netTransferHandler handler, const char* what) {
    if (handler) return handler;
    return [what](const netTransferEvent& e) { logTransfer(what, e); };
}

std::optional<pf::HttpRequestId> refuse(const netTransferHandler& handler, std::string why) {
    handler(netTransferEvent{"failed", 0, 0, 0, std::move(why)});
    return std::nullopt;
}

netTransferEvent endEvent(const pf::HttpResponse& r, std::size_t length) {
    if (r.completed()) return netTransferEvent{"completed", 100, r.status, length, {}};
    return netTransferEvent{"failed", 0, 0, 0,
                            r.outcome == pf::HttpOutcome::TimedOut ? "timed out" : r.error};
}

}  // namespace

std::optional<pf::HttpRequestId> network::downloadFile(const std::string& serverName,
                                                       const std::string& localName,
                                                       netTransferHandler handler) {
    handler = orDefault(std::move(handler), "downloadFile");
    const std::string name = serverName.empty() ? kDefaultDownloadName : serverName;
    if (!isServerFileName(name)) return refuse(handler, "server file name refused");
    const auto target = writableTarget(localName);
    if (!target) return refuse(handler, "local file name refused");
    const std::string& root = g_GameDataMgr.rootSvrIp;
    if (root.empty()) return refuse(handler, "no server");
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(*target).parent_path(), ec);
    return http_->download(
        root + kDownloadFolder + name, *target,
        [handler](int percent) { handler(netTransferEvent{"progress", percent, 0, 0, {}}); },
        [handler, path = *target](const pf::HttpResponse& r) {
            // An answer other than 200 brought no file: a failure, whatever its status.
            if (r.completed() && !r.ok())
                return handler(netTransferEvent{"failed", 0, r.status, 0, "status " + std::to_string(r.status)});
            std::error_code sizeEc;
            const auto size = r.ok() ? std::filesystem::file_size(path, sizeEc) : 0;
            handler(endEvent(r, sizeEc ? 0 : static_cast<std::size_t>(size)));
        },
        kMaxClientDbBytes);
}

std::optional<pf::HttpRequestId> network::uploadDBFile(const std::string& localName,
                                                       const std::string& serverName,
                                                       const std::string& address,
                                                       netTransferHandler handler) {
    handler = orDefault(std::move(handler), "uploadDBFile");
    const std::string& root = g_GameDataMgr.rootSvrIp;
    if (root.empty()) return refuse(handler, "no server");
    const std::string endpoint = root + kUploadPath;
    if (!address.empty() && address != endpoint) return refuse(handler, "upload address refused");
    const auto normal = std::filesystem::path(localName).lexically_normal().string();
    if (std::find(kUploadableFiles.begin(), kUploadableFiles.end(), normal) == kUploadableFiles.end())
        return refuse(handler, "local file not uploadable");
    const auto source = writableTarget(normal);
    if (!source) return refuse(handler, "local file name refused");
    const std::string fileName =
        serverName.empty() ? std::filesystem::path(normal).filename().string() : serverName;
    if (!isServerFileName(fileName)) return refuse(handler, "server file name refused");
    auto bytes = pf::readFile(*source);
    if (!bytes) return refuse(handler, "local file missing");
    std::vector<pf::HttpFilePart> files;
    files.push_back(pf::HttpFilePart{"filepath", fileName, "application/octet-stream", std::move(*bytes)});
    return http_->postMultipart(endpoint, std::move(files), {{"op", "upload"}, {"act", "upload"}},
                                [handler](const pf::HttpResponse& r) {
                                    handler(endEvent(r, r.body.size()));
                                });
}

namespace {

// A host (name, IPv4 or bracketed IPv6) with an optional port, nothing else.
bool isHostPort(const std::string& s) {
    if (s.empty() || s.size() > 261) return false;
    size_t i = 0;
    if (s[0] == '[') {
        const size_t close = s.find(']');
        if (close == std::string::npos || close == 1) return false;
        for (size_t k = 1; k < close; ++k) {
            const char c = s[k];
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        }
        i = close + 1;
    } else {
        while (i < s.size() && s[i] != ':') {
            const auto c = static_cast<unsigned char>(s[i]);
            if (!std::isalnum(c) && c != '-' && c != '.') return false;
            ++i;
        }
        if (i == 0) return false;
    }
    if (i == s.size()) return true;
    if (s[i] != ':' || i + 1 == s.size() || s.size() - i - 1 > 5) return false;
    long port = 0;
    for (size_t k = i + 1; k < s.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
        port = port * 10 + (s[k] - '0');
    }
    return port > 0 && port <= 65535;
}

}  // namespace

std::optional<ServerAddress> parseServerAddress(const std::string& address) {
    ServerAddress out;
    std::string rest = address;
    const auto sep = address.find("://");
    if (sep != std::string::npos) {
        std::string scheme = address.substr(0, sep);
        for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (scheme == "https" || scheme == "wss")
            out.secure = true;
        else if (scheme != "http" && scheme != "ws")
            return std::nullopt;
        rest = address.substr(sep + 3);
        if (!rest.empty() && rest.back() == '/') rest.pop_back();
    }
    if (!isHostPort(rest)) return std::nullopt;
    out.hostPort = rest;
    return out;
}

std::string serverHttpRoot(const std::string& address) {
    const auto a = parseServerAddress(address);
    if (!a) return {};
    return (a->secure ? "https://" : "http://") + a->hostPort + "/";
}

std::string serverSocketRoot(const std::string& address) {
    const auto a = parseServerAddress(address);
    if (!a) return {};
    return (a->secure ? "wss://" : "ws://") + a->hostPort;
}

network& processNetwork() {
    static network instance(pf::director().io());
    return instance;
}

PF_REGISTER_MODULE("app.common.network",
                   [] { g_network = std::make_unique<network>(pf::director().io()); });

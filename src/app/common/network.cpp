#include "app/common/network.h"

#include <cctype>

#include "platform/engine/Director.h"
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

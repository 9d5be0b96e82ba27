/*
 * Splits an address into the parts a client needs to connect and to write its request line and
 * Host header. parseUrl checks the lower-cased scheme, cuts the rest at the first '/', '?' or '#',
 * then reads host and port from the front piece and percent-encodes the back piece. A part that
 * fails its check makes the whole parse return nothing, so a returned Url has a known scheme, a
 * non-empty host, a port from 1 to 65535 and a target starting with '/'. hostHeader joins host and
 * port again.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace pf {

namespace {

std::uint16_t defaultPort(std::string_view scheme) {
    return (scheme == "https" || scheme == "wss") ? 443 : 80;
}

bool hostNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// A '%' passes through unchanged, so text that is already encoded is not encoded twice: "a b%20c"
// becomes "a%20b%20c".
std::string encodeTarget(std::string_view t) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : t) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F || ch == '"' || ch == '<' || ch == '>' || ch == '\\' ||
            ch == '^' || ch == '`' || ch == '{' || ch == '|' || ch == '}') {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(ch);
        }
    }
    return out;
}

}  // namespace

std::string Url::hostHeader() const {
    // parseUrl lets a colon into the host only from the bracketed form, so the brackets go back on
    // here: "::1" with port 8080 gives "[::1]:8080".
    std::string h = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != defaultPort(scheme)) h += ":" + std::to_string(port);
    return h;
}

std::optional<Url> parseUrl(std::string_view text) {
    const auto sep = text.find("://");
    if (sep == std::string_view::npos) return std::nullopt;
    Url url;
    url.scheme.assign(text.substr(0, sep));
    std::transform(url.scheme.begin(), url.scheme.end(), url.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (url.scheme != "http" && url.scheme != "https" && url.scheme != "ws" && url.scheme != "wss")
        return std::nullopt;
    std::string_view rest = text.substr(sep + 3);
    const auto pathStart = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view target = pathStart == std::string_view::npos ? "" : rest.substr(pathStart);
    if (target.find('#') != std::string_view::npos) return std::nullopt;
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view host;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
            if (port.empty()) return std::nullopt;
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
            }))
            return std::nullopt;
    } else {
        // An IPv6 address without brackets fails here: "::1" splits at its first colon and leaves
        // an empty host.
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        if (host.empty() || !std::all_of(host.begin(), host.end(), hostNameChar))
            return std::nullopt;
    }
    url.host.assign(host);
    if (port.empty()) {
        url.port = defaultPort(url.scheme);
    } else {
        // Five digits at most keep stoi within int; "99999" still converts and is then refused by
        // the range check.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return std::nullopt;
        const int value = std::stoi(std::string(port));
        if (value < 1 || value > 65535) return std::nullopt;
        url.port = static_cast<std::uint16_t>(value);
    }
    url.target = encodeTarget(target);
    if (url.target.empty() || url.target.front() != '/') url.target.insert(0, "/");
    return url;
}

}  // namespace pf

// Splitting of "scheme://host[:port][/path][?query]" addresses for the HTTP and
// WebSocket clients.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

struct Url {
    std::string scheme;  // "http", "https", "ws" or "wss", lower case
    std::string host;    // a name or an address; an IPv6 address without brackets
    std::uint16_t port = 0;
    std::string target;  // path and query, at least "/"; bytes that may not stand in a
                         // request line (blanks, controls, non-ASCII) are percent-encoded
    bool secure() const { return scheme == "https" || scheme == "wss"; }
    // The Host header: the host, with the port when it is not the scheme's default.
    std::string hostHeader() const;
};

// Reads an address of one of the four schemes. Returns nothing for another
// scheme, a missing or malformed host, user information, a fragment or a bad port.
std::optional<Url> parseUrl(std::string_view text);

}  // namespace pf

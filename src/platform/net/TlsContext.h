// The TLS settings shared by the HTTP and WebSocket clients (internal to this folder).
#pragma once

#include <memory>
#include <string>

namespace boost {
namespace asio {
namespace ssl {
class context;
}
}  // namespace asio
}  // namespace boost

namespace pf::net_detail {

// A client context that verifies the peer's certificate chain against the
// system's trust store. Host names are checked per connection (see Http.cpp).
std::shared_ptr<boost::asio::ssl::context> clientTlsContext();

}  // namespace pf::net_detail

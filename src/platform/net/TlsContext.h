// The TLS settings shared by the HTTP and WebSocket clients (internal to this folder).
#pragma once

#include <memory>
#include <string>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>

namespace pf::net_detail {

// A client context that verifies the peer's certificate chain against the
// system's trust store (SSL_CERT_FILE / SSL_CERT_DIR replace it); shared by every
// connection while that store is unchanged. Host names are checked per connection.
std::shared_ptr<boost::asio::ssl::context> clientTlsContext();

// Before a client handshake: SNI (names only, never addresses), and the certificate
// must name the host we asked for (a DNS name, or the IP address itself). False when
// the stream cannot take the name.
bool prepareTlsClient(boost::asio::ssl::stream<boost::asio::ip::tcp::socket>& stream,
                      const std::string& host);

// Why a client handshake failed, for the error text: the certificate check's verdict
// ("TLS: certificate refused: hostname mismatch") when the peer's certificate was
// refused, else "TLS handshake failed".
std::string tlsFailureReason(boost::asio::ssl::stream<boost::asio::ip::tcp::socket>& stream);

}  // namespace pf::net_detail

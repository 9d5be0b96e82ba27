/*
 * Forwards a session's calls to the link the server attached, and holds the one process-wide
 * factory that supplies sessions by default.
 */
#include "WsSession.h"

#include <stdexcept>

namespace devserver {

namespace {

WsSessionFactory& registeredFactory() {
    // Built on first call, so a static registrar in another .cpp can run before this file's own
    // statics would exist.
    static WsSessionFactory factory;
    return factory;
}

}  // namespace

void WsSession::send(std::string_view bytes) {
    if (link_) link_->send(bytes);
}

void WsSession::close(std::uint16_t code, std::string_view reason) {
    if (link_) link_->close(code, reason);
}

boost::asio::io_context& WsSession::io() {
    // A reference cannot be empty, so this throws where send and close just return.
    if (!link_) throw std::logic_error("WebSocket session is not connected");
    return link_->io();
}

const DevServerConfig& WsSession::config() const {
    if (!link_) throw std::logic_error("WebSocket session is not connected");
    return link_->config();
}

void setDefaultWsSessionFactory(WsSessionFactory factory) {
    registeredFactory() = std::move(factory);
}

WsSessionFactory defaultWsSessionFactory() {
    if (registeredFactory()) return registeredFactory();
    return [] { return std::make_unique<EchoSession>(); };
}

}  // namespace devserver

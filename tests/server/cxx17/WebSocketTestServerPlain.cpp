/*
 * Gives the plain asio configuration its ServerImpl: ConfigureTls does nothing, as no certificate
 * is needed.
 */
#include "WebSocketTestServerImpl.h"

namespace game::test::detail {

template <>
void ServerImpl<websocketpp::config::asio>::ConfigureTls() {}

std::unique_ptr<WebSocketTestServer::Impl> MakePlainServer() {
    return std::make_unique<ServerImpl<websocketpp::config::asio>>();
}

} // namespace game::test::detail

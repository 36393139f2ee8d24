/*
 * Builds the socket for unencrypted connections, where the TLS setup step has nothing to do.
 */
#include "WebSocketAsioImpl.h"

namespace foundation::detail {

template <>
void WebSocketAsio<websocketpp::config::asio_client>::ConfigureTls() {}

std::unique_ptr<IWebSocket> MakePlainWebSocket(const std::string& url, const std::string& host) {
    return std::make_unique<WebSocketAsio<websocketpp::config::asio_client>>(url, host);
}

} // namespace foundation::detail

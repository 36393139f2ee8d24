/*
 * Turns a websocket address into a socket object and hands out the ids those objects carry. The
 * scheme alone picks the kind, while the full address and the parsed host are passed on to it.
 */
#include "foundation/websocket/IWebSocket.h"

#include <atomic>
#include <stdexcept>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wdeprecated-copy"
#include <websocketpp/uri.hpp>
#pragma GCC diagnostic pop

#include "WebSocketAsioImpl.h"

namespace foundation {

namespace detail {
int NextWebSocketId() {
    static std::atomic<int> next{1};
    return next++;
}
} // namespace detail

// The parser can accept schemes other than these two, so an address that parsed well may still
// reach the last throw.
std::unique_ptr<IWebSocket> CreateWebSocketAsio(const std::string& url) {
    websocketpp::uri uri(url);
    if (!uri.get_valid()) throw std::invalid_argument("Bad websocket address: " + url);
    if (uri.get_scheme() == "wss") return detail::MakeTlsWebSocket(url, uri.get_host());
    if (uri.get_scheme() == "ws") return detail::MakePlainWebSocket(url, uri.get_host());
    throw std::invalid_argument("Bad websocket scheme: " + url);
}

} // namespace foundation

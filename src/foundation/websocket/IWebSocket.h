#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace foundation {

enum class WebSocketState { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

/// One client websocket. Nothing runs on other threads: `Poll` does the pending network
/// work and calls the handlers, on the caller's thread. Main thread only.
class IWebSocket {
public:
    struct Handlers {
        std::function<void()> onOpen;
        std::function<void(const std::string& bytes)> onMessage;
        /// The peer's close code; 1006 when the link ended without a close frame.
        std::function<void(int code)> onClose;
        /// A failed connect or a broken link; a close (1006) follows.
        std::function<void(const std::string& text)> onError;
    };

    virtual ~IWebSocket() = default;

    /// Unique per process, from 1.
    virtual int Id() const = 0;
    virtual const std::string& Url() const = 0;
    virtual WebSocketState State() const = 0;

    /// What the opening handshake asks for beyond the address: subprotocols and extra
    /// request headers. Read by `Connect`; a socket without a handshake of its own ignores it.
    virtual void SetHandshake(std::vector<std::string> /*subprotocols*/,
                              std::vector<std::pair<std::string, std::string>> /*headers*/) {}
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void ClearHandlers() = 0;
    virtual void Connect() = 0;
    /// Starts the closing handshake with `code`; nothing when already closing or closed.
    virtual void Close(int code) = 0;
    /// Runs what the network has ready without waiting; handlers are called from here.
    virtual void Poll() = 0;
};

using WebSocketFactory = std::function<std::unique_ptr<IWebSocket>(const std::string& url)>;

/// Largest message the client takes, in bytes; pushed answers are a few kilobytes. A larger
/// one is refused: onError names the limit, then the link closes with 1009.
inline constexpr std::size_t WEBSOCKET_MAX_MESSAGE_BYTES = 1024 * 1024;

/// A websocketpp client for "ws://" and "wss://" addresses. With "wss://" the peer's
/// certificate is checked against the system's trusted roots and the host name.
/// Throws std::invalid_argument for an address it cannot use.
std::unique_ptr<IWebSocket> CreateWebSocketAsio(const std::string& url);

} // namespace foundation

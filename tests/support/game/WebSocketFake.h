#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/websocket/IWebSocket.h"

namespace game::test {

/// What a test sees of one fake socket; it outlives the socket.
struct WebSocketFakeState {
    int id = 0;
    std::string url;
    foundation::WebSocketState state = foundation::WebSocketState::Connecting;
    foundation::IWebSocket::Handlers handlers;
    bool connectCalled = false;
    std::vector<std::string> subprotocols;
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<int> closeCodes;
    /// When set, Close() ends with this code instead (a link lost during the closing handshake).
    int closeEndsWith = 0;
    bool destroyed = false;

    // Events as the network would raise them from the socket's poll.
    void Open() {
        state = foundation::WebSocketState::Open;
        if (handlers.onOpen) handlers.onOpen();
    }
    void Message(const std::string& text) {
        if (handlers.onMessage) handlers.onMessage(text);
    }
    void Closed(int code) {
        state = foundation::WebSocketState::Closed;
        if (auto h = handlers.onClose) h(code);
    }
    void Error(const std::string& text) {
        if (auto h = handlers.onError) h(text);
    }
};

class WebSocketFake final : public foundation::IWebSocket {
public:
    explicit WebSocketFake(std::shared_ptr<WebSocketFakeState> s) : _s(std::move(s)) {}
    ~WebSocketFake() override {
        _s->destroyed = true;
        _s->handlers = {};
    }
    int Id() const override { return _s->id; }
    const std::string& Url() const override { return _s->url; }
    foundation::WebSocketState State() const override { return _s->state; }
    void SetHandshake(std::vector<std::string> subprotocols,
                      std::vector<std::pair<std::string, std::string>> headers) override {
        _s->subprotocols = std::move(subprotocols);
        _s->headers = std::move(headers);
    }
    void SetHandlers(Handlers handlers) override { _s->handlers = std::move(handlers); }
    void ClearHandlers() override { _s->handlers = {}; }
    void Connect() override { _s->connectCalled = true; }
    void Close(int code) override {
        _s->closeCodes.push_back(code);
        // Closed at once: the fake has no handshake to wait for.
        if (_s->state != foundation::WebSocketState::Closed) _s->Closed(_s->closeEndsWith ? _s->closeEndsWith : code);
    }
    void Poll() override {}

private:
    std::shared_ptr<WebSocketFakeState> _s;
};

/// Makes fake sockets and keeps their states in creation order.
struct WebSocketFakeFactory {
    std::vector<std::shared_ptr<WebSocketFakeState>> sockets;
    int nextId = 1000;

    foundation::WebSocketFactory Factory() {
        return [this](const std::string& url) -> std::unique_ptr<foundation::IWebSocket> {
            auto s = std::make_shared<WebSocketFakeState>();
            s->id = nextId++;
            s->url = url;
            sockets.push_back(s);
            return std::make_unique<WebSocketFake>(s);
        };
    }
    WebSocketFakeState& Last() { return *sockets.back(); }
};

} // namespace game::test

/*
 * Forwards each call to an Impl that Start or StartTls creates, and gives empty or zero results
 * before that. Recorded data is read straight from the Impl under its mutex, while sending and
 * closing go through its virtual methods.
 */
#include "WebSocketTestServer.h"

#include <mutex>

#include "WebSocketTestServerImpl.h"

namespace game::test {

WebSocketTestServer::WebSocketTestServer() = default;
WebSocketTestServer::~WebSocketTestServer() { Stop(); }

bool WebSocketTestServer::Start(int port) {
    // One object serves one start: _impl stays set after Stop or a failed start, so a further
    // start returns false, while the records remain readable.
    if (_impl) return false;
    _impl = detail::MakePlainServer();
    return _impl->Start(port);
}

bool WebSocketTestServer::StartTls(int port) {
    if (_impl) return false;
    _impl = detail::MakeTlsServer(_certificate);
    return _impl && _impl->Start(port);
}

void WebSocketTestServer::Stop() {
    if (_impl) _impl->Stop();
}

int WebSocketTestServer::Port() const { return _impl ? _impl->port : 0; }
const std::string& WebSocketTestServer::CertificatePem() const { return _certificate; }

std::vector<std::string> WebSocketTestServer::Connections() const {
    if (!_impl) return {};
    std::lock_guard lock(_impl->mutex);
    return _impl->connections;
}

std::vector<std::string> WebSocketTestServer::ResumePoints() const {
    if (!_impl) return {};
    std::lock_guard lock(_impl->mutex);
    return _impl->resumePoints;
}

int WebSocketTestServer::OpenCount() const {
    if (!_impl) return 0;
    std::lock_guard lock(_impl->mutex);
    return _impl->openCount;
}

// An empty resource selects every open connection.
int WebSocketTestServer::PushAll(const std::string& text) { return Push({}, text); }

int WebSocketTestServer::Push(const std::string& resource, const std::string& text) {
    // The empty id marks a message that is not kept, so it goes out without the meta header.
    return _impl ? _impl->Send(resource, text, {}) : 0;
}

std::string WebSocketTestServer::Publish(const std::string& text) { return _impl ? _impl->Publish(text) : std::string(); }

void WebSocketTestServer::CloseAll(int code) {
    if (_impl) _impl->CloseAll(code);
}

void WebSocketTestServer::DropAll() {
    if (_impl) _impl->DropAll();
}

} // namespace game::test

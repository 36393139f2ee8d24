/*
 * Runs one TCP connection on a non-blocking socket. `StartConnect` opens the socket and leaves the
 * state Pending, or Connected when `connect` finishes at once; a pending one is then moved on by
 * calling `PollConnect` until the state changes. Reads and writes work on the same `_fd`, which is
 * -1 while there is no socket. A failed connect closes the socket and keeps its text in `_error`.
 */
#include "foundation/tcp/TcpClient.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace foundation {

TcpClient::~TcpClient() { Close(); }

bool TcpClient::StartConnect(const std::string& host, int port) {
    Close();
    _error.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (rc != 0 || !found) {
        _error = std::string("resolve: ") + gai_strerror(rc);
        _state = ConnectState::Failed;
        return false;
    }
    _fd = socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (_fd < 0) {
        _error = std::strerror(errno);
        freeaddrinfo(found);
        _state = ConnectState::Failed;
        return false;
    }
    int one = 1;
    setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    rc = connect(_fd, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (rc == 0) {
        _state = ConnectState::Connected;
        return true;
    }
    // EINPROGRESS is the usual answer of a non-blocking socket: the connect goes on, and
    // `PollConnect` learns the result.
    if (errno != EINPROGRESS) {
        _error = std::strerror(errno);
        // `Close` sets the state to Idle, so Failed is written after it; the error text is taken
        // before, while errno is still that of `connect`.
        Close();
        _state = ConnectState::Failed;
        return false;
    }
    _state = ConnectState::Pending;
    return true;
}

TcpClient::ConnectState TcpClient::PollConnect() {
    if (_state != ConnectState::Pending) return _state;
    pollfd p{_fd, POLLOUT, 0};
    int rc = poll(&p, 1, 0);
    if (rc == 0) return _state;
    int err = 0;
    socklen_t len = sizeof(err);
    // A socket turns writable when the connect ends either way, so SO_ERROR tells success (0) from
    // failure. With `err` still 0, the failing call was `poll` or `getsockopt`, and errno holds
    // the reason.
    if (rc < 0 || getsockopt(_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
        _error = std::strerror(err != 0 ? err : errno);
        Close();
        _state = ConnectState::Failed;
        return _state;
    }
    _state = ConnectState::Connected;
    return _state;
}

bool TcpClient::IsAlive() {
    if (_fd < 0 || _state != ConnectState::Connected) return false;
    pollfd p{_fd, POLLIN, 0};
    int rc = poll(&p, 1, 0);
    if (rc < 0) return false;
    if (p.revents & (POLLERR | POLLNVAL)) return false;
    if (rc > 0 && (p.revents & (POLLIN | POLLHUP))) {
        char b;
        // MSG_PEEK leaves the byte for `Read`. A result of 0 means the peer has closed; EAGAIN
        // means there was nothing to read after all, so the connection counts as alive.
        ssize_t n = recv(_fd, &b, 1, MSG_PEEK | MSG_DONTWAIT);
        if (n <= 0) return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

int TcpClient::Available() const {
    if (_fd < 0) return 0;
    int n = 0;
    if (ioctl(_fd, FIONREAD, &n) != 0) return 0;
    return n;
}

int TcpClient::Read(char* buffer, int max) {
    if (_fd < 0) return -1;
    ssize_t n = recv(_fd, buffer, static_cast<size_t>(max), MSG_DONTWAIT);
    if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
    return static_cast<int>(n);
}

bool TcpClient::CanWrite() const {
    if (_fd < 0 || _state != ConnectState::Connected) return false;
    pollfd p{_fd, POLLOUT, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLHUP | POLLNVAL));
}

bool TcpClient::Write(std::string_view bytes) {
    if (_fd < 0) return false;
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of SIGPIPE,
        // which by default ends the process. `send` may take only a part; the rest goes round the
        // loop.
        ssize_t n = send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Commands are a few bytes; a full send buffer this long means a dead peer.
            pollfd p{_fd, POLLOUT, 0};
            if (poll(&p, 1, 1000) <= 0) {
                _error = "write timed out";
                return false;
            }
            continue;
        }
        _error = std::strerror(errno);
        return false;
    }
    return true;
}

void TcpClient::Close() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    _state = ConnectState::Idle;
}

} // namespace foundation

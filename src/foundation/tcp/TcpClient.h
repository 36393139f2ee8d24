#pragma once

#include <string>
#include <string_view>

namespace foundation {

/// A non-blocking TCP client over POSIX sockets, polled by its owner each frame. Never
/// waits: connect, read and write return at once. Main thread only.
class TcpClient {
public:
    enum class ConnectState { Idle, Pending, Connected, Failed };

    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    /// Starts connecting to a numeric IPv4/IPv6 address or a host name (resolved here).
    /// False, with `Error()`, when it cannot start.
    bool StartConnect(const std::string& host, int port);
    /// Moves a pending connect on; the state after it.
    ConnectState PollConnect();
    ConnectState State() const { return _state; }
    /// Connected, and a socket that polls readable has at least one byte (readable with
    /// nothing to read means the peer closed).
    bool IsAlive();
    /// Bytes that can be read now.
    int Available() const;
    /// Up to `max` bytes into `buffer`; 0 when none; -1 on an error.
    int Read(char* buffer, int max);
    bool CanWrite() const;
    /// Writes all of `bytes`, waiting at most 1 s for room; false on an error.
    bool Write(std::string_view bytes);
    void Close();
    const std::string& Error() const { return _error; }

private:
    int _fd = -1;
    ConnectState _state = ConnectState::Idle;
    std::string _error;
};

} // namespace foundation

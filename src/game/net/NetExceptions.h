#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

/// Kinds of request failure; the numbers are those of the game's logs.
enum class QueryErrorType { Network = 0, Server = 1, Version = 2, GameLogic = 3, SecondCopy = 4 };

std::string_view QueryErrorTypeName(QueryErrorType type);

/// The network is unreachable or a transfer failed at connection level.
class NoInternetException : public std::runtime_error {
public:
    NoInternetException() : std::runtime_error("InternetReachability NotReachable") {}
};

/// Whether `error` holds a `NoInternetException`.
bool IsNoInternet(const std::exception_ptr& error);

/// The server answered with a non-empty "error"; the message is that text.
class ServerLogicException : public std::runtime_error {
public:
    explicit ServerLogicException(const std::string& message) : std::runtime_error(message) {}
};

/// A failure with its kind, for callers that want to report one.
class OperationException : public std::runtime_error {
public:
    explicit OperationException(QueryErrorType type, const std::string& message = "No Discription")
        : std::runtime_error(message), _type(type) {}
    QueryErrorType ErrorType() const { return _type; }
    /// "OperationException {kind}: {message}".
    std::string ToString() const;

private:
    QueryErrorType _type;
};

/// The request manager accepts no requests (a reload is under way).
class CantSendException : public std::runtime_error {
public:
    CantSendException() : std::runtime_error("Can't send") {}
};

/// A transfer that ended without being delivered and without a connection-level error:
/// "{result} code={status}", as "Success code=204".
class TransferException : public std::runtime_error {
public:
    TransferException(std::string_view result, long status)
        : std::runtime_error(std::string(result) + " code=" + std::to_string(status)), _status(status) {}
    long Status() const { return _status; }

private:
    long _status;
};

} // namespace game

#pragma once

#include <exception>
#include <memory>
#include <string>

#include "foundation/promise/Promise.h"

namespace game {

class AbstractOperation;
class BaseResponse;

/// Kind of an uploaded text log.
enum class QueryLogType { COMMON = 0, CRASH = 1 };

/// The single entry of every server exchange: the mobile provider and the request
/// managers implement it. Main thread only.
class IServiceProvider {
public:
    using ResponsePtr = std::shared_ptr<BaseResponse>;

    virtual ~IServiceProvider() = default;

    virtual bool IsValid() const = 0;
    virtual const std::string& Server() const = 0;
    virtual void SetServer(std::string server) = 0;
    virtual foundation::Promise<void> OnConnect() const = 0;
    virtual void SetOnConnect(foundation::Promise<void> onConnect) = 0;

    /// Hands an operation over without waiting for its answer.
    virtual void MultiRequest(std::shared_ptr<AbstractOperation> operation) = 0;
    /// Sends one operation; the promise gives its answer (of the operation's response
    /// type) or its failure. With `needLock` the screen input is locked meanwhile.
    virtual foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<AbstractOperation> operation,
                                                       bool needLock) = 0;
    virtual void SendLog(QueryLogType type, const std::string& logText, const std::string& name) = 0;
    virtual void Init(bool relogin) = 0;

    /// The typed form of RequestAny.
    template <class TOperation>
    foundation::Promise<std::shared_ptr<typename TOperation::ResponseType>> RequestPromise(
        std::shared_ptr<TOperation> operation, bool needLock) {
        using TResponse = typename TOperation::ResponseType;
        return RequestAny(std::move(operation), needLock).Then([](const ResponsePtr& response) {
            return std::static_pointer_cast<TResponse>(response);
        });
    }
};

} // namespace game

#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sdk/messaging/ScriptedTask.h"

namespace sdk::messaging {

/// The messaging and analytics SDK's answer to its dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission,
                              UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther };

const char* NameOf(DependencyStatus status);

/// The SDK's own error codes of a failed messaging task.
enum class MessagingError { None, Unknown, NoAccess, Timeout, Internal, InvalidArgument };

const char* NameOf(MessagingError error);

/// The end of the permission request or of the token request.
struct MessagingTask {
    TaskStatus status = TaskStatus::Completed;
    /// Set when faulted by the SDK itself; none for other failures.
    MessagingError error = MessagingError::None;
    std::string message;
    /// The registration token of a completed token request.
    std::string result;
};

class IMessagingService {
public:
    virtual ~IMessagingService() = default;
    /// Checks and fixes the SDK's dependencies; `onAnswer` comes on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) = 0;
    /// Asks for the notification permission; `onDone` may come on any thread.
    virtual void RequestPermission(std::function<void(const MessagingTask&)> onDone) {
        if (onDone) onDone(MessagingTask{TaskStatus::Canceled, MessagingError::None, {}, {}});
    }
    /// Asks for the registration token; `onDone` may come on any thread.
    virtual void GetToken(std::function<void(const MessagingTask&)> onDone) {
        if (onDone) onDone(MessagingTask{TaskStatus::Canceled, MessagingError::None, {}, {}});
    }
    /// The token-received event (one handler; null removes it); raised on the SDK's thread.
    virtual void SetTokenReceived(std::function<void(const std::string& token)>) {}
};

/// The SDK without a phone: answers on the next frame with `Status`, or holds the answer
/// while `Late` until `DeliverLate`.
class MessagingServiceStandIn : public IMessagingService {
public:
    MessagingServiceStandIn();
    ~MessagingServiceStandIn() override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) override;
    void DeliverLate();
    void RequestPermission(std::function<void(const MessagingTask&)> onDone) override;
    void GetToken(std::function<void(const MessagingTask&)> onDone) override;
    void SetTokenReceived(std::function<void(const std::string& token)> handler) override;
    /// Raises the token-received event from a worker thread (joined before returning).
    void RaiseTokenReceived(const std::string& token);
    /// Delivers the held permission and token answers.
    void DeliverLateTasks() { _tasks.DeliverLate(); }

    DependencyStatus Status = DependencyStatus::Available;
    bool Late = false;
    int Checks = 0;
    /// How the permission and token tasks end; a fault carries `MessagingError(errorCode)`.
    ScriptedCall Permission = ScriptedCall::Ok();
    ScriptedCall Token = ScriptedCall::Ok();
    std::string TokenValue = "stand-in-push-token";
    int PermissionRequests = 0;
    int TokenRequests = 0;

private:
    std::vector<std::function<void()>> _held;
    std::shared_ptr<bool> _alive;
    ScriptedDelivery _tasks;
    std::mutex _handlerMutex;
    std::function<void(const std::string&)> _tokenReceived;
};

} // namespace sdk::messaging

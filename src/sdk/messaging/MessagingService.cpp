#include "sdk/messaging/MessagingService.h"

#include "foundation/reactive/FramePump.h"

#include <thread>

namespace sdk::messaging {

const char* NameOf(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

const char* NameOf(MessagingError error) {
    switch (error) {
        case MessagingError::None: return "None";
        case MessagingError::Unknown: return "Unknown";
        case MessagingError::NoAccess: return "NoAccess";
        case MessagingError::Timeout: return "Timeout";
        case MessagingError::Internal: return "Internal";
        case MessagingError::InvalidArgument: return "InvalidArgument";
    }
    return "Unknown";
}

namespace {

MessagingTask TaskOf(const ScriptedCall& call, std::string result) {
    MessagingTask task;
    task.status = call.status;
    if (call.status == TaskStatus::Faulted) {
        task.error = static_cast<MessagingError>(call.errorCode);
        task.message = call.message;
    } else if (call.status == TaskStatus::Completed) {
        task.result = std::move(result);
    }
    return task;
}

} // namespace

void MessagingServiceStandIn::RequestPermission(std::function<void(const MessagingTask&)> onDone) {
    ++PermissionRequests;
    MessagingTask task = TaskOf(Permission, {});
    _tasks.Deliver(Permission, [task, onDone = std::move(onDone)] {
        if (onDone) onDone(task);
    });
}

void MessagingServiceStandIn::GetToken(std::function<void(const MessagingTask&)> onDone) {
    ++TokenRequests;
    MessagingTask task = TaskOf(Token, TokenValue);
    _tasks.Deliver(Token, [task, onDone = std::move(onDone)] {
        if (onDone) onDone(task);
    });
}

void MessagingServiceStandIn::SetTokenReceived(std::function<void(const std::string& token)> handler) {
    std::lock_guard lock(_handlerMutex);
    _tokenReceived = std::move(handler);
}

void MessagingServiceStandIn::RaiseTokenReceived(const std::string& token) {
    std::thread worker([this, token] {
        std::function<void(const std::string&)> handler;
        {
            std::lock_guard lock(_handlerMutex);
            handler = _tokenReceived;
        }
        if (handler) handler(token);
    });
    worker.join();
}

MessagingServiceStandIn::MessagingServiceStandIn() : _alive(std::make_shared<bool>(true)) {}
MessagingServiceStandIn::~MessagingServiceStandIn() { *_alive = false; }

void MessagingServiceStandIn::CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) {
    ++Checks;
    std::weak_ptr<bool> alive = _alive;
    auto answer = [alive, status = Status, onAnswer = std::move(onAnswer)] {
        if (auto a = alive.lock(); a && *a && onAnswer) onAnswer(status);
    };
    if (Late) _held.push_back(std::move(answer));
    else foundation::FramePump::Default().Post(std::move(answer));
}

void MessagingServiceStandIn::DeliverLate() {
    std::vector<std::function<void()>> held;
    held.swap(_held);
    for (auto& action : held) foundation::FramePump::Default().Post(std::move(action));
}

} // namespace sdk::messaging

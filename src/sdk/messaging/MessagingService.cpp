#include "sdk/messaging/MessagingService.h"

#include "foundation/reactive/FramePump.h"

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

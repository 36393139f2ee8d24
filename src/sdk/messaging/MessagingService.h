#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace sdk::messaging {

/// The messaging and analytics SDK's answer to its dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission,
                              UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther };

const char* NameOf(DependencyStatus status);

class IMessagingService {
public:
    virtual ~IMessagingService() = default;
    /// Checks and fixes the SDK's dependencies; `onAnswer` comes on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) = 0;
};

/// The SDK without a phone: answers on the next frame with `Status`, or holds the answer
/// while `Late` until `DeliverLate`.
class MessagingServiceStandIn : public IMessagingService {
public:
    MessagingServiceStandIn();
    ~MessagingServiceStandIn() override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onAnswer) override;
    void DeliverLate();

    DependencyStatus Status = DependencyStatus::Available;
    bool Late = false;
    int Checks = 0;

private:
    std::vector<std::function<void()>> _held;
    std::shared_ptr<bool> _alive;
};

} // namespace sdk::messaging

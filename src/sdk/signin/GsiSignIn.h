#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/messaging/ScriptedTask.h"

namespace sdk::signin {

struct GsiConfiguration {
    std::string WebClientId;
    bool RequestIdToken = false;
};

/// A signed-in Google user; `IdToken` is set when the configuration asked for it.
struct GsiUser {
    std::string UserId;
    std::string DisplayName;
    std::string ImageUrl;
    std::string IdToken;
};

/// The sign-in service's status codes of a failed sign-in.
enum class GsiStatus { Success, Canceled, DeveloperError, NetworkError, InternalError, Error };

const char* NameOf(GsiStatus status);

struct GsiSignInTask {
    TaskStatus status = TaskStatus::Completed;
    /// The service's own failure; none for another exception.
    std::optional<GsiStatus> signInError;
    std::string message;
    std::optional<GsiUser> user;
};

/// The Google sign-in service: process-wide configuration, sign-in (completing on a
/// worker thread), sign-out.
class IGsiService {
public:
    virtual ~IGsiService() = default;
    virtual std::optional<GsiConfiguration> Configuration() const = 0;
    virtual void Configure(const GsiConfiguration& configuration) = 0;
    virtual void SignIn(std::function<void(const GsiSignInTask&)> onDone) = 0;
    virtual void SignOut() = 0;
};

/// The service without a phone: `SignInCall` decides the outcome (a fault with
/// `GsiStatus(errorCode)`, or with no service error when errorCode is below 0); by
/// default the completion comes from a worker thread, as the real service's does.
class GsiServiceStandIn : public IGsiService {
public:
    GsiServiceStandIn();
    std::optional<GsiConfiguration> Configuration() const override;
    void Configure(const GsiConfiguration& configuration) override;
    void SignIn(std::function<void(const GsiSignInTask&)> onDone) override;
    void SignOut() override;
    void DeliverLate() { _delivery.DeliverLate(); }

    GsiUser User{"110000000000000000042", "Stand-in Player", "https://127.0.0.1/avatar.png", "stand-in-id-token"};
    ScriptedCall SignInCall;
    int SignIns = 0;
    int SignOuts = 0;
    int Configures = 0;

private:
    mutable std::mutex _mutex;
    std::optional<GsiConfiguration> _configuration;
    ScriptedDelivery _delivery;
};

} // namespace sdk::signin

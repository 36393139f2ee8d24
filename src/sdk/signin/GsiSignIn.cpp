#include "sdk/signin/GsiSignIn.h"

namespace sdk::signin {

const char* NameOf(GsiStatus status) {
    switch (status) {
        case GsiStatus::Success: return "Success";
        case GsiStatus::Canceled: return "Canceled";
        case GsiStatus::DeveloperError: return "DeveloperError";
        case GsiStatus::NetworkError: return "NetworkError";
        case GsiStatus::InternalError: return "InternalError";
        case GsiStatus::Error: return "Error";
    }
    return "Error";
}

GsiServiceStandIn::GsiServiceStandIn() { SignInCall.onWorker = true; }

std::optional<GsiConfiguration> GsiServiceStandIn::Configuration() const {
    std::lock_guard lock(_mutex);
    return _configuration;
}

void GsiServiceStandIn::Configure(const GsiConfiguration& configuration) {
    std::lock_guard lock(_mutex);
    ++Configures;
    _configuration = configuration;
}

void GsiServiceStandIn::SignIn(std::function<void(const GsiSignInTask&)> onDone) {
    ++SignIns;
    GsiSignInTask task;
    task.status = SignInCall.status;
    if (task.status == TaskStatus::Faulted) {
        if (SignInCall.errorCode >= 0) task.signInError = static_cast<GsiStatus>(SignInCall.errorCode);
        task.message = SignInCall.message;
    } else if (task.status == TaskStatus::Completed) {
        GsiUser user = User;
        const std::optional<GsiConfiguration> configuration = Configuration();
        if (!configuration || !configuration->RequestIdToken) user.IdToken.clear();
        task.user = user;
    }
    _delivery.Deliver(SignInCall, [task, onDone = std::move(onDone)] {
        if (onDone) onDone(task);
    });
}

void GsiServiceStandIn::SignOut() { ++SignOuts; }

} // namespace sdk::signin

#pragma once

#include <functional>
#include <string>

#include "sdk/messaging/ScriptedTask.h"

namespace sdk::signin {

/// What Sign in with Apple answers a login with; `Error` set on a failure.
struct AppleUserInfo {
    std::string UserId;
    std::string Email;
    std::string DisplayName;
    std::string IdToken;
    std::string Error;
    int UserDetectionStatus = 0;
};

class IAppleSignIn {
public:
    virtual ~IAppleSignIn() = default;
    virtual void Login(std::function<void(const AppleUserInfo&)> callback) = 0;
};

/// Answers each login with `User` as `LoginCall` says (a failure carries its message as
/// the error text).
class AppleSignInStandIn : public IAppleSignIn {
public:
    void Login(std::function<void(const AppleUserInfo&)> callback) override {
        ++Logins;
        AppleUserInfo info = User;
        if (LoginCall.status != TaskStatus::Completed) info = AppleUserInfo{{}, {}, {}, {}, LoginCall.message.empty() ? "canceled" : LoginCall.message, 0};
        _delivery.Deliver(LoginCall, [info, callback = std::move(callback)] {
            if (callback) callback(info);
        });
    }
    AppleUserInfo User{"apple.001", "player@example.invalid", "Apple Player", "stand-in-apple-token", "", 1};
    ScriptedCall LoginCall;
    int Logins = 0;

private:
    ScriptedDelivery _delivery;
};

} // namespace sdk::signin

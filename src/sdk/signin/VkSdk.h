#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/messaging/ScriptedTask.h"

namespace sdk::signin {

struct VkAccessToken {
    std::string Token;
    std::string UserId;
};

/// The VK SDK: its logged-in user, login with its events, logout and API methods.
/// Main thread only.
class IVkSdk {
public:
    using ApiCallback = std::function<void(const std::optional<std::string>& answer, const std::optional<std::string>& error)>;
    virtual ~IVkSdk() = default;
    virtual bool IsLoggedIn() const = 0;
    /// The current token while a user is logged in.
    virtual std::optional<VkAccessToken> Token() const = 0;
    /// Listeners of the logged-in and access-denied events; the id removes one.
    virtual int AddLoggedInListener(std::function<void()> listener) = 0;
    virtual int AddAccessDeniedListener(std::function<void()> listener) = 0;
    virtual void RemoveListener(int id) = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    /// An API method string ("users.get?user_ids=1&fields=..."): the raw JSON answer or an error.
    virtual void Api(const std::string& method, ApiCallback callback) = 0;
};

/// The SDK without a phone. `LoginCall` decides a login: completed logs `User` in (the
/// logged-in event), any other outcome raises access denied. API answers are scripted by
/// the method's name (the text before "?"): an error text wins over an answer; an
/// unscripted method answers {"response":[]}.
class VkSdkStandIn : public IVkSdk {
public:
    bool IsLoggedIn() const override { return LoggedIn; }
    std::optional<VkAccessToken> Token() const override;
    int AddLoggedInListener(std::function<void()> listener) override;
    int AddAccessDeniedListener(std::function<void()> listener) override;
    void RemoveListener(int id) override;
    void Login() override;
    void Logout() override;
    void Api(const std::string& method, ApiCallback callback) override;
    void DeliverLate() { _delivery.DeliverLate(); }
    std::size_t ListenerCount() const { return _loggedIn.size() + _denied.size(); }

    bool LoggedIn = false;
    VkAccessToken User{"stand-in-vk-token", "4242"};
    ScriptedCall LoginCall = ScriptedCall::Ok();
    ScriptedCall ApiCall = ScriptedCall::Ok();
    std::map<std::string, std::string> Answers;
    std::map<std::string, std::string> Errors;
    std::vector<std::string> Requests;
    int Logins = 0;
    int Logouts = 0;

private:
    void Raise(std::map<int, std::function<void()>>& listeners);
    std::map<int, std::function<void()>> _loggedIn, _denied;
    int _nextId = 1;
    ScriptedDelivery _delivery;
};

} // namespace sdk::signin

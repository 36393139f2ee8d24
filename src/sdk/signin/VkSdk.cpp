#include "sdk/signin/VkSdk.h"

namespace sdk::signin {

std::optional<VkAccessToken> VkSdkStandIn::Token() const {
    if (!LoggedIn) return std::nullopt;
    return User;
}

int VkSdkStandIn::AddLoggedInListener(std::function<void()> listener) {
    _loggedIn[_nextId] = std::move(listener);
    return _nextId++;
}

int VkSdkStandIn::AddAccessDeniedListener(std::function<void()> listener) {
    _denied[_nextId] = std::move(listener);
    return _nextId++;
}

void VkSdkStandIn::RemoveListener(int id) {
    _loggedIn.erase(id);
    _denied.erase(id);
}

void VkSdkStandIn::Raise(std::map<int, std::function<void()>>& listeners) {
    // A listener may remove itself or others.
    auto copy = listeners;
    for (auto& [id, listener] : copy)
        if (listeners.count(id) && listener) listener();
}

void VkSdkStandIn::Login() {
    ++Logins;
    const bool granted = LoginCall.status == TaskStatus::Completed;
    _delivery.Deliver(LoginCall, [this, granted] {
        if (granted) {
            LoggedIn = true;
            Raise(_loggedIn);
        } else {
            Raise(_denied);
        }
    });
}

void VkSdkStandIn::Logout() {
    ++Logouts;
    LoggedIn = false;
}

void VkSdkStandIn::Api(const std::string& method, ApiCallback callback) {
    Requests.push_back(method);
    const std::string name = method.substr(0, method.find('?'));
    std::optional<std::string> answer, error;
    if (auto e = Errors.find(name); e != Errors.end()) error = e->second;
    else if (auto a = Answers.find(name); a != Answers.end()) answer = a->second;
    else answer = R"({"response":[]})";
    if (ApiCall.status != TaskStatus::Completed) {
        answer.reset();
        error = ApiCall.message.empty() ? "request failed" : ApiCall.message;
    }
    _delivery.Deliver(ApiCall, [answer, error, callback = std::move(callback)] {
        if (callback) callback(answer, error);
    });
}

} // namespace sdk::signin

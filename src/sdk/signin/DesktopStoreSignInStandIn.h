#pragma once

#include <string>
#include <vector>

namespace sdk::signin {

/// The desktop store's Facebook sign-in as the adapter waits for it: a finished flag and
/// the access token. Polled once a frame on the main thread.
class IDesktopStoreSignIn {
public:
    virtual ~IDesktopStoreSignIn() = default;
    /// Starts a sign-in with the permissions asked for.
    virtual void Begin(const std::vector<std::string>& scope) = 0;
    virtual bool IsFinished() const = 0;
    /// Empty when the player refused or the sign-in failed.
    virtual std::string AccessToken() const = 0;
    /// Called once a frame while a sign-in runs.
    virtual void Step() {}
};

/// A scripted stand-in: the sign-in ends after `frames` steps with `token` (empty: refused),
/// or never.
class DesktopStoreSignInStandIn : public IDesktopStoreSignIn {
public:
    struct Script {
        std::string token;
        int frames = 0;
        bool never = false;
    };
    explicit DesktopStoreSignInStandIn(Script script) : _script(std::move(script)) {}

    void Begin(const std::vector<std::string>& scope) override {
        ++begun;
        lastScope = scope;
        _running = true;
        _left = _script.frames;
    }
    bool IsFinished() const override { return _running && !_script.never && _left <= 0; }
    std::string AccessToken() const override { return IsFinished() ? _script.token : std::string(); }
    void Step() override {
        if (_running && _left > 0) --_left;
    }

    int begun = 0;
    std::vector<std::string> lastScope;

private:
    Script _script;
    bool _running = false;
    int _left = 0;
};

} // namespace sdk::signin

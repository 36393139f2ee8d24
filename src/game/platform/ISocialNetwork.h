#pragma once

#include <exception>
#include <functional>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/promise/Promise.h"

namespace game {

class AbstractSocialAdapter;
class SocialAction;

/// The social network component (`Game.Social`) with its current adapter, as far as the
/// application core calls it. The platform subsystem implements it. Main thread only.
class ISocialNetwork {
public:
    using Json = foundation::fields::Json;
    virtual ~ISocialNetwork() = default;

    /// Creates the adapter of the build's network; `onInit` runs once it is initialised.
    virtual void Init(const std::string& locale, const Json& iframeVars, std::function<void()> onInit) = 0;
    /// Frees the current adapter and forgets it.
    virtual void Free() = 0;
    /// `SocialNetwork.CanSaveProgress`: false in the mobile build.
    virtual bool CanSaveProgress() const = 0;
    /// `SocialNetwork.IsMobile`.
    virtual bool IsMobile() const = 0;
    /// The adapter reports a logged-in social user.
    virtual bool IsLoggedIn() const = 0;
    /// `MobileSocialConnector.CheckAdvertProfile`.
    virtual foundation::Promise<void> CheckAdvertProfile() = 0;
    /// `AbstractSocialAdapter.Logout`.
    virtual void Logout() = 0;
    /// `MobileSocialConnector.UpdateAdvertProfile`: remembers the first entry of "profiles".
    virtual void UpdateAdvertProfile(const Json& profiles) = 0;

    /// The running platform code.
    virtual std::string Network() const { return "and_ru"; }
    /// The current adapter; null before `Init`, after `Free` and when the code has none.
    virtual AbstractSocialAdapter* Adapter() const { return nullptr; }
    /// The adapter's answer to a social action; rejected without an adapter.
    virtual foundation::Promise<Json> Request(const SocialAction&) {
        return foundation::Promise<Json>::Rejected(std::exception_ptr());
    }
    virtual bool IsLocal() const { return false; }
    virtual bool IsFacebook() const { return false; }
    virtual bool IsSocialAdvAvailable() const { return IsLocal(); }
    virtual bool NeedCustomWebIap() const { return false; }
    virtual bool IsDirectGames() const { return false; }
    /// Prices are written as text on every platform.
    virtual bool CurrencyIsText() const { return true; }
};

/// The mobile build without a social network: initialised at once, nobody logged in.
class SocialNetworkHeadless : public ISocialNetwork {
public:
    void Init(const std::string&, const Json&, std::function<void()> onInit) override {
        if (onInit) onInit();
    }
    void Free() override {}
    bool CanSaveProgress() const override { return false; }
    bool IsMobile() const override { return true; }
    bool IsLoggedIn() const override { return false; }
    foundation::Promise<void> CheckAdvertProfile() override { return foundation::Promise<void>::Resolved(); }
    void Logout() override {}
    void UpdateAdvertProfile(const Json&) override {}
};

} // namespace game

/*
 * Answers the game's platform questions from two sources: the process-wide network code and the
 * adapter, which may be absent. Questions about login, mobile or direct games go to the adapter
 * and are false without one, while those that compare codes work before Init and after Free. Init
 * has to come before Request, which otherwise is rejected.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/platform/ISocialNetwork.h"
#include "game/platform/adapters/AbstractSocialAdapter.h"

namespace game {

/// The front the game talks to (`Game.Social`): the platform code, the one adapter made
/// for it, the social actions forwarded to it and the platform's feature flags. Main
/// thread only.
class SocialNetwork : public ISocialNetwork {
public:
    // These codes are compared with the running one and looked up in the adapter factory. "yg",
    // "none" and "rb" have no entry there, so they run without an adapter unless "isLocal" is set.
    static constexpr const char* ODNOKLASSNIKI = "ok";
    static constexpr const char* VKONTAKTE = "vk";
    static constexpr const char* YANDEX = "yg";
    static constexpr const char* FACEBOOK = "fb";
    static constexpr const char* FACEBOOK_2 = "fb_2";
    static constexpr const char* MOJMIR = "mm";
    static constexpr const char* AND_RU = "and_ru";
    static constexpr const char* AND_HW = "and_hw";
    static constexpr const char* AND_AMZ = "and_amz";
    static constexpr const char* IOS = "ios";
    static constexpr const char* WINDOWS_STORE = "wnds";
    static constexpr const char* LOCAL = "local";
    static constexpr const char* NONE = "none";
    static constexpr const char* RAMBLER = "rb";

    // Fixed for the store build.
    static constexpr bool NeedAppleSignIn = false;
    static constexpr bool NeedSoc = true;
    static constexpr bool NeedRusSoc = false;
    static constexpr bool HaveNotify = true;
    static constexpr bool NeedSupport = true;
    static constexpr bool NeedGPG = true;
    static constexpr bool NeedGSI = true;
    static constexpr bool NeedHSI = false;
    static constexpr bool NeedVK = false;

    /// The running platform code, one for the process: "and_ru" until page variables name another.
    static std::string& CurrentNetwork();

    ~SocialNetwork() override;

    // `onInit` runs at most once for each call, and on a later frame when there is no adapter.
    void Init(const std::string& locale, const Json& iframeVars, std::function<void()> onInit) override;
    // Drops the adapter but leaves the network code as it is.
    void Free() override;
    bool CanSaveProgress() const override { return false; }
    bool IsMobile() const override { return _adapter && _adapter->IsMobile(); }
    bool IsLoggedIn() const override { return _adapter && _adapter->IsLoggedIn().Value(); }
    foundation::Promise<void> CheckAdvertProfile() override;
    void Logout() override {
        if (_adapter) _adapter->Logout();
    }
    void UpdateAdvertProfile(const Json& profiles) override;

    // Gives a copy; changing the code takes the reference from CurrentNetwork.
    std::string Network() const override { return CurrentNetwork(); }
    // Ownership stays here: the pointer ends with Free or the next Init, and is null when no
    // adapter was made.
    AbstractSocialAdapter* Adapter() const override { return _adapter.get(); }
    foundation::Promise<Json> Request(const SocialAction& action) override;
    bool IsLocal() const override;
    bool IsFacebook() const override;
    bool IsSocialAdvAvailable() const override;
    bool NeedCustomWebIap() const override { return Network() == YANDEX; }
    bool IsDirectGames() const override { return _adapter && _adapter->IsDirectGames(); }

private:
    std::unique_ptr<AbstractSocialAdapter> _adapter;
    // Deferred work holds this weakly and must find it both present and true before going on.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game

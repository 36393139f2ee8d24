#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/http/IHttpClient.h"
#include "foundation/reactive/Disposable.h"
#include "game/platform/adapters/AbstractSocialAdapter.h"

namespace engine {
class SecretStore;
}
namespace sdk::signin {
class IDesktopStoreSignIn;
}

namespace game {

/// The desktop store build's adapter: Facebook sign-in through the platform, the access
/// token kept in the protected secret store between runs, friends and the profile read
/// from the Graph API over HTTP. No page and no social actions.
class WNDSAdapter : public AbstractSocialAdapter {
public:
    static constexpr const char* OAUTH_EXCEPTION = "OAuthException";
    static constexpr const char* WNDS_FB_TOKEN = "wnds_fb_token";
    static constexpr const char* FIELDS = "id,first_name,last_name,picture,email";

    /// What the adapter reaches; empty members take the engine's secret store, a curl
    /// client it pumps itself, and no sign-in (every `Login` rejects at once).
    struct Platform {
        engine::SecretStore* secrets = nullptr;
        foundation::IHttpClient* http = nullptr;
        std::shared_ptr<sdk::signin::IDesktopStoreSignIn> signIn;
    };
    /// Shared by every instance.
    static foundation::ReactiveProperty<bool>& IS_LOGGED();

    explicit WNDSAdapter(SocialAdapterParams params);
    WNDSAdapter(SocialAdapterParams params, Platform platform);
    ~WNDSAdapter() override;

    std::string TAG() const override { return "[WNDSAdapter] "; }
    std::optional<std::string> AccessToken() const override { return _accessToken; }
    const foundation::ReactiveProperty<bool>& IsLoggedIn() const override { return IS_LOGGED(); }
    foundation::Promise<void> Login() override;
    void Logout() override;
    foundation::Promise<std::vector<SocialProfile>> GetFriends(int page) override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override;
    foundation::Promise<SocialProfile> GetProfile() override;
    void Free() override {}

    /// The answer to `path` with the token; an invalid token signs out, starts a new
    /// sign-in and rejects.
    foundation::Promise<std::optional<Json>> ApiRequest(const std::string& path);
    /// Never rejects: none for a failed transfer or an answer that is not a JSON object.
    foundation::Promise<std::optional<Json>> SendRequest(const std::string& address);
    static std::vector<SocialProfile> CreateProfiles(const Json& list);
    static std::optional<SocialProfile> CreateProfile(const Json& data);

    static void CancelAllLocalNotifications() {}
    static void SendLocalNotification(const std::string&, std::int64_t, std::int32_t) {}

private:
    foundation::Promise<std::vector<SocialProfile>> Friends(const std::string& path);
    engine::SecretStore* Secrets() const;

    Platform _platform;
    std::unique_ptr<foundation::IHttpClient> _ownHttp;
    foundation::Disposable _pump;
    std::vector<std::string> _scope = {"public_profile", "email"};
    std::optional<std::string> _accessToken;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game

#pragma once

#include <optional>
#include <string>

#include "game/platform/adapters/WebSocialAdapter.h"

namespace game {

class Payment;
class SocialRequest;

/// The adapter of the mm application page: every call, the payment and friend dialogs
/// included, through the page's "api"; payments and requests report on their own callbacks.
class MMSocialAdapter : public WebSocialAdapter {
public:
    explicit MMSocialAdapter(SocialAdapterParams params);

    std::string TAG() const override { return "[MMSocialAdapter] "; }
    foundation::Promise<std::vector<SocialProfile>> GetFriends(int page) override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override;
    foundation::Promise<SocialProfile> GetProfile() override;
    foundation::Promise<Json> Invite(const std::string& message, const Json& params) override;
    std::string Uid() const override { return TextVar("vid"); }
    bool AppUser() const override { return Var("is_app_user").value_or("") == "1"; }
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override { return TextVar("referer_id"); }

    /// The page's "api" with (method, the parameters' text, id): an object's JSON text,
    /// true as "True", a text unchanged.
    JsonPromise Api(const std::string& method, const Json& parameters);
    static std::optional<SocialProfile> CreateProfile(const Json& data);

private:
    JsonPromise PaymentHandler(const Payment& action);
    JsonPromise RequestHandler(const SocialRequest& action);
    ProfilesPromise Profiles(JsonPromise answer);

    std::optional<JsonPromise> _invitePromise, _publishPromise;
};

} // namespace game

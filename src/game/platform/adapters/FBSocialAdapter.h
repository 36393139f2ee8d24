#pragma once

#include <optional>
#include <string>

#include "game/platform/adapters/WebSocialAdapter.h"

namespace game {

class Payment;
class Subscription;
class SocialRequest;
class FBViralGraph;

/// The adapter of the Facebook canvas page: Graph reads through the page's "api", request
/// dialogs through its "ui", payments, subscriptions and open-graph stories.
class FBSocialAdapter : public WebSocialAdapter {
public:
    static constexpr const char* FIELDS =
        "id,first_name,last_name,gender,picture.width(128).height(128),email,link,birthday,third_party_id,currency";

    explicit FBSocialAdapter(SocialAdapterParams params);

    std::string TAG() const override { return "[FBSocialAdapter] "; }
    foundation::Promise<std::vector<SocialProfile>> GetFriends(int page) override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override;
    foundation::Promise<SocialProfile> GetProfile() override;
    foundation::Promise<Json> Invite(const std::string& message, const Json& params) override;
    std::string Uid() const override { return TextVar("viewer_id"); }
    bool AppUser() const override { return true; }
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override { return TextVar("owner_id"); }
    std::string FlashVarsAccessToken() const { return TextVar("access_token"); }

    /// The page's "api" with (Graph path with its query, id).
    JsonPromise Api(const std::string& path);
    /// The page's "ui" with (request, id); answered like "api".
    JsonPromise Ui(const Json& request);
    static std::optional<SocialProfile> CreateProfile(Json data);

private:
    JsonPromise PaymentHandler(const Payment& action);
    JsonPromise SubscriptionHandler(const Subscription& action);
    JsonPromise RequestHandler(const SocialRequest& action);
    JsonPromise Opengraph(const FBViralGraph& action);
    ProfilesPromise Friends(const std::string& path);
};

} // namespace game

#pragma once

#include <optional>
#include <string>

#include "game/platform/adapters/WebSocialAdapter.h"

namespace game {

class Payment;
class Subscription;
class SocialRequest;
class Advertising;
class AdvertisingPreroll;

/// The adapter of the VK application page: API calls, payments, subscriptions, the
/// invite and request boxes and the mid-roll and pre-roll adverts, all through the page.
class VKSocialAdapter : public WebSocialAdapter {
public:
    static constexpr const char* FIELDS = "uid,first_name,last_name,sex,photo_medium_rec,photo_rec,photo_big,bdate";

    explicit VKSocialAdapter(SocialAdapterParams params);

    std::string TAG() const override { return "[VKSocialAdapter] "; }
    foundation::Promise<std::vector<SocialProfile>> GetFriends(int page) override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override;
    foundation::Promise<SocialProfile> GetProfile() override;
    TransactionQueueData ParseTransactionQueue(const Json& transaction) override;
    foundation::Promise<Json> Invite(const std::string& message, const Json& params) override;
    std::string Uid() const override { return TextVar("viewer_id"); }
    bool AppUser() const override { return Var("is_app_user").value_or("") == "1"; }
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override { return TextVar("request_key"); }

    /// The page's "api" with (method, the parameters' JSON text, id).
    JsonPromise Api(const std::string& method, const Json& parameters);
    /// None without data; default pictures replace camera and deactivated ones.
    std::optional<SocialProfile> CreateProfile(Json data) const;

private:
    void ApiCallback(const Json* data);
    void OnMidrollReadyState(const Json* data);
    void OnMidrollCompleteState(const Json* data);
    void OnPrerollCompleteState(const Json* data);
    JsonPromise RequestFriends(const SocialRequest& action);
    JsonPromise PaymentHandler(const Payment& action);
    JsonPromise SubscriptionHandler(const Subscription& action);
    JsonPromise ShowAdvertising(const Advertising& action);
    JsonPromise Preroll(const AdvertisingPreroll& action);
    ProfilesPromise FriendsPage(const std::vector<std::string>& cached, int page);
    ProfilesPromise Profiles(const std::vector<std::string>& ids);
};

} // namespace game

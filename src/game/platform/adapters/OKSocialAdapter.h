#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/http/IHttpClient.h"
#include "foundation/reactive/Disposable.h"
#include "game/platform/adapters/AdapterNetworkManager.h"
#include "game/platform/adapters/WebSocialAdapter.h"

namespace game {

class Payment;
class SocialRequest;
class Advertising;

/// The adapter of the OK application page: friends and profiles over the signed REST API,
/// payments, invitations, notifications and mid-roll adverts through the page's FAPI.
class OKSocialAdapter : public WebSocialAdapter {
public:
    static constexpr const char* FIELDS = "uid,first_name,last_name,gender,pic_1,pic_2,pic_3,pic_4,url_profile,birthday";

    /// `http` null: a curl client of its own, pumped every frame.
    explicit OKSocialAdapter(SocialAdapterParams params, foundation::IHttpClient* http = nullptr);
    ~OKSocialAdapter() override;

    std::string TAG() const override { return "[OKSocialAdapter] "; }
    foundation::Promise<std::vector<SocialProfile>> GetFriends(int page) override;
    foundation::Promise<std::vector<SocialProfile>> GetAppFriends() override;
    foundation::Promise<SocialProfile> GetProfile() override;
    TransactionQueueData ParseTransactionQueue(const Json& transaction) override;
    foundation::Promise<Json> Invite(const std::string& message, const Json& params) override;
    std::string Uid() const override { return TextVar("logged_user_id"); }
    bool AppUser() const override { return Var("authorized").value_or("") == "1"; }
    std::optional<std::string> CommunityURL() const override;
    std::string FlashVarsReferrer() const override { return TextVar("referer"); }
    /// "custom_args" unescaped and split at "&" into key=value pairs.
    Json WallParams() const override;

    JsonPromise Api(const std::string& method, const Json& arguments) { return _network->SendToSN(method, arguments); }
    std::optional<SocialProfile> CreateProfile(Json data) const;
    OKAdapterNetworkManager& Network() { return *_network; }

private:
    JsonPromise PaymentHandler(const Payment& action);
    JsonPromise RequestHandler(const SocialRequest& action);
    JsonPromise ShowAdvertising(const Advertising& action);
    void ConfirmMidroll(const Json* data);
    ProfilesPromise FriendsPage(const std::vector<std::string>& cached, int page);

    std::unique_ptr<foundation::IHttpClient> _ownHttp;
    foundation::Disposable _pump;
    std::unique_ptr<OKAdapterNetworkManager> _network;
};

} // namespace game

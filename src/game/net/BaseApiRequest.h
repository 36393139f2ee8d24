#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/net/BaseRequest.h"

namespace game {

/// The advert facts of an operation paid by watching an advert.
struct AdOptions {
    std::int32_t Tp = 0;
    std::int32_t Adp_id = 0;
    std::int32_t Stm = 0;
    std::optional<std::map<std::string, foundation::fields::Json>> AdvertParams;
    std::int32_t PartnerAdp_id = 0;  // the partner's placement id; not sent with the envelope

    /// The options of a finished view: `Stm` from the advertising controller's view start
    /// (0 without the central object), `Tp` 1. Defined with the advertising controller.
    static AdOptions Of(std::int32_t advertId, std::int32_t partnerPointId,
                        std::optional<std::map<std::string, foundation::fields::Json>> advertParams);
};

/// The envelope of every request to the API endpoint. Identity, clocks, group, version
/// and session key are taken when the request is built and never refreshed.
class BaseApiRequest : public BaseRequest {
public:
    std::uint32_t Sequence = 0;             ///< "seq": set by the queued request manager
    std::optional<std::string> Uid;         ///< "uid"
    std::optional<std::string> Muid;        ///< "muid"
    std::optional<std::string> AuthKey;     ///< "auth_key"
    std::string Action;                     ///< "action"
    std::optional<std::string> SocialNetwork;  ///< "sn"
    std::int64_t Time = 0;                  ///< "tm": device UTC time, Unix seconds
    std::int64_t ServerTime = 0;            ///< "srv_tm": last stored server time
    std::int64_t Group = 0;                 ///< "grp": data group of the loaded static data
    std::optional<std::string> Version;     ///< "ver"
    std::optional<std::string> LastWindow;  ///< "win": set by PrepareToSend
    std::int32_t tp = 0;                    ///< "tp"
    std::int32_t adp_id = 0;                ///< "adp_id"
    std::int32_t AdShowTime = 0;            ///< "stm"
    std::optional<std::int32_t> Ssk;        ///< "ssk": the game's session key
    std::optional<std::map<std::string, foundation::fields::Json>> AdvertParams;  ///< "ad_params"

    /// Reads the player's identity, clocks, group, version and session key from the
    /// game; before the player model exists the identity stays empty.
    explicit BaseApiRequest(std::string action);

    static void Describe(auto& d) {
        d.Field("seq", &BaseApiRequest::Sequence).OmitDefault();
        d.Field("uid", &BaseApiRequest::Uid).OmitDefault();
        d.Field("muid", &BaseApiRequest::Muid).OmitDefault();
        d.Field("auth_key", &BaseApiRequest::AuthKey).OmitDefault().Secret();
        d.Field("action", &BaseApiRequest::Action).OmitDefault();
        d.Field("sn", &BaseApiRequest::SocialNetwork).OmitDefault();
        d.Field("tm", &BaseApiRequest::Time).OmitDefault();
        d.Field("srv_tm", &BaseApiRequest::ServerTime).OmitDefault();
        d.Field("grp", &BaseApiRequest::Group).OmitDefault();
        d.Field("ver", &BaseApiRequest::Version).OmitDefault();
        d.Field("win", &BaseApiRequest::LastWindow).OmitDefault();
        d.Field("tp", &BaseApiRequest::tp).OmitDefault();
        d.Field("adp_id", &BaseApiRequest::adp_id).OmitDefault();
        d.Field("stm", &BaseApiRequest::AdShowTime).OmitDefault();
        d.Field("ssk", &BaseApiRequest::Ssk).OmitDefault();
        d.Field("ad_params", &BaseApiRequest::AdvertParams).OmitDefault();
    }

    foundation::fields::Json ToJson(const foundation::fields::WriteOptions& options = {}) const override;
    /// Takes the last window's name when there is one.
    void PrepareToSend() override;
    /// Version, Uid, AuthKey and SocialNetwork are left out of inner batch records.
    void SetAsMulti() override;
    /// Copies the advert facts; nothing changes without options.
    void UpdateByAdOptions(const AdOptions* adOptions);
};
FIELDS_RECORD(BaseApiRequest);

/// A batch of fire-and-forget requests sent as one API request, action "requests".
class BaseApiMultiRequest : public RequestRecord<BaseApiMultiRequest, BaseApiRequest> {
public:
    std::vector<std::shared_ptr<BaseRequest>> requests;  ///< "requests", always written

    BaseApiMultiRequest();
    explicit BaseApiMultiRequest(std::vector<std::shared_ptr<BaseRequest>> inner);

    static void Describe(auto& d) {
        BaseApiRequest::Describe(d);
        d.Field("requests", &BaseApiMultiRequest::requests);
    }

    /// Clears the inner records first, then prepares the batch's own envelope.
    void PrepareToSend() override;
};
FIELDS_RECORD(BaseApiMultiRequest);

} // namespace game

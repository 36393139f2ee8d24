#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "game/net/BaseRequest.h"
#include "game/net/BaseResponse.h"
#include "game/net/Operation.h"

namespace game {

/// The registration request of a new device account.
struct RegisterRequest : RequestRecord<RegisterRequest> {
    std::string SocialNetwork;                 ///< "sn"
    std::string advertising_id;                ///< "advertising_id"
    std::string fl_uid;                        ///< "fl_uid"
    std::string fl_auth_key;                   ///< "fl_auth_key"
    std::string model;                         ///< "model"
    std::optional<std::string> Test;           ///< "test"
    std::string Version;                       ///< "ver": set just before sending
    std::int64_t Group = 0;                    ///< "grp"
    /// "af": the attribution partner's conversion record, when one was received.
    std::optional<std::map<std::string, foundation::fields::Json>> AppsFlayerData;
    std::string AppsFlyerId;                   ///< "af_id"

    void PrepareToSend() override;

    static void Describe(auto& d) {
        d.Field("sn", &RegisterRequest::SocialNetwork);
        d.Field("advertising_id", &RegisterRequest::advertising_id).OmitDefault();
        d.Field("fl_uid", &RegisterRequest::fl_uid).OmitDefault();
        d.Field("fl_auth_key", &RegisterRequest::fl_auth_key).OmitDefault().Secret();
        d.Field("model", &RegisterRequest::model).OmitDefault();
        d.Field("test", &RegisterRequest::Test);
        d.Field("ver", &RegisterRequest::Version);
        d.Field("grp", &RegisterRequest::Group);
        d.Field("af", &RegisterRequest::AppsFlayerData).OmitDefault();
        d.Field("af_id", &RegisterRequest::AppsFlyerId).OmitDefault();
    }
};
FIELDS_RECORD(RegisterRequest);

struct RegisterResponse : ResponseRecord<RegisterResponse, BaseResponse> {
    std::string MobileUid;        ///< "muid"
    std::string MobileAuthKey;    ///< "mauth_key"
    std::int32_t Wait_Model = 0;  ///< "wait_model": seconds to wait for a data update at start
    bool NeedShowGDPR = false;    ///< "gdpr"

    static void Describe(auto& d) {
        BaseResponse::Describe(d);
        d.Field("muid", &RegisterResponse::MobileUid).OmitDefault();
        d.Field("mauth_key", &RegisterResponse::MobileAuthKey).OmitDefault().Secret();
        d.Field("wait_model", &RegisterResponse::Wait_Model).OmitDefault();
        d.Field("gdpr", &RegisterResponse::NeedShowGDPR, BoolConverter{}).OmitDefault();
    }
};
FIELDS_RECORD(RegisterResponse);

/// Registers a new device account ("reg_guest.php").
class RegisterOperation : public Operation<RegisterRequest, RegisterResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    static constexpr const char* FILE = "reg_guest.php";

    /// What the game knows of the device when it registers.
    struct DeviceFacts {
        std::string Model;
        std::optional<std::map<std::string, foundation::fields::Json>> AttributionData;
        std::string AttributionId;
    };

    /// The group comes from the game; the login chain passes no fl identity and no test text.
    explicit RegisterOperation(std::optional<std::string> network, std::optional<std::string> flUid = std::nullopt,
                               std::optional<std::string> flAuthKey = std::nullopt,
                               std::optional<std::string> test = std::nullopt, DeviceFacts device = {});

    std::string GetRequestFile() const override { return FILE; }
};

/// The identity request of a device account.
struct GetProfileRequest : RequestRecord<GetProfileRequest> {
    std::string SocialNetwork;            ///< "sn"
    std::string MobileUid;                ///< "muid"
    std::string MobileAuthKey;            ///< "mauth_key"
    std::optional<std::string> Hardware;  ///< "hw"
    std::string Version;                  ///< "ver": set just before sending

    void PrepareToSend() override;

    static void Describe(auto& d) {
        d.Field("sn", &GetProfileRequest::SocialNetwork);
        d.Field("muid", &GetProfileRequest::MobileUid);
        d.Field("mauth_key", &GetProfileRequest::MobileAuthKey).Secret();
        d.Field("hw", &GetProfileRequest::Hardware);
        d.Field("ver", &GetProfileRequest::Version);
    }
};
FIELDS_RECORD(GetProfileRequest);

struct GetProfileResponse : ResponseRecord<GetProfileResponse, BaseResponse> {
    std::string Uid;      ///< "uid"
    std::string AuthKey;  ///< "auth_key"

    static void Describe(auto& d) {
        BaseResponse::Describe(d);
        d.Field("uid", &GetProfileResponse::Uid).OmitDefault();
        d.Field("auth_key", &GetProfileResponse::AuthKey).OmitDefault().Secret();
    }
};
FIELDS_RECORD(GetProfileResponse);

/// Fetches the player's identity for a device account ("get_profile.php").
class GetProfileOperation : public Operation<GetProfileRequest, GetProfileResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    static constexpr const char* FILE = "get_profile.php";

    GetProfileOperation(std::string network, std::string mobileUid, std::string mobileAuthKey,
                        std::optional<std::string> hardware = std::nullopt);

    std::string GetRequestFile() const override { return FILE; }
};

} // namespace game

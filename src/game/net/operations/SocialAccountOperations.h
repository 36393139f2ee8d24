/*
 * Declares three server calls about social-network accounts, each as a request record, a response
 * record and an operation that ties the two together and names the server file. Each record lists
 * its fields in Describe, which pairs a JSON key with a member. Records built from others call the
 * Describe of their parts on the same descriptor. Two calls share auth.php and one set of request
 * fields, while the link update has a smaller request without a token. AccountIdentity only feeds
 * the constructors and has no JSON form.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "game/data/static/StaticDataRecords.h"
#include "game/net/Operation.h"
#include "game/net/records/ServerUser.h"

namespace game {

/// The ids and keys of the player's register data.
struct AccountIdentity {
    std::string Uid;
    std::string AuthKey;
    // The mobile pair travels beside Uid and AuthKey under keys of its own, so one request carries
    // both sets of credentials.
    std::string MobileUid;
    std::string MobileAuthKey;
};

/// A social-network account as the server describes it; also the value type of an
/// answer's "profiles".
struct SNUserInfo {
    std::string uid;
    std::string auth_key;
    std::int32_t level = 0;
    std::string fn;
    std::int32_t rt = 0;
    std::int32_t exp = 0;
    std::string avatar;
    std::int32_t money = 0;

    // The auto parameter makes this a template, so one field list serves both the JSON reader and
    // the writer. A member that is not listed here does not take part in either.
    static void Describe(auto& d) {
        d.Field("uid", &SNUserInfo::uid).OmitDefault();
        // Secret marks credentials, as it does for the tokens and keys of the requests below. A
        // new field that holds a key needs the mark as well.
        d.Field("auth_key", &SNUserInfo::auth_key).OmitDefault().Secret();
        d.Field("level", &SNUserInfo::level).OmitDefault();
        d.Field("fn", &SNUserInfo::fn).OmitDefault();
        d.Field("rt", &SNUserInfo::rt).OmitDefault();
        d.Field("exp", &SNUserInfo::exp).OmitDefault();
        d.Field("avatar", &SNUserInfo::avatar).OmitDefault();
        d.Field("money", &SNUserInfo::money).OmitDefault();
    }
};
// Each record in this header has this line and a matching FIELDS_RECORD_DEFINE in the .cpp, where
// its JSON code is compiled. A new record needs both.
FIELDS_RECORD(SNUserInfo);

/// What both social-network requests of "auth.php" send about the token and the account.
struct SNAuthFields {
    std::string AuthToken;      ///< "auth_token"
    std::string sn;             ///< "sn"
    std::string AuthSn;         ///< "auth_sn"
    std::int32_t info = 0;      ///< "info"
    std::string Uid;            ///< "uid"
    std::string AuthKey;        ///< "auth_key"
    std::string MobileUid;      ///< "muid"
    std::string MobileAuthKey;  ///< "mauth_key"

    static void Describe(auto& d) {
        d.Field("auth_token", &SNAuthFields::AuthToken).OmitDefault().Secret();
        d.Field("sn", &SNAuthFields::sn).OmitDefault();
        d.Field("auth_sn", &SNAuthFields::AuthSn).OmitDefault();
        d.Field("info", &SNAuthFields::info).OmitDefault();
        d.Field("uid", &SNAuthFields::Uid).OmitDefault();
        d.Field("auth_key", &SNAuthFields::AuthKey).OmitDefault().Secret();
        d.Field("muid", &SNAuthFields::MobileUid).OmitDefault();
        d.Field("mauth_key", &SNAuthFields::MobileAuthKey).OmitDefault().Secret();
    }
};
FIELDS_RECORD(SNAuthFields);

// Inherits its fields from SNAuthFields, so the operation sets Uid, AuthKey and the others
// directly on the request object.
struct GetSNUserInfoRequest : RequestRecord<GetSNUserInfoRequest>, SNAuthFields {
    std::string code;  ///< "code": never filled

    static void Describe(auto& d) {
        d.Field("code", &GetSNUserInfoRequest::code).OmitDefault();
        // Passing on the same d puts the shared keys next to "code" at one level instead of in a
        // nested object.
        SNAuthFields::Describe(d);
    }
};
FIELDS_RECORD(GetSNUserInfoRequest);

// The answer is itself an SNUserInfo, with the account's keys at the same level as those of
// BaseResponse. A key added to SNUserInfo therefore becomes a key of this answer too and must not
// clash with one of the base.
struct GetSNUserInfoResponse : ResponseRecord<GetSNUserInfoResponse, BaseResponse>, SNUserInfo {
    static void Describe(auto& d) {
        BaseResponse::Describe(d);
        SNUserInfo::Describe(d);
    }
};
FIELDS_RECORD(GetSNUserInfoResponse);

/// Asks the server about a social-network account ("auth.php").
class GetSNUserInfoOperation : public Operation<GetSNUserInfoRequest, GetSNUserInfoResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    static constexpr const char* FILE = "auth.php";
    // The strings are moved into the request and identity is only copied from, so identity need
    // not outlive the call.
    GetSNUserInfoOperation(std::string accessToken, std::string authNetwork, const AccountIdentity& identity,
                           std::string currentNetwork);
    std::string GetRequestFile() const override { return FILE; }
};

/// "info" is left at 0.
struct LinkToSNRequest : RequestRecord<LinkToSNRequest>, SNAuthFields {
    static void Describe(auto& d) { SNAuthFields::Describe(d); }
};
FIELDS_RECORD(LinkToSNRequest);

// Repeats the account keys of SNUserInfo, except "money", instead of inheriting them. An account
// field that both answers carry has to be added in both records.
struct LinkToSNResponse : ResponseRecord<LinkToSNResponse, BaseResponse> {
    std::string uid;
    std::string auth_key;
    std::int32_t level = 0;
    std::string fn;
    std::int32_t rt = 0;
    std::int32_t exp = 0;
    std::string avatar;
    // A std::map keeps one entry per key and iterates in key order, whatever order the answer
    // used.
    std::map<std::string, FileWithVersionData> Files;  ///< "files"
    // An empty optional tells an answer without a profile from one whose profile holds only
    // default values, so test it before reading.
    std::optional<ServerUser> Profile;                 ///< "profile"

    static void Describe(auto& d) {
        BaseResponse::Describe(d);
        d.Field("uid", &LinkToSNResponse::uid).OmitDefault();
        d.Field("auth_key", &LinkToSNResponse::auth_key).OmitDefault().Secret();
        d.Field("level", &LinkToSNResponse::level).OmitDefault();
        d.Field("fn", &LinkToSNResponse::fn).OmitDefault();
        d.Field("rt", &LinkToSNResponse::rt).OmitDefault();
        d.Field("exp", &LinkToSNResponse::exp).OmitDefault();
        d.Field("avatar", &LinkToSNResponse::avatar).OmitDefault();
        d.Field("files", &LinkToSNResponse::Files).OmitDefault();
        d.Field("profile", &LinkToSNResponse::Profile).OmitDefault();
    }
};
FIELDS_RECORD(LinkToSNResponse);

/// Links a social network to the account ("auth.php").
class LinkToSNOperation : public Operation<LinkToSNRequest, LinkToSNResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    static constexpr const char* FILE = "auth.php";
    LinkToSNOperation(std::string currentUid, std::string accessToken, std::string network,
                      const AccountIdentity& identity, std::string currentNetwork);
    std::string GetRequestFile() const override { return FILE; }
};

// Has no token, "auth_sn" or "info", so it lists its fields itself rather than taking
// SNAuthFields. The identity keys are spelled as they are there.
struct UpdateLinkRequest : RequestRecord<UpdateLinkRequest> {
    std::string Uid;            ///< "uid"
    std::string AuthKey;        ///< "auth_key"
    std::string MobileUid;      ///< "muid"
    std::string MobileAuthKey;  ///< "mauth_key"
    // The default matters only for a record built by hand, since the constructor of
    // UpdateLinkOperation always assigns it.
    bool NeedProfile = false;   ///< "need_profile"
    std::string sn;             ///< "sn"

    static void Describe(auto& d) {
        d.Field("uid", &UpdateLinkRequest::Uid).OmitDefault();
        d.Field("auth_key", &UpdateLinkRequest::AuthKey).OmitDefault().Secret();
        d.Field("muid", &UpdateLinkRequest::MobileUid).OmitDefault();
        d.Field("mauth_key", &UpdateLinkRequest::MobileAuthKey).OmitDefault().Secret();
        d.Field("need_profile", &UpdateLinkRequest::NeedProfile).OmitDefault();
        d.Field("sn", &UpdateLinkRequest::sn).OmitDefault();
    }
};
FIELDS_RECORD(UpdateLinkRequest);

struct UpdateLinkResponse : ResponseRecord<UpdateLinkResponse, BaseResponse> {
    std::optional<ServerUser> Profile;  ///< "profile"

    static void Describe(auto& d) {
        BaseResponse::Describe(d);
        d.Field("profile", &UpdateLinkResponse::Profile).OmitDefault();
    }
};
FIELDS_RECORD(UpdateLinkResponse);

/// Refreshes the account's link ("update_link.php").
class UpdateLinkOperation : public Operation<UpdateLinkRequest, UpdateLinkResponse> {
public:
    static constexpr bool ANSWERED_LOCALLY = false;
    static constexpr const char* FILE = "update_link.php";
    // Unlike LinkToSNOperation, this takes the uid from identity along with the keys.
    UpdateLinkOperation(bool needProfile, const AccountIdentity& identity, std::string currentNetwork);
    std::string GetRequestFile() const override { return FILE; }
};

} // namespace game

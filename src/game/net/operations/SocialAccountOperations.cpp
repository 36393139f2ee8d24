/*
 * Each constructor builds a complete request record and hands it to SetRequestObject, so an
 * operation is ready to send once it exists. Credentials are copied from the caller's
 * AccountIdentity, while tokens and network names are taken by value and moved in. The macros at
 * the end supply the JSON code for the records that the header declares.
 */
#include "game/net/operations/SocialAccountOperations.h"

#include "foundation/fields/Json.h"

namespace game {

GetSNUserInfoOperation::GetSNUserInfoOperation(std::string accessToken, std::string authNetwork,
                                               const AccountIdentity& identity, std::string currentNetwork) {
    auto request = std::make_shared<GetSNUserInfoRequest>();
    request->AuthToken = std::move(accessToken);
    // sn takes currentNetwork and AuthSn takes authNetwork. Both are plain strings, so swapped
    // arguments compile and go out under each other's key.
    request->sn = std::move(currentNetwork);
    request->AuthSn = std::move(authNetwork);
    // Sets this request apart from the one of LinkToSNOperation, which fills the same shared
    // fields for the same server file.
    request->info = 1;
    request->Uid = identity.Uid;
    request->AuthKey = identity.AuthKey;
    request->MobileUid = identity.MobileUid;
    request->MobileAuthKey = identity.MobileAuthKey;
    SetRequestObject(std::move(request));
}

LinkToSNOperation::LinkToSNOperation(std::string currentUid, std::string accessToken, std::string network,
                                     const AccountIdentity& identity, std::string currentNetwork) {
    auto request = std::make_shared<LinkToSNRequest>();
    request->AuthToken = std::move(accessToken);
    request->sn = std::move(currentNetwork);
    request->AuthSn = std::move(network);
    // The uid comes from the argument and identity.Uid is not read, although the keys below still
    // come from identity.
    request->Uid = std::move(currentUid);
    request->AuthKey = identity.AuthKey;
    request->MobileUid = identity.MobileUid;
    request->MobileAuthKey = identity.MobileAuthKey;
    SetRequestObject(std::move(request));
}

UpdateLinkOperation::UpdateLinkOperation(bool needProfile, const AccountIdentity& identity, std::string currentNetwork) {
    auto request = std::make_shared<UpdateLinkRequest>();
    request->Uid = identity.Uid;
    request->AuthKey = identity.AuthKey;
    request->MobileUid = identity.MobileUid;
    request->MobileAuthKey = identity.MobileAuthKey;
    request->NeedProfile = needProfile;
    request->sn = std::move(currentNetwork);
    SetRequestObject(std::move(request));
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(SNUserInfo)
FIELDS_RECORD_DEFINE(SNAuthFields)
FIELDS_RECORD_DEFINE(GetSNUserInfoRequest)
FIELDS_RECORD_DEFINE(GetSNUserInfoResponse)
FIELDS_RECORD_DEFINE(LinkToSNRequest)
FIELDS_RECORD_DEFINE(LinkToSNResponse)
FIELDS_RECORD_DEFINE(UpdateLinkRequest)
FIELDS_RECORD_DEFINE(UpdateLinkResponse)

} // namespace game

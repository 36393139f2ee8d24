/*
 * Builds the two requests of a device account: registration, and the fetch of the player's
 * identity. The constructors fill the records, but the app version is left to PrepareToSend, so it
 * has to run before the request is written or "ver" stays empty. Registration also reads the
 * network and group from the current NetEnvironment, which must therefore be set up beforehand.
 */
#include "game/net/operations/RegisterOperation.h"

#include "foundation/fields/Json.h"
#include "game/net/INetEnvironment.h"

namespace game {

void RegisterRequest::PrepareToSend() { Version = NetEnvironment::Current().AppVersion(); }

RegisterOperation::RegisterOperation(std::optional<std::string> network, std::optional<std::string> flUid,
                                     std::optional<std::string> flAuthKey, std::optional<std::string> test,
                                     DeviceFacts device) {
    auto request = std::make_shared<RegisterRequest>();
    // A given network wins even when it is an empty string; only nullopt falls back to the
    // environment's network, and to "" if that has none.
    request->SocialNetwork = network ? *network : NetEnvironment::Current().SocialNetwork().value_or("");
    request->fl_uid = flUid.value_or("");
    request->fl_auth_key = flAuthKey.value_or("");
    // Stays optional, unlike the fl values above, so a missing text remains distinct from an empty
    // one.
    request->Test = std::move(test);
    request->model = std::move(device.Model);
    // Read at construction, unlike the version, so a group loaded later does not reach this
    // request.
    request->Group = NetEnvironment::Current().LoadedGroup();
    request->AppsFlayerData = std::move(device.AttributionData);
    request->AppsFlyerId = std::move(device.AttributionId);
    SetRequestObject(std::move(request));
}

void GetProfileRequest::PrepareToSend() { Version = NetEnvironment::Current().AppVersion(); }

// The first three parameters are all strings, so their order matters; the network has no fallback
// here.
GetProfileOperation::GetProfileOperation(std::string network, std::string mobileUid, std::string mobileAuthKey,
                                         std::optional<std::string> hardware) {
    auto request = std::make_shared<GetProfileRequest>();
    request->SocialNetwork = std::move(network);
    request->MobileUid = std::move(mobileUid);
    request->MobileAuthKey = std::move(mobileAuthKey);
    request->Hardware = std::move(hardware);
    SetRequestObject(std::move(request));
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(RegisterRequest)
FIELDS_RECORD_DEFINE(RegisterResponse)
FIELDS_RECORD_DEFINE(GetProfileRequest)
FIELDS_RECORD_DEFINE(GetProfileResponse)

} // namespace game

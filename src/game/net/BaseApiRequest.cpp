/*
 * Fills the envelope of API requests in stages: the constructor copies a snapshot of the net
 * environment, UpdateByAdOptions can add advert facts, and PrepareToSend notes the last window. In
 * a batch, the shared identity stays on the outer envelope and is stripped from the inner
 * requests.
 */
#include "game/net/BaseApiRequest.h"

#include "foundation/fields/Json.h"
#include "game/net/INetEnvironment.h"

namespace game {

BaseApiRequest::BaseApiRequest(std::string action) : Action(std::move(action)) {
    const INetEnvironment& environment = NetEnvironment::Current();
    Uid = environment.Uid();
    Muid = environment.MobileUid();
    AuthKey = environment.AuthKey();
    SocialNetwork = environment.SocialNetwork();
    Time = environment.DeviceTime();
    ServerTime = environment.ServerTime();
    Group = environment.LoadedGroup();
    Version = environment.AppVersion();
    Ssk = environment.SessionKey();
}

foundation::fields::Json BaseApiRequest::ToJson(const foundation::fields::WriteOptions& options) const {
    return foundation::fields::ToJson(*this, options);
}

void BaseApiRequest::PrepareToSend() {
    std::string window = NetEnvironment::Current().LastWindow();
    // An empty name keeps the LastWindow set earlier instead of erasing it.
    if (!window.empty()) LastWindow = std::move(window);
}

void BaseApiRequest::SetAsMulti() {
    // Emptied optionals vanish from the JSON because Describe marks them OmitDefault.
    Version.reset();
    Uid.reset();
    AuthKey.reset();
    SocialNetwork.reset();
}

void BaseApiRequest::UpdateByAdOptions(const AdOptions* adOptions) {
    if (!adOptions) return;
    adp_id = adOptions->Adp_id;
    AdShowTime = adOptions->Stm;
    tp = adOptions->Tp;
    AdvertParams = adOptions->AdvertParams;
}

BaseApiMultiRequest::BaseApiMultiRequest() : RequestRecord("requests") {}

BaseApiMultiRequest::BaseApiMultiRequest(std::vector<std::shared_ptr<BaseRequest>> inner)
    : RequestRecord("requests") {
    requests = std::move(inner);
}

void BaseApiMultiRequest::PrepareToSend() {
    // Null entries are skipped. The inner requests get SetAsMulti but not PrepareToSend, so this
    // step sets the window on the batch alone.
    for (const auto& request : requests)
        if (request) request->SetAsMulti();
    BaseApiRequest::PrepareToSend();
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(BaseApiRequest)
FIELDS_RECORD_DEFINE(BaseApiMultiRequest)

} // namespace game

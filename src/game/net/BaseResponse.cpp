/*
 * Fills and writes a bare BaseResponse through its field description, and hands an answer's time
 * and session key to the current environment.
 */
#include "game/net/BaseResponse.h"

#include "foundation/fields/Json.h"
#include "game/net/INetEnvironment.h"
#include "game/net/NetJson.h"

namespace game {

foundation::fields::ReadResult BaseResponse::ReadJson(std::string_view text) {
    // Here *this has the base type, so only base fields are filled; ResponseRecord overrides this
    // with the derived type.
    return NetJson::Populate(text, *this);
}

foundation::fields::Json BaseResponse::ToJson(const foundation::fields::WriteOptions& options) const {
    return foundation::fields::ToJson(*this, options);
}

void BaseResponse::OnParsed(const std::string&) {
    INetEnvironment& environment = NetEnvironment::Current();
    environment.UpdateServerTime(TimeStamp);
    if (Fstssk) environment.SetSessionKey(*Fstssk);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerItemInfo)
FIELDS_RECORD_DEFINE(BaseResponse)

} // namespace game

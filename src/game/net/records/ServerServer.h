#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/data/static/IdMap.h"
#include "game/net/records/CopyPtr.h"
#include "game/net/records/ServerAd.h"

namespace game {

class ServerUser;

/// Server-side data kept in the profile and sent beside it: offers as the server wrote
/// them, drops, a replacement profile, messages.
class ServerServer {
public:
    using Json = foundation::fields::Json;

    /// "actions": in the order received, on which "the first offer of a kind wins" rests.
    std::optional<IdMap<Json>> Offers;
    std::optional<std::vector<ServerDrop>> Drop;                               ///< "drop"
    CopyPtr<ServerUser> Profile;                                               ///< "profile"
    std::optional<std::vector<std::map<std::string, std::string>>> ServerMessages;  ///< "msg"

    /// The offers, made empty when there are none.
    IdMap<Json>& GetOffers();
    /// The first offer (in received order) whose kind is `type`; (0, null) when there is none.
    std::pair<std::int32_t, Json> GetOfferByType(const std::string& type);

    static void Describe(auto& d) {
        d.Field("actions", &ServerServer::Offers).OmitDefault();
        d.Field("drop", &ServerServer::Drop).OmitDefault();
        d.Field("profile", &ServerServer::Profile).OmitDefault();
        d.Field("msg", &ServerServer::ServerMessages).OmitDefault();
    }
};
FIELDS_RECORD(ServerServer);

} // namespace game

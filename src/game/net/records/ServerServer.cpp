/*
 * Finds stored offers by kind, parsing the kept JSON into a ServerOffer on each search.
 */
#include "game/net/records/ServerServer.h"

#include "foundation/fields/Json.h"
#include "game/net/records/ServerOffer.h"
#include "game/net/records/ServerUser.h"

namespace game {

IdMap<ServerServer::Json>& ServerServer::GetOffers() {
    if (!Offers) Offers.emplace();
    return *Offers;
}

// Turns absent Offers into an empty map as a side effect. An entry that fails to parse is skipped,
// and the result is a copy.
std::pair<std::int32_t, ServerServer::Json> ServerServer::GetOfferByType(const std::string& type) {
    for (const auto& [id, json] : GetOffers()) {
        ServerOffer offer;
        if (foundation::fields::FromJson(json, offer) && offer.Type == type) return {id, json};
    }
    return {0, Json(nullptr)};
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerServer)

} // namespace game

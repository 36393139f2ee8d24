#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "foundation/fields/RecordDecl.h"
#include "foundation/random/Random.h"

namespace game {

struct Item;
struct ItemOffer;
class ItemOffers;
struct ServerUserUpgrades;

/// State of the advert item offers: a coefficient per offer and a rotating index.
class ServerItemOffers {
public:
    std::optional<std::map<std::int32_t, float>> _currentKoefs;  ///< "k"
    std::int32_t _currentIndex = 0;                              ///< "ind"

    /// Picks the offer at the rotating index among the table's offers open at `playerLevel`
    /// (the profile's level, 1 without one) into `offer`, and the item it gives: a random one
    /// of its items open at that level or, for an offer naming upgrades, of those that the
    /// upgrades' current prices ask for. No open offer: both none; no item to give: no item.
    const Item* GenerateItemOffer(const ItemOffer*& offer, const ItemOffers& table, std::int32_t playerLevel,
                                  const ServerUserUpgrades* upgrades, foundation::Random& random);
    /// The offer's coefficient, StartKoef on first use.
    float GetKoef(const ItemOffer& offer);
    /// Not taken: the index moves on, the coefficient shrinks, not below MinKoef.
    void OnFail(const ItemOffer& offer);
    /// Taken: the coefficient grows, not above MaxKoef; the index stays.
    void OnSuccess(const ItemOffer& offer);

    static void Describe(auto& d) {
        d.Field("k", &ServerItemOffers::_currentKoefs).WriteNull();
        d.Field("ind", &ServerItemOffers::_currentIndex);
    }
};
FIELDS_RECORD(ServerItemOffers);

} // namespace game

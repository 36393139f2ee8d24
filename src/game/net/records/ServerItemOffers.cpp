/*
 * Picks the item to offer a player and adapts a per-offer coefficient to the answers.
 * GenerateItemOffer takes the offer at _currentIndex among those open at the player's level, then
 * draws one of its eligible items at random. OnFail moves the index on and stores the refused
 * coefficient; OnSuccess stores the taken one and leaves the index alone.
 */
#include "game/net/records/ServerItemOffers.h"

#include <algorithm>
#include <vector>

#include "foundation/fields/Json.h"
#include "game/core/util/RandomDraw.h"
#include "game/data/items/Shop.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUserUpgrades.h"

namespace game {

namespace {

// The offer's conditions whose items the upgrades' current prices ask for, each item once.
std::vector<const ItemOfferCondition*> ConditionsByUpgradePrices(const ItemOffer& offer, std::int32_t playerLevel,
                                                                 const ServerUserUpgrades& levels) {
    std::vector<const ItemOfferCondition*> found;
    std::vector<std::int32_t> seen;
    for (const UpgradeData* upgrade : offer.Upgrades()) {
        if (!upgrade) continue;
        auto price = upgrade->GetPrice(levels.GetCurrentLevel(upgrade), levels.GetEntityLevel(upgrade->Entity()));
        for (const ItemCount& entry : *price) {
            // Marked as seen before the condition is looked up, so an item priced by several
            // upgrades enters the draw once and gains no extra chance.
            if (std::find(seen.begin(), seen.end(), entry.ItemId) != seen.end()) continue;
            seen.push_back(entry.ItemId);
            auto condition = std::find_if(offer.Items.begin(), offer.Items.end(), [&](const ItemOfferCondition& c) {
                return c.ItemId == entry.ItemId && c.MinLevel <= playerLevel;
            });
            // The pointers refer into offer.Items, so they hold only while that list is unchanged.
            if (condition != offer.Items.end()) found.push_back(&*condition);
        }
    }
    return found;
}

} // namespace

const Item* ServerItemOffers::GenerateItemOffer(const ItemOffer*& offer, const ItemOffers& table,
                                                std::int32_t playerLevel, const ServerUserUpgrades* upgrades,
                                                foundation::Random& random) {
    // The output is set before candidates are gathered, so a null item can come back together with
    // a non-null offer; a null offer means none is open at this level.
    offer = nullptr;
    std::vector<const ItemOffer*> available;
    for (const auto& [id, record] : table.All())
        if (record.IsAvailableByLevel(playerLevel)) available.push_back(&record);
    if (available.empty()) return nullptr;
    // Wraps the index after OnFail and also covers a list that has become shorter: with 3 open
    // offers, index 3 returns to 0.
    if (_currentIndex < 0 || _currentIndex >= static_cast<std::int32_t>(available.size())) _currentIndex = 0;
    offer = available[static_cast<std::size_t>(_currentIndex)];

    std::vector<const ItemOfferCondition*> candidates;
    if (offer->UpgradeIds.empty()) {
        // An item is never offered below its own level, even though the offer is open.
        for (const auto& condition : offer->Items)
            if (condition.MinLevel <= playerLevel) candidates.push_back(&condition);
    } else {
        // Without the player's upgrades, prices are taken from a default-constructed record,
        // shared by all calls.
        static const ServerUserUpgrades defaultLevels;
        candidates = ConditionsByUpgradePrices(*offer, playerLevel, upgrades ? *upgrades : defaultLevels);
    }
    if (candidates.empty()) return nullptr;
    const auto pick = RandomDraw::Int(0, static_cast<std::int64_t>(candidates.size()), random);
    return candidates[static_cast<std::size_t>(pick)]->Item(offer->Static());
}

float ServerItemOffers::GetKoef(const ItemOffer& offer) {
    if (!_currentKoefs) _currentKoefs.emplace();
    // StartKoef is used only when the offer has no entry yet; later calls return the stored value
    // unchanged.
    auto [it, inserted] = _currentKoefs->try_emplace(offer.Id, offer.StartKoef);
    return it->second;
}

void ServerItemOffers::OnFail(const ItemOffer& offer) {
    // Must come first, as GetKoef creates the map and the entry that the assignment below
    // dereferences.
    float koef = GetKoef(offer);
    // May run past the last offer; the next GenerateItemOffer brings it back into range.
    ++_currentIndex;
    (*_currentKoefs)[offer.Id] = offer.Refused(koef);
}

void ServerItemOffers::OnSuccess(const ItemOffer& offer) {
    float koef = GetKoef(offer);
    (*_currentKoefs)[offer.Id] = offer.Taken(koef);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerItemOffers)

} // namespace game

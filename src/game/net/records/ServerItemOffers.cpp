#include "game/net/records/ServerItemOffers.h"

#include <algorithm>

namespace game {

const ItemOfferKoefs* ServerItemOffers::GenerateItemOffer(const std::vector<const ItemOfferKoefs*>& available) {
    if (available.empty()) return nullptr;
    const auto size = static_cast<std::int32_t>(available.size());
    if (_currentIndex >= size || _currentIndex < 0) _currentIndex = 0;
    return available[static_cast<std::size_t>(_currentIndex)];
}

float ServerItemOffers::GetKoef(const ItemOfferKoefs& offer) {
    if (!_currentKoefs) _currentKoefs.emplace();
    auto [it, inserted] = _currentKoefs->try_emplace(offer.Id, offer.StartKoef);
    return it->second;
}

void ServerItemOffers::OnFail(const ItemOfferKoefs& offer) {
    float koef = GetKoef(offer);
    ++_currentIndex;
    (*_currentKoefs)[offer.Id] = std::max(koef * offer.FailMult, offer.MinKoef);
}

void ServerItemOffers::OnSuccess(const ItemOfferKoefs& offer) {
    float koef = GetKoef(offer);
    (*_currentKoefs)[offer.Id] = std::min(koef + offer.SuccessAddition, offer.MaxKoef);
}

} // namespace game

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace game {

/// The coefficients of one advert item offer, as the static item-offer table gives them.
struct ItemOfferKoefs {
    std::int32_t Id = 0;
    float StartKoef = 1;
    float FailMult = 1;
    float MinKoef = 0;
    float MaxKoef = 1;
    float SuccessAddition = 0;
};

/// State of the advert item offers: a coefficient per offer and a rotating index.
class ServerItemOffers {
public:
    std::optional<std::map<std::int32_t, float>> _currentKoefs;  ///< "k"
    std::int32_t _currentIndex = 0;                              ///< "ind"

    /// The offer at the rotating index among `available` (the offers open at the player's
    /// level, in table order); none when the list is empty.
    const ItemOfferKoefs* GenerateItemOffer(const std::vector<const ItemOfferKoefs*>& available);
    /// The offer's coefficient, StartKoef on first use.
    float GetKoef(const ItemOfferKoefs& offer);
    /// Not taken: the index moves on, the coefficient shrinks, not below MinKoef.
    void OnFail(const ItemOfferKoefs& offer);
    /// Taken: the coefficient grows, not above MaxKoef; the index stays.
    void OnSuccess(const ItemOfferKoefs& offer);

    static void Describe(auto& d) {
        d.Field("k", &ServerItemOffers::_currentKoefs).WriteNull();
        d.Field("ind", &ServerItemOffers::_currentIndex);
    }
};

} // namespace game

/*
 * Stores what the player has bought and derives corrected totals from it, for profiles where some
 * of the numbers are absent or disagree. The stored fields are left as they are.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "foundation/fields/RecordDecl.h"

namespace game {

/// The player's purchase history.
struct ServerUserBank {
    std::optional<std::int32_t> BuyWeight;       ///< "b_weight"
    std::optional<std::int32_t> BuyWeightSum;    ///< "b_weight_sum"
    std::vector<std::int32_t> BoughtBankPos;     ///< "bought"
    std::optional<std::int32_t> PayCount;        ///< "pay_count"
    std::optional<std::int64_t> LevelLastPay;    ///< "level_last_pay"
    /// Shop item id -> the second from which the item can be taken again.
    std::map<std::int32_t, std::int64_t> ShopTimers;  ///< "shop_timers"

    // The sum can never be less than a single weight: an absent sum with a weight of 5 gives 5,
    // and a sum of 12 stays 12.
    std::int32_t FixedBuyWeightSum() const { return std::max(BuyWeightSum.value_or(0), BuyWeight.value_or(0)); }
    // Looks at BuyWeight alone; a positive sum or count does not make a payer.
    bool IsPayer() const { return BuyWeight.value_or(0) > 0; }
    std::int32_t FixedPayCount() const {
        if (PayCount.value_or(0) > 0) return *PayCount;
        // A payer without a recorded count has paid at least once, so weight 5 with count 0 gives
        // 1.
        return IsPayer() ? 1 : 0;
    }

    static void Describe(auto& d) {
        d.Field("b_weight", &ServerUserBank::BuyWeight).OmitDefault();
        d.Field("b_weight_sum", &ServerUserBank::BuyWeightSum).OmitDefault();
        d.Field("bought", &ServerUserBank::BoughtBankPos).OmitDefault();
        d.Field("pay_count", &ServerUserBank::PayCount).OmitDefault();
        d.Field("level_last_pay", &ServerUserBank::LevelLastPay).OmitDefault();
        d.Field("shop_timers", &ServerUserBank::ShopTimers).OmitDefault();
    }
};
FIELDS_RECORD(ServerUserBank);

} // namespace game

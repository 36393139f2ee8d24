#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

/// An item id with an amount: the unit of prices, rewards and drops. Only its four wire
/// members are read and written; a member at its default is left out.
struct ItemCount {
    std::int32_t ItemId = 0;  // "id"; 0: no item
    float Count = 0;  // "cnt"
    std::string ReplaceIconPath;  // "icon"
    std::shared_ptr<ItemCount> AlternativeItemCount;  // "alt"

    ItemCount() = default;
    ItemCount(std::int32_t itemId, float count, std::string replaceIconPath = {})
        : ItemId(itemId), Count(count), ReplaceIconPath(std::move(replaceIconPath)) {}

    static void Describe(auto& d) {
        d.Field("id", &ItemCount::ItemId).OmitDefault();
        d.Field("cnt", &ItemCount::Count).OmitDefault();
        d.Field("icon", &ItemCount::ReplaceIconPath).OmitDefault();
        d.Field("alt", &ItemCount::AlternativeItemCount).OmitDefault();
    }
};

/// An item count whose amount may be a formula of the player's values ("formula").
struct ItemCountFormula : ItemCount {
    std::string Formula;  // "formula"; empty: the fixed amount applies

    using ItemCount::ItemCount;

    static void Describe(auto& d) {
        ItemCount::Describe(d);
        d.Field("formula", &ItemCountFormula::Formula).OmitDefault();
    }
};

} // namespace game

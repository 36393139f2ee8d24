#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"

namespace game {

class FormulaExpression;

/// An item count whose amount may be a formula of the level arguments and the player's
/// values ("formula"). The expression is built on first use and not copied with the record.
struct ItemCountFormula : ItemCount {
    static constexpr const char* N = "n";
    static constexpr const char* TIER = "tier";
    static constexpr const char* N_TIER = "n_tier";

    std::string Formula;  // "formula"; empty: the fixed amount applies

    ItemCountFormula();
    ItemCountFormula(std::int32_t itemId, float count);
    ItemCountFormula(const struct Item* item, float count);
    ItemCountFormula(std::int32_t itemId, std::string formula);
    ItemCountFormula(const struct Item* item, std::string formula);
    ItemCountFormula(const ItemCountFormula& other);
    ItemCountFormula& operator=(const ItemCountFormula& other);
    ItemCountFormula(ItemCountFormula&&) noexcept;
    ItemCountFormula& operator=(ItemCountFormula&&) noexcept;
    ~ItemCountFormula();

    static void Describe(auto& d) {
        ItemCount::Describe(d);
        d.Field("formula", &ItemCountFormula::Formula).OmitDefault();
    }

    /// The fixed `Count` without a formula; else the formula's value, never below 0.
    float GetCount(int level = 0, int entityLevel = 0, int upgradeByLevel = 0) const;
    /// A count of the item with the computed amount when it is above 0; none without item.
    std::optional<ItemCount> GetItemCount(int level, int entityLevel, int upgradeByLevel) const;
    /// Builds the expression now (the load prepares upgrade formulas ahead of play).
    void ForceCreateExpression() const;
    /// The player-dependent names the formula reads (built on demand).
    const std::vector<std::string>& PlayerArguments() const;
    bool ReadsPlayerValues() const { return !PlayerArguments().empty(); }
    bool HasExpression() const { return _expression != nullptr; }

private:
    FormulaExpression& Expression() const;
    mutable std::unique_ptr<FormulaExpression> _expression;
};
FIELDS_RECORD(ItemCountFormula);

} // namespace game

/*
 * Gives an item count whose amount can come from a formula over levels and player values. The text
 * in Formula is turned into a FormulaExpression on first need and kept; with an empty text the
 * plain Count of the base is used and nothing is built. GetItemCount goes through GetCount, which
 * feeds the levels and UserFormula's reader to the expression.
 */
#include "game/data/items/ItemCountFormula.h"

#include <algorithm>

#include "foundation/fields/Json.h"
#include "game/data/items/FormulaExpression.h"
#include "game/data/items/Item.h"
#include "game/data/items/UserFormula.h"

namespace game {

ItemCountFormula::ItemCountFormula() = default;
ItemCountFormula::~ItemCountFormula() = default;
ItemCountFormula::ItemCountFormula(std::int32_t itemId, float count) : ItemCount(itemId, count) {}
ItemCountFormula::ItemCountFormula(const struct Item* item, float count) : ItemCount(item, count) {}
ItemCountFormula::ItemCountFormula(std::int32_t itemId, std::string formula)
    : ItemCount(itemId, 0), Formula(std::move(formula)) {}
ItemCountFormula::ItemCountFormula(const struct Item* item, std::string formula)
    : ItemCount(item, 0), Formula(std::move(formula)) {}
// The expression is not copied, since its parser points into its own object; the copy builds one
// when first asked.
ItemCountFormula::ItemCountFormula(const ItemCountFormula& other) : ItemCount(other), Formula(other.Formula) {}
ItemCountFormula& ItemCountFormula::operator=(const ItemCountFormula& other) {
    if (this != &other) {
        ItemCount::operator=(other);
        Formula = other.Formula;
        // Without this reset the object would go on evaluating the text it had before.
        _expression.reset();
    }
    return *this;
}
// Moving hands over the pointer and the expression itself stays in place, so the addresses its
// parser holds remain valid.
ItemCountFormula::ItemCountFormula(ItemCountFormula&&) noexcept = default;
ItemCountFormula& ItemCountFormula::operator=(ItemCountFormula&&) noexcept = default;

FormulaExpression& ItemCountFormula::Expression() const {
    // A text that does not build is kept as well, so its error is logged once per object and not
    // at every count.
    if (!_expression) _expression = std::make_unique<FormulaExpression>(Formula);
    return *_expression;
}

void ItemCountFormula::ForceCreateExpression() const {
    if (!Formula.empty()) Expression();
}

const std::vector<std::string>& ItemCountFormula::PlayerArguments() const {
    static const std::vector<std::string> none;
    return Formula.empty() ? none : Expression().PlayerArguments();
}

float ItemCountFormula::GetCount(int level, int entityLevel, int upgradeByLevel) const {
    if (Formula.empty()) return Count;
    const double value = Expression().Evaluate(level, entityLevel, upgradeByLevel, &UserFormula::GetFormulaArgumentValue);
    // "n - 5" at level 3 gives -2 and is raised to 0; a plain Count above is returned unclamped.
    return std::max(static_cast<float>(value), 0.0f);
}

std::optional<ItemCount> ItemCountFormula::GetItemCount(int level, int entityLevel, int upgradeByLevel) const {
    if (ItemId == 0) return std::nullopt;
    const float amount = GetCount(level, entityLevel, upgradeByLevel);
    // The negated test also refuses NaN, which "amount <= 0" would let through.
    if (!(amount > 0)) return std::nullopt;
    return ItemCount(ItemId, amount);
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ItemCountFormula)

} // namespace game

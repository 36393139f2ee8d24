/*
 * Fills the upgrade screens: star rows, the bonus pop-up, one row per upgrade, the list of rows,
 * and the panel that raises a building's level. Each view reads levels and prices from the
 * player's upgrades and the static tables, then writes them into labels, icons and buttons. A buy
 * button leads to an affordability check, then to the upgrade call. Rows redraw after their own
 * purchase and when their building's own upgrade is bought, since its level sets their limits.
 * Repeated elements are cloned from a template that stays hidden between fills.
 */
#include "game/windows/upgrades/UpgradeViews.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/util/ILocalizer.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/player/GameChecks.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/ui/ColorUtils.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/ViewHandles.h"
#include "game/ui/YouReceiveWindow.h"

namespace game {

namespace {

// Null when there is no running game, no current user or no upgrade data. The views treat that as
// nothing to show or buy and return early.
UserUpgrades* PlayerUpgrades() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Upgrades() : nullptr;
}

// Without a loaded localization the key-based localizer steps in, so callers can use the reference
// without a check. It is static because the reference has to stay valid after this returns.
const ILocalizer& Texts() {
    static const KeyLocalizer keys;
    GameLocalization* localization = Game::Instance() ? Game::Localization() : nullptr;
    return localization ? static_cast<const ILocalizer&>(*localization) : keys;
}

// Plain opaque green stands in when the shared prefabs are not available.
foundation::Color GoodColor() {
    BasePrefabs* prefabs = Game::Instance() ? Game::FindBasePrefabs() : nullptr;
    return prefabs ? prefabs->TextGoodColor : foundation::Color{0, 1, 0, 1};
}

using views::SetShown;

// The children are copied to a list first, so destroying them cannot disturb the walk over the
// parent. The object passed as keep, normally the template, survives, and those already being
// destroyed are not destroyed twice.
void DestroyChildren(engine::GameObject& parent, const engine::GameObject* keep) {
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) children.push_back(parent.GetChild(i));
    for (engine::GameObject* child : children)
        if (child && child != keep && !child->IsDestroying()) child->GetEngine().Destroy(*child);
}

/// Item views for the price entries from index 1 on, under `content`, from the template.
void FillExtraPrice(engine::GameObject* content, ItemCountView* original, const std::vector<ItemCount>& price) {
    if (!content || !original) return;
    DestroyChildren(*content, &original->GetGameObject());
    // The template is switched on while it is being copied so that the copies come out active, and
    // is hidden again at the end.
    original->GetGameObject().SetActive(true);
    // Entry 0 is shown on the button itself. A price of three entries gives two views here; a
    // price of one entry or none just clears the old views.
    for (std::size_t i = 1; i < price.size(); ++i) {
        engine::GameObject& copy = content->GetEngine().Instantiate(original->GetGameObject(), content);
        if (auto* view = copy.GetComponent<ItemCountView>()) view->SetItemCount(price[i]);
    }
    original->GetGameObject().SetActive(false);
}

// Goes by identity and destroy state, not by the active flag. The template is left out, and so are
// copies that an earlier refill has marked for destruction but that are still in the child list.
int ActiveCopies(engine::GameObject* content, const engine::GameObject* original) {
    if (!content) return 0;
    int n = 0;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        engine::GameObject* child = content->GetChild(i);
        if (child && child != original && !child->IsDestroying()) ++n;
    }
    return n;
}

// Turns a missing price into an empty list, so callers have one case to test with empty().
std::vector<ItemCount> PriceOf(const UpgradeData& upgrade, std::int32_t level, std::int32_t entityLevel) {
    UpgradeData::Price price = upgrade.GetPrice(level, entityLevel);
    return price ? *price : std::vector<ItemCount>{};
}

// With no game or no checks object the answer is false, so a purchase is refused rather than let
// through. The price is passed by address and lives only for the caller's expression, which is
// long enough for this direct call.
bool Holds(const std::vector<ItemCount>& price, bool openBank) {
    GameChecks* checks = Game::Instance() ? Game::Checks() : nullptr;
    return checks && checks->EnoughItems(&price, openBank, false);
}

} // namespace

// --- stars ---------------------------------------------------------------------------------------

void StarView::SetEnabled(bool val) {
    // The two objects are kept opposite: lit shows the active one, unlit the locker.
    if (engine::GameObject* active = _active.Get()) active->SetActive(val);
    if (engine::GameObject* locker = _locker.Get()) locker->SetActive(!val);
}

bool StarView::IsEnabled() const {
    const engine::GameObject* active = _active.Get();
    return active && active->ActiveSelf();
}

void LockerByLevelView::Init(int maxLevels, int needLevel) {
    StarView* original = _starTemplate.Get();
    engine::GameObject* content = _starContent.Get();
    if (!original || !content) return;
    // The template must be active before cloning and is hidden after the loop. Old stars are
    // removed first, so calling this again rebuilds the row instead of extending it.
    original->GetGameObject().SetActive(true);
    DestroyChildren(*content, &original->GetGameObject());
    // Stars with an index below needLevel are lit: Init(5, 2) lights the first two and leaves
    // three locked. A needLevel above maxLevels lights them all and adds none.
    for (int i = 0; i < maxLevels; ++i) {
        engine::GameObject& copy = content->GetEngine().Instantiate(original->GetGameObject(), content);
        if (auto* star = copy.GetComponent<StarView>()) star->SetEnabled(i < needLevel);
    }
    original->GetGameObject().SetActive(false);
}

int LockerByLevelView::StarCount() const {
    StarView* original = _starTemplate.Get();
    return ActiveCopies(_starContent.Get(), original ? &original->GetGameObject() : nullptr);
}

int LockerByLevelView::LitCount() const {
    engine::GameObject* content = _starContent.Get();
    StarView* original = _starTemplate.Get();
    if (!content) return 0;
    int n = 0;
    for (std::size_t i = 0; i < content->ChildCount(); ++i) {
        engine::GameObject* child = content->GetChild(i);
        // Stars waiting to be destroyed are skipped, otherwise a count taken right after a rebuild
        // would include the old row too.
        if (!child || child->IsDestroying() || (original && child == &original->GetGameObject())) continue;
        if (auto* star = child->GetComponent<StarView>(); star && star->IsEnabled()) ++n;
    }
    return n;
}

// --- info pop-up ---------------------------------------------------------------------------------

bool InfoPopUp::IsActive() const {
    // Checks the whole hierarchy because HidePanel switches off this view's own object and not the
    // panel. An own-state check on the panel could still say active after closing.
    const engine::GameObject* panel = _panel.Get();
    return panel && panel->ActiveInHierarchy();
}

void InfoPopUp::HidePanel() { SetShown(&GetGameObject(), false); }

// Reads the Hero and Type fields, so they must be set before the call. An empty filter counts
// everything, and a list without "upgrades" gives 0.
float InfoPopUp::GetCharacteristicValue(const std::vector<std::string>& entityTypes) const {
    UserUpgrades* upgrades = PlayerUpgrades();
    if (!upgrades || !Game::Settings()) return 0.f;
    // The static data carries no entity types: every upgrade counts as one of "upgrades".
    const bool counted = entityTypes.empty() ||
                         std::find(entityTypes.begin(), entityTypes.end(), "upgrades") != entityTypes.end();
    return counted ? upgrades->Data.GetCharacteristicValue(Game::Static().Upgrades(), Hero, Type) : 0.f;
}

void InfoPopUp::SetValue(engine::ui::Text* label, float value, bool addPrefix) {
    if (!label) return;
    // Fractions are cut, not rounded: 12.7 is shown from 12, and 0.9 becomes 0. A result of 0 or
    // less hides the label's parent, so the whole line disappears and not just the number.
    const float whole = std::trunc(value);
    SetShown(label->GetGameObject().Parent(), whole > 0.f);
    label->SetText((addPrefix ? "+" : "") + TextFormatting::ToKiloFormat(whole));
}

void InfoPopUp::ShowPanel(const std::string& title, UpgradeHero hero, UpgradeType type, const glm::vec3& position) {
    SetShown(&GetGameObject(), true);
    // Stored ahead of the value calls below, which take their hero and type from these fields.
    Hero = hero;
    Type = type;
    if (engine::ui::Text* label = _titleLabel.Get()) label->SetText(title);
    if (engine::GameObject* panel = _panel.Get()) panel->GetTransform().SetPosition(position);
    // Each of the four filters is either empty or contains "upgrades", so all four values are
    // equal. With u = 150, m - u and e - u are both 0, which hides the buildings and events lines,
    // and the total shows the same 150.
    const float u = GetCharacteristicValue({"upgrades"});
    const float m = GetCharacteristicValue({"upgrades", "market"});
    const float e = GetCharacteristicValue({"upgrades", "reward_events"});
    const float t = GetCharacteristicValue({});
    SetValue(_upgradesInfo.Get(), u, true);
    SetValue(_buildingsInfo.Get(), m - u, true);
    SetValue(_eventsInfo.Get(), e - u, true);
    SetValue(_totalInfo.Get(), t, false);
    // The press that opened it does not close it.
    _wasPressed = true;
}

void InfoPopUp::Update() {
    const bool pressed = GetEngine().GetInput().GetPointerButton(0);
    const bool newPress = pressed && !_wasPressed;
    // The previous state is remembered on every update, even when nothing closes, so just the
    // change from released to pressed counts. Holding the button gives no second press; it has to
    // be released and pressed again to hide the panel.
    _wasPressed = pressed;
    if (newPress && IsActive()) HidePanel();
}

// --- upgrade row ---------------------------------------------------------------------------------

void UpgradesItemView::Init(const UpgradeData& data) {
    // Kept as a pointer for the life of the row, so the upgrade entry must outlive it.
    Data = &data;
    if (engine::ui::Text* title = _title.Get()) title->SetText(data.Title(Texts()));
    if (engine::ui::Image* icon = _icon.Get()) IconPlacer::LoadFromAssets(icon, data.IconPath(), true, true, true);
    if (UserUpgrades* upgrades = PlayerUpgrades()) {
        engine::Handle<UpgradesItemView> self(this);
        // Lets the row hear of upgrades bought elsewhere. The callback goes through a handle
        // because the row can be destroyed while the player's data lives on.
        _upgradeEvent = upgrades->OnUpgrade().Subscribe([self](const UpgradeData* const& upgraded) {
            if (UpgradesItemView* row = self.Get()) row->OnUpgrade(upgraded);
        });
    }
    UpdateVisual();
    if (BasicButton* info = _infoButton.Get()) {
        engine::Handle<UpgradesItemView> self(this);
        info->SetOnClick([self] {
            UpgradesItemView* row = self.Get();
            InfoPopUp* popUp = row ? row->_infoPopUp.Get() : nullptr;
            // The pop-up needs a characteristic to sum up and takes it from the first reward. An
            // upgrade without rewards therefore opens nothing.
            if (!popUp || !row->Data || row->Data->Rewards().empty()) return;
            const std::string title = row->_title.Get() ? row->_title.Get()->GetText() : std::string();
            BasicButton* button = row->_infoButton.Get();
            popUp->ShowPanel(title, UpgradeHero::MAIN, row->Data->Rewards().front().Type,
                             button ? button->GetTransform().Position() : glm::vec3(0.f));
        });
    }
}

void UpgradesItemView::UpdateVisual() {
    UserUpgrades* upgrades = PlayerUpgrades();
    if (!Data || !upgrades) return;
    // The order below matters. The entity level feeds the locked view and the maximum level, and
    // the current and maximum levels in turn feed the description, the level text and the buy
    // button.
    EntityLevel = upgrades->Data.GetEntityLevel(Data->Entity());
    UpdateLockedView();
    CurrentLevel = upgrades->Data.GetCurrentLevel(Data);
    MaxLevel = Data->GetMaxLevelByEntityLevel(EntityLevel);
    UpdateDescVisual({});
    if (engine::ui::Text* level = _levelDesc.Get()) {
        // NO_MAX_LEVEL and above mean the upgrade is unlimited, so the text without an upper
        // figure is used.
        level->SetText(MaxLevel < NO_MAX_LEVEL
                           ? Game::Localize("current_level", {std::to_string(CurrentLevel), std::to_string(MaxLevel)})
                           : Game::Localize("current_level_no_max", {std::to_string(CurrentLevel)}));
    }
    UpdateBuButtonView();
}

// Expects row.Data to be set, which its caller has already checked. A building with 5 levels and
// an upgrade that needs level 3 shows five stars with three lit.
static void UpdatesLockedPanel(UpgradesItemView& row, bool locked) {
    if (LockerByLevelView* panel = row._lockedByLevelPanel.Get()) {
        panel->GetGameObject().SetActive(locked);
        if (locked) panel->Init(row.Data->MaxEntityLevel(), row.Data->MinEntityLevel());
    }
}

void UpgradesItemView::UpdateLockedView() {
    engine::ui::CanvasGroup* available = _available.Get();
    if (!available || !Data) return;
    // Reaching the required level is enough: with a minimum of 3, level 2 is locked and dimmed to
    // half, while level 3 is fully shown.
    const bool locked = EntityLevel < Data->MinEntityLevel();
    UpdatesLockedPanel(*this, locked);
    available->SetAlpha(locked ? 0.5f : 1.f);
}

void UpgradesItemView::UpdateDescVisual(const std::string& key) {
    UserUpgrades* upgrades = PlayerUpgrades();
    if (!Data || !upgrades || Data->Rewards().empty()) return;
    float value = 0, next = 0;
    // With ShowTotal the text shows the player's total for the first reward's hero and type, now
    // and after the next level. Otherwise it shows this upgrade's own contribution, now and next.
    if (Data->ShowTotal && Game::Settings()) {
        const UpgradeReward& reward = Data->Rewards().front();
        value = upgrades->Data.GetCharacteristicValue(Game::Static().Upgrades(), reward.Hero, reward.Type, false);
        next = upgrades->Data.GetCharacteristicValue(Game::Static().Upgrades(), reward.Hero, reward.Type, true);
    } else {
        value = upgrades->Data.GetCurrentUpgradeValue(*Data);
        next = upgrades->Data.GetNextUpgradeValue(*Data);
    }
    CurrentValue = value;
    engine::ui::Text* desc = _desc.Get();
    if (!desc) return;
    const foundation::Color good = GoodColor();
    // Below the maximum the text gets both the present and the next value; at the maximum there is
    // no next one, so the DescMax form takes the present value alone. An empty key selects the
    // overload without a key.
    if (CurrentLevel < MaxLevel)
        desc->SetText(key.empty() ? Data->Desc(Texts(), value, next, good) : Data->Desc(Texts(), key, value, next, good));
    else
        desc->SetText(key.empty() ? Data->DescMax(Texts(), value, good) : Data->DescMax(Texts(), key, value, true, good));
}

// Uses the levels cached by UpdateVisual, so after a change the price is current only once that
// has run.
std::vector<ItemCount> UpgradesItemView::GetUpgradePrice() const {
    return Data ? PriceOf(*Data, CurrentLevel, EntityLevel) : std::vector<ItemCount>{};
}

void UpgradesItemView::UpdateBuButtonView() {
    ButtonTextIcon* button = _buyButton.Get();
    if (!button) return;
    // At the maximum there is nothing to buy, so the button is hidden and the empty price clears
    // leftover entries from the previous level.
    if (IsMaxLevelAchieved()) {
        button->GetGameObject().SetActive(false);
        FillExtraPrice(_addPriceContent.Get(), _addPriceTemplate.Get(), {});
        return;
    }
    const std::vector<ItemCount> price = GetUpgradePrice();
    button->GetGameObject().SetActive(true);
    if (!price.empty()) button->SetItemCount(price.front(), price);
    engine::Handle<UpgradesItemView> self(this);
    // The handler looks the row up when clicked and lets TryPurchase read the price at that
    // moment, so it does not carry an old price along.
    button->SetOnClick([self] {
        if (UpgradesItemView* row = self.Get()) row->TryPurchase();
    });
    FillExtraPrice(_addPriceContent.Get(), _addPriceTemplate.Get(), price);
}

int UpgradesItemView::ExtraPriceCount() const {
    ItemCountView* original = _addPriceTemplate.Get();
    return ActiveCopies(_addPriceContent.Get(), original ? &original->GetGameObject() : nullptr);
}

void UpgradesItemView::TryPurchase() {
    UserUpgrades* upgrades = PlayerUpgrades();
    // Checked again at click time, since the state may have changed after the button was drawn.
    // The price check must come before Upgrade, and the redraw after it so that it shows the new
    // level.
    if (!Data || !upgrades || IsMaxLevelAchieved()) return;
    if (!Holds(GetUpgradePrice(), true)) return;
    upgrades->Upgrade(*Data);
    UpdateVisual();
}

void UpgradesItemView::OnUpgrade(const UpgradeData* upgraded) {
    const Entity* entity = Data ? Data->Entity() : nullptr;
    // Reacts to the building's own upgrade alone, as that raises the entity level and with it the
    // limits of this row. The row's own purchase is redrawn by TryPurchase.
    if (upgraded && entity && upgraded == entity->UpgradeData()) UpdateVisual();
}

// --- list ----------------------------------------------------------------------------------------

void UpgradesListView::Init(const IUserMapObject& userMapObject) {
    UpgradesItemView* original = _template.Get();
    engine::GameObject* content = _itemsContent.Get();
    const Entity* entity = userMapObject.GetEntity();
    if (!original || !content || !entity || !Game::Settings()) return;
    original->GetGameObject().SetActive(true);
    for (const auto& [id, upgrade] : Game::Static().Upgrades().All()) {
        // Rows are made for this entity's upgrades except its own one, which raises the building
        // itself and is handled by UpgradeObjectPanelView.
        if (upgrade.Entity() != entity || &upgrade == entity->UpgradeData()) continue;
        engine::GameObject& copy = content->GetEngine().Instantiate(original->GetGameObject(), content);
        if (auto* row = copy.GetComponent<UpgradesItemView>()) {
            row->Init(upgrade);
            _items.emplace_back(row);
        }
    }
    original->GetGameObject().SetActive(false);
}

// Gathers the items needed by the next level of the rows, each once and in the order first met.
// Rows priced in items A and B, then A and C, give A, B, C. Rows that no longer exist are skipped.
std::vector<const Item*> UpgradesListView::GetUniqPriceItems() const {
    std::vector<const Item*> items;
    for (const auto& handle : _items) {
        const UpgradesItemView* row = handle.Get();
        if (!row) continue;
        for (const ItemCount& entry : row->GetUpgradePrice()) {
            const Item* item = entry.Item();
            if (item && std::find(items.begin(), items.end(), item) == items.end()) items.push_back(item);
        }
    }
    return items;
}

// --- building level panel ------------------------------------------------------------------------

void UpgradeObjectPanelView::Init(const IUserMapObject& userMapObject) {
    // Kept as a pointer and read again on each refresh and on purchase, so the map object must
    // outlive the panel's use of it.
    _userMapObject = &userMapObject;
    _upgrades.clear();
    const Entity* entity = userMapObject.GetEntity();
    const UpgradeData* own = entity ? entity->UpgradeData() : nullptr;
    if (entity && Game::Settings()) {
        // Collects the upgrades that have to be finished before the building can rise. Its own
        // upgrade is left out because that one is the rise itself, and counting it would make it
        // wait for itself.
        for (const auto& [id, upgrade] : Game::Static().Upgrades().All())
            if (upgrade.Entity() == entity && &upgrade != own) _upgrades.push_back(&upgrade);
    }
    // A building without its own upgrade cannot be raised here, so the whole panel is hidden.
    SetShown(&GetGameObject(), own != nullptr);
    if (own) UpdateByCurrentLevel();
}

void UpgradeObjectPanelView::UpdateByCurrentLevel() {
    const Entity* entity = _userMapObject ? _userMapObject->GetEntity() : nullptr;
    const UpgradeData* own = entity ? entity->UpgradeData() : nullptr;
    UserUpgrades* upgrades = PlayerUpgrades();
    if (!own || !upgrades) return;
    const int level = _userMapObject->Level();
    const int maxLevels = own->MaxEntityLevel();
    const auto icons = static_cast<int>(_upgradeIcons.size());
    if (icons > 0) {
        // Icons are stored from level 1 at index 0. With three icons at level 2, the "from" image
        // takes index 1 and the "to" image index 2; at level 3 index 3 does not exist, so the "to"
        // image is left alone.
        if (engine::ui::Image* from = _iconFrom.Get(); from && level - 1 >= 0 && level - 1 < icons)
            IconPlacer::LoadFromAssets(from, _upgradeIcons[static_cast<std::size_t>(level - 1)], true, true, true);
        if (engine::ui::Image* to = _iconTo.Get(); to && level >= 0 && level < icons)
            IconPlacer::LoadFromAssets(to, _upgradeIcons[static_cast<std::size_t>(level)], true, true, true);
    }
    if (engine::ui::Text* text = _upgradeText.Get()) text->SetText(Game::Localize(entity->UpgradeDescKey()));
    int need = 0, have = 0;
    for (const UpgradeData* u : _upgrades) {
        // The goal is the highest level each upgrade may reach at the present building level. Two
        // upgrades capped at 5 and standing at 5 and 3 give need = 10 and have = 8.
        need += u->GetMaxLevelByEntityLevel(level);
        have += upgrades->Data.GetCurrentLevel(u);
    }
    if (LockerByLevelView* stars = _starsFrom.Get()) stars->Init(maxLevels, level);
    if (LockerByLevelView* stars = _starsTo.Get()) stars->Init(maxLevels, level + 1);
    // Cleared before the branches below, because the two that return early offer no purchase.
    // TryUpgradeBuilding refuses an empty price, so an old one cannot be charged.
    _price.clear();
    if (level >= maxLevels) {
        SetShown(_currentUpgradeContent.Get(), false);
        SetShown(_maxUpgradeContent, true);
        if (LockerByLevelView* stars = _maxUpgradeContent.Get()) stars->Init(maxLevels, maxLevels);
        if (engine::ui::Text* text = _maxUpgradeText.Get())
            text->SetText(Game::Localize("max_upgrade_desc", {ColorUtils::ColorToHex(GoodColor())}));
        return;
    }
    SetShown(_currentUpgradeContent.Get(), true);
    SetShown(_maxUpgradeContent, false);
    // Progress and price exclude each other: 8 of 10 shows the bar with "8/10", and once the sum
    // reaches the goal the price and button take its place. With no other upgrades both sums are 0
    // and the price shows at once.
    if (have < need) {
        SetShown(_totalProgressBar, true);
        if (engine::ui::Slider* bar = _totalProgressBar.Get()) {
            bar->SetMaxValue(static_cast<float>(need));
            bar->SetValue(static_cast<float>(have));
        }
        if (engine::ui::Text* count = _totalCount.Get()) count->SetText(std::to_string(have) + "/" + std::to_string(need));
        SetShown(_upgradePriceContent.Get(), false);
        return;
    }
    SetShown(_totalProgressBar, false);
    SetShown(_upgradePriceContent.Get(), true);
    // The price the level-up charges: the own upgrade's at its current level.
    _price = PriceOf(*own, upgrades->Data.GetCurrentLevel(own), level);
    if (engine::GameObject* extra = _addPriceContent.Get()) {
        FillExtraPrice(extra, _addPriceTemplate.Get(), _price);
        // The parent is shown only when there is a second price entry, since the first one sits on
        // the button and the frame would otherwise be empty.
        SetShown(extra->Parent(), _price.size() > 1);
    }
    if (ButtonTextIcon* button = _btnUpgradeMapObject.Get()) {
        if (!_price.empty()) button->SetItemCount(_price.front(), _price);
        engine::Handle<UpgradeObjectPanelView> self(this);
        button->SetOnClick([self] {
            if (UpgradeObjectPanelView* panel = self.Get()) panel->TryUpgradeBuilding();
        });
    }
}

void UpgradeObjectPanelView::TryUpgradeBuilding() {
    const Entity* entity = _userMapObject ? _userMapObject->GetEntity() : nullptr;
    const UpgradeData* own = entity ? entity->UpgradeData() : nullptr;
    UserUpgrades* upgrades = PlayerUpgrades();
    // An empty price means the panel last showed progress or the maximum level, or was not filled
    // yet, so there is nothing to buy.
    if (!own || !upgrades || _price.empty()) return;
    if (!Holds(_price, true)) return;
    // The icon of the new level is the one shown as the target now.
    const int newLevel = _userMapObject->Level() + 1;
    // Read before the upgrade runs, so a redraw that follows it cannot swap the picture first. The
    // sprite stays empty when there is no icon for the new level, and the reward window is then
    // skipped.
    engine::ui::SpritePtr sprite;
    if (engine::ui::Image* to = _iconTo.Get(); to && newLevel - 1 < static_cast<int>(_upgradeIcons.size()))
        sprite = to->GetSprite();
    // The reward window must not appear for an upgrade that was refused, so a false result ends
    // here.
    if (!upgrades->Upgrade(*own)) return;
    if (sprite) YouReceiveWindow::Of(sprite, 1, true);
}

} // namespace game

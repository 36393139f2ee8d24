/*
 * Keeps three bars in step with the game: the cargo load with the goods carried, the player's
 * health, and a unit's health with its catch reward. The cargo and player bars subscribe to
 * reactive values in Init and redraw from the current values when notified. The unit bar instead
 * compares health in LateUpdate and refreshes its reward counts in OnEnable. Watched objects are
 * held through handles that are looked up at each use, since they may go before the bar does. Item
 * views are copies of a template view, placed in a container.
 */
#include "game/hud/Bars.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/core/util/Utils.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerMaps.h"
#include "game/net/records/ServerUser.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/ui/ItemCountView.h"
#include "game/world/MapBase.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/character/PlayerView.h"
#include "game/world/units/UnitView.h"

namespace game {

namespace {

std::string Kilo(double value) { return TextFormatting::ToKiloFormat(static_cast<float>(value)); }

UserUpgrades* PlayerUpgrades() {
    // Null when no game runs or no user is loaded; callers then count without upgrades.
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Upgrades() : nullptr;
}

/// The first currency's boost runs on the loaded map.
bool Money1BoostRuns() {
    // A missing link anywhere from game to server map counts as no boost. The settings are checked
    // here, so a caller that gets true can read the boost factor from them.
    Game* game = Game::Instance();
    if (!game || !Game::Settings()) return false;
    const Item* boost = Game::Static().Items().Money1Boost();
    const MapBase* map = game->CurrentMap.Value().get();
    const IUserMap* userMap = map ? map->UserMap() : nullptr;
    const ServerMap* serverMap = userMap ? userMap->ServerData() : nullptr;
    return boost && serverMap && serverMap->GetBoostTimeLeft(boost->Id) > 0.f;
}

void RebuildLayout(engine::GameObject* object) {
    // Null is accepted, because the delayed rebuild in HealthBarView passes a container that may
    // be gone by then.
    auto* rect = object ? object->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

} // namespace

// --- CargoBarView -----------------------------------------------------------------------------

CharacterDeliveryComponent* CargoBarView::Cargo() const { return _deliveryComponent.Get(); }

void CargoBarView::OnDestroy() {
    // The subscriptions capture a bare `this`, so they must end with the bar.
    _subscriptions.Dispose();
    if (_sub.IsActive()) _sub.Kill();
}

void CargoBarView::Init(CharacterDeliveryComponent* deliveryComponent) {
    if (engine::ui::Text* full = _fullText.Get()) {
        full->SetText(Game::Localize("no_space"));
        full->GetGameObject().SetActive(false);
    }
    // A second Init drops the old component's subscriptions first, so the bar follows one
    // component at a time. With null it stops after this reset.
    _subscriptions.Clear();
    _deliveryComponent = deliveryComponent;
    if (engine::ui::Slider* bar = _progressBar.Get()) bar->SetMinValue(0.f);
    if (!deliveryComponent) return;
    if (foundation::ReactiveProperty<float>* capacity = deliveryComponent->CapacityProperty())
        _subscriptions.Add(capacity->Subscribe([this](const float&) { UpdateCurrentCargo(); }));
    _subscriptions.Add(deliveryComponent->OnItemsChanged().Subscribe([this](const foundation::Unit&) { Redraw(); }));
    // Draws the goods already inside at once, without waiting for the next change.
    Redraw();
    _subscriptions.Add(deliveryComponent->Cargo.Subscribe([this](const float&) { UpdateCurrentCargo(); }));
    if (_showToxicLevel)
        if (ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr)
            _subscriptions.Add(user->ToxicLevel.Property().Subscribe([this](const std::int32_t& level) { UpdateToxicLevel(level); }));
}

void CargoBarView::UpdateCurrentCargo() {
    CharacterDeliveryComponent* cargo = _deliveryComponent.Get();
    if (!cargo) return;
    const float capacity = cargo->CargoCapacity();
    const float load = cargo->Cargo.Value();
    if (engine::ui::Slider* bar = _progressBar.Get()) {
        bar->SetMaxValue(capacity);
        bar->SetValue(load);
    }
    // Equality counts as full: 50 of 50 shows MAX, and so does an empty hold with capacity 0.
    const bool full = load >= capacity;
    if (engine::ui::Image* fill = _progressFill.Get())
        fill->SetColor(full ? foundation::Color{1.f, 0.f, 0.f, 1.f} : foundation::Color{1.f, 1.f, 1.f, 1.f});
    if (engine::ui::Text* text = _text.Get()) {
        if (full) {
            text->SetText("MAX");
        } else {
            // The vector is a member that keeps its two slots, so a changing load does not
            // allocate a new list each time.
            _cargoArgs.resize(2);
            _cargoArgs[0] = Kilo(load);
            _cargoArgs[1] = Kilo(capacity);
            text->SetText(Game::Localize("cargo", _cargoArgs));
        }
    }
}

void CargoBarView::UpdateToxicLevel(int level) {
    engine::GameObject* icons = _toxicIcons.Get();
    if (!icons) return;
    // Level 2 of four icons lights indexes 0 and 1 and turns 2 and 3 off; level 0 turns all off.
    for (std::size_t i = 0; i < icons->ChildCount(); ++i)
        if (engine::GameObject* icon = icons->GetChild(i)) icon->SetActive(static_cast<int>(i) < level);
}

ItemCountView* CargoBarView::ViewOf(const Item* item) const {
    auto it = _itemCountViews.find(item);
    return it == _itemCountViews.end() ? nullptr : it->second.Get();
}

// Works in two passes: first views without goods are destroyed, then the remaining goods get their
// count updated or a new view made. Views that stay are reused, not rebuilt.
void CargoBarView::Redraw() {
    CharacterDeliveryComponent* cargo = _deliveryComponent.Get();
    const std::vector<CharacterDeliveryComponent::Entry> empty;
    const auto& inside = cargo ? cargo->ItemsInside() : empty;
    // Views of goods that left, or whose count fell to 0, go.
    for (auto it = _itemCountViews.begin(); it != _itemCountViews.end();) {
        // Without a component the count is 0, so the pass clears all views.
        const float count = cargo ? cargo->GetItemsInside(it->first) : 0.f;
        if (inside.empty() || count <= 0.f) {
            if (ItemCountView* view = it->second.Get()) GetEngine().Destroy(view->GetGameObject());
            // The loop goes on from the iterator erase returns, as the erased one is no longer
            // valid.
            it = _itemCountViews.erase(it);
        } else {
            ++it;
        }
    }
    ItemCountView* templateView = _template.Get();
    engine::GameObject* container = _itemsContainer.Get();
    for (const CharacterDeliveryComponent::Entry& entry : inside) {
        if (entry.amount <= 0.f) continue;
        if (ItemCountView* view = ViewOf(entry.item)) {
            view->SetCount(entry.amount);
            continue;
        }
        if (!templateView || !container) continue;
        // The template is switched on only while it is copied and hidden again straight after, so
        // it does not show among the goods.
        templateView->GetGameObject().SetActive(true);
        engine::GameObject& copy = GetEngine().Instantiate(templateView->GetGameObject(), container);
        templateView->GetGameObject().SetActive(false);
        auto* view = copy.GetComponent<ItemCountView>();
        if (!view) continue;
        view->SetItem(entry.item, {});
        view->SetCount(entry.amount);
        // Keyed by the item's address, which is how ViewOf finds the view at the next redraw.
        _itemCountViews[entry.item] = engine::Handle<ItemCountView>(view);
    }
    UpdateCurrentCargo();
}

void CargoBarView::ShowFullText() {
    engine::ui::Text* full = _fullText.Get();
    // Calls are ignored until the whole cycle ends. With 2 seconds per phase, the text shows from
    // 0 to 2 and stays hidden from 2 to 4; a call at 3 does nothing, one after 4 shows it again.
    if (!full || _timerRunning) return;
    _timerRunning = true;
    full->GetGameObject().SetActive(true);
    // The callbacks hold a handle, not `this`, and look the bar up when they run.
    engine::Handle<CargoBarView> self(this);
    _sub = foundation::TweenEngine::Default().DelayedCall(
        FULL_TEXT_TIME,
        [self] {
            CargoBarView* bar = self.Get();
            if (!bar) return;
            if (engine::ui::Text* text = bar->_fullText.Get()) text->GetGameObject().SetActive(false);
            // This second wait is not kept in `_sub`, so killing `_sub` does not stop it; the
            // handle check covers a bar destroyed meanwhile.
            Utils::Wait(FULL_TEXT_TIME).Then([self] {
                if (CargoBarView* b = self.Get()) b->_timerRunning = false;
            });
        },
        true);
    _sub.SetLink(GetGameObject().Lifetime());
}

// --- HPBarView ----------------------------------------------------------------------------------

void HPBarView::OnDestroy() {
    _subscriptions.Dispose();
    if (_flash.IsActive()) _flash.Kill();
}

void HPBarView::Init(PlayerView* player) {
    _subscriptions.Clear();
    _player = player;
    if (engine::ui::Slider* bar = _progressBar.Get()) bar->SetMinValue(0.f);
    // The indicator starts fully transparent, whatever alpha it was set up with; only the flash
    // raises it.
    if (engine::ui::Image* indicator = _attackIndicator.Get()) {
        foundation::Color c = indicator->GetColor();
        c.a = 0.f;
        indicator->SetColor(c);
    }
    if (!player) return;
    // Both current and maximum health lead to the same update, since the text and the slider need
    // the two together.
    _subscriptions.Add(player->Health.Subscribe([this](const float&) { UpdateCurrentHP(); }));
    if (UserUpgrades* upgrades = PlayerUpgrades())
        _subscriptions.Add(upgrades->HPMax().Subscribe([this](const float&) { UpdateCurrentHP(); }));
}

void HPBarView::UpdateCurrentHP() {
    PlayerView* player = _player.Get();
    if (!player) return;
    const float health = player->Health.Value();
    UserUpgrades* upgrades = PlayerUpgrades();
    engine::ui::Slider* bar = _progressBar.Get();
    // The maximum comes from the upgrades, else from the slider's present maximum, else from the
    // health itself, which then reads like "80/80".
    const float maximum = upgrades ? upgrades->HPMax().Value() : (bar ? bar->MaxValue() : health);
    if (bar) bar->SetMaxValue(maximum);
    if (engine::ui::Text* text = _text.Get()) text->SetText(Kilo(health) + "/" + Kilo(maximum));
    engine::ui::Image* indicator = _attackIndicator.Get();
    // The slider still holds the health shown last, so a drop from 80 to 65 flashes while healing
    // does not. The slider must therefore get its new value after this check, at the end of the
    // method.
    if (bar && bar->Value() > health && indicator) {
        // A new hit replaces the running flash and fades in from the present alpha, so at 0.6 it
        // goes on from 0.6 with no jump to 0. A full flash lasts 0.25 + 1 + 0.25 = 1.5 seconds.
        if (_flash.IsActive()) _flash.Kill();
        engine::Handle<engine::ui::Image> handle(indicator);
        auto alpha = [handle](float a) {
            if (engine::ui::Image* image = handle.Get()) {
                foundation::Color c = image->GetColor();
                c.a = a;
                image->SetColor(c);
            }
        };
        auto& tweens = foundation::TweenEngine::Default();
        _flash = tweens.CreateSequence();
        _flash.Append(tweens.Float(indicator->GetColor().a, 1.f, FLASH_FADE_TIME, alpha));
        _flash.AppendInterval(FLASH_HOLD_TIME);
        _flash.Append(tweens.Float(1.f, 0.f, FLASH_FADE_TIME, alpha));
        // Tied to the indicator's object, not the bar's, because the indicator is handed in from
        // outside.
        _flash.SetLink(indicator->GetGameObject().Lifetime());
    }
    if (bar) bar->SetValue(health);
}

// --- HealthBarView ------------------------------------------------------------------------------

void HealthBarView::UpdateRewardVisual(ItemCountView& itemView, const ItemCount& item) {
    UserUpgrades* upgrades = PlayerUpgrades();
    // The bonuses are fractions and multiply. With 0.2 bonus resources, 0.5 unit cost and a boost
    // factor of 2, 10 of the first currency show as 10 * 1.2 * 1.5 * 2 = 36, while 10 of another
    // item show as 12.
    float factor = 1.f + (upgrades ? upgrades->BonusResources().Value() : 0.f);
    const Item* what = item.Item();
    if (what && what->IsMoney1()) {
        factor *= 1.f + (upgrades ? upgrades->UnitCost().Value() : 0.f);
        // The cargo gets the boost too: the bar would otherwise promise less than it gives.
        if (Money1BoostRuns()) factor *= Game::Settings()->BoostMoney1Factor;
    }
    // Counted from the record, not from the number on the view, so repeated calls do not pile the
    // factors up.
    itemView.SetCount(item.Count * factor);
}

void HealthBarView::Init(UnitView& bot) {
    _bot = &bot;
    const UnitData* data = bot.Data;
    const float full = data ? static_cast<float>(data->Health) : 0.f;
    if (engine::ui::Slider* bar = _progressBar.Get()) {
        bar->SetMinValue(0.f);
        bar->SetMaxValue(full);
    }
    ItemCountView* templateView = _template.Get();
    engine::GameObject* container = _itemsContainer.Get();
    auto copy = [&](const ItemCount& itemCount) -> ItemCountView* {
        if (!templateView || !container) return nullptr;
        auto* view = GetEngine().Instantiate(templateView->GetGameObject(), container).GetComponent<ItemCountView>();
        if (view) view->SetItemCount(itemCount);
        return view;
    };
    // Stays on while all the copies are made and is hidden again after the last.
    if (templateView) templateView->GetGameObject().SetActive(true);
    _manyViews.clear();
    _itemViewCount = 0;
    _questViewCount = 0;
    _hasQuestReward = data && !data->QuestReward.empty();
    // The storage is chosen before the first view is added, because AddItemView and ItemViews both
    // go by it. One quest item and three common ones make 4 and fit in the bar; a fifth moves them
    // all to the list. The sum is an upper limit, as a failed copy adds nothing.
    const std::size_t wanted = data ? data->QuestReward.size() + data->Reward().size() : 0;
    _inlineViews = wanted <= FEW_VIEWS;
    // Once at its size: the views are made one by one below.
    if (!_inlineViews) _manyViews.reserve(wanted);
    if (_hasQuestReward)
        for (const ItemCount& itemCount : data->QuestReward)
            if (ItemCountView* view = copy(itemCount)) AddItemView(view);
    // Only quest views exist so far, so this count marks where QuestItemViews ends and
    // CommonItemViews begins. Quest rewards must be added first for that to hold.
    _questViewCount = _itemViewCount;
    if (data)
        for (const ItemCount& itemCount : data->Reward())
            if (ItemCountView* view = copy(itemCount)) {
                UpdateRewardVisual(*view, itemCount);
                AddItemView(view);
            }
    if (templateView) templateView->GetGameObject().SetActive(false);
    // The health text is set before the layout is rebuilt, so the rebuild sees its new content.
    ShowHealth(bot.Health);
    RebuildLayout(container);
    // Must be set before the call below, which otherwise stops after facing the camera. That call
    // brings quest views and counts up to date for a bar that was enabled before Init.
    _inited = true;
    OnEnable();
}

void HealthBarView::AddItemView(ItemCountView* view) {
    // The index stays below FEW_VIEWS, because Init picks the array only when the wanted views fit
    // in it.
    if (_inlineViews) _fewViews[_itemViewCount] = engine::Handle<ItemCountView>(view);
    else _manyViews.emplace_back(view);
    ++_itemViewCount;
}

void HealthBarView::ShowHealth(float health) {
    _shownHealth = health;
    UnitView* bot = _bot.Get();
    const float full = bot && bot->Data ? static_cast<float>(bot->Data->Health) : 0.f;
    // Halves go to the even neighbour, as the percentages are written everywhere.
    const double percent = full > 0.f ? std::nearbyint(static_cast<double>(health) / full * 100.0) : 0.0;
    // With 8 as full health, 1 left is 12.5% and shows 12%, and 3 left is 37.5% and shows 38%.
    // Without unit data the text is 0%.
    const auto shown = static_cast<long long>(percent);
    // Health moves every frame while a unit heals; the text is laid out again only when it changes.
    if (engine::ui::Text* text = _text.Get(); text && shown != _shownPercent) text->SetText(std::to_string(shown) + "%");
    // Starts at -1, which no health from 0 up gives, so the first text is written even at 0%.
    _shownPercent = shown;
    // The slider moves on each call, even when the rounded percentage stays the same.
    if (engine::ui::Slider* bar = _progressBar.Get()) bar->SetValue(health);
}

void HealthBarView::LateUpdate() {
    MapIconView::LateUpdate();
    if (!_inited) return;
    UnitView* bot = _bot.Get();
    // Compares with the exact health drawn last, so an unchanged unit costs one comparison per
    // frame.
    if (bot && bot->Health != _shownHealth) ShowHealth(bot->Health);
}

// Quests, upgrades and boosts may change while the bar is hidden, so quest views and reward counts
// are worked out afresh each time it is enabled.
void HealthBarView::OnEnable() {
    FaceCamera();
    if (!_inited) return;
    UnitView* bot = _bot.Get();
    const UnitData* data = bot ? bot->Data : nullptr;
    if (!data) return;
    if (!QuestItemViews().empty()) {
        // Quest views stay hidden unless the user has an active quest for this unit; without a
        // game, settings or user they are hidden too.
        bool active = false;
        if (Game::Instance() && Game::Settings())
            if (ServerUser* user = Game::ServerUser(); user && user->Quests)
                active = user->Quests->GetActiveByUnit(Game::Static().Quests(), *data) != nullptr;
        for (const auto& view : QuestItemViews())
            if (ItemCountView* v = view.Get()) v->GetGameObject().SetActive(active);
    }
    const std::vector<ItemCount>& reward = data->Reward();
    if (reward.empty()) return;
    const auto common = CommonItemViews();
    // View i belongs to reward entry i, as Init made them in that order. Both sizes bound the
    // loop, so a shorter span of views is not overrun.
    for (std::size_t i = 0; i < common.size() && i < reward.size(); ++i)
        if (ItemCountView* v = common[i].Get()) UpdateRewardVisual(*v, reward[i]);
    // The rebuild runs a frame later, once the new counts are set, and holds a handle because the
    // container may be destroyed before then.
    engine::Handle<engine::GameObject> container(_itemsContainer.Get());
    Utils::NextFrame(1, [container] { RebuildLayout(container.Get()); });
}

} // namespace game

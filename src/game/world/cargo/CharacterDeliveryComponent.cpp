/*
 * Tracks a character's cargo as two separate things: the goods in `_items` and the used space in
 * `Cargo`. `ConsumeUnit` fills both, and goods then leave through `CollectToMain`,
 * `CollectToQuestGiver`, `MoveItemsToDelivery`, `OnDie` or the end of an event. A unit's ordinary
 * rewards reach the player's stock when they are unloaded at home, while experience and quest
 * rewards are credited at the catch. Quest items stay inside through unloading, transfer and
 * death. `Init` must come first, since the capacity is 0 until then.
 */
#include "game/world/cargo/CharacterDeliveryComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/random/Random.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/data/items/Item.h"
#include "game/data/sound/SoundManager.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/hud/IHudController.h"
#include "game/net/records/ServerUser.h"
#include "game/player/EventsController.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserQuests.h"
#include "game/player/UserSettings.h"
#include "game/player/UserUnitQuests.h"
#include "game/player/UserUpgrades.h"
#include "game/ui/DropController.h"
#include "game/ui/TweenUtils.h"
#include "game/world/MapBase.h"
#include "game/world/PlayerView.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/animation/AnimationControllerFactory.h"
#include "game/world/character/CharacterBase.h"
#include "game/world/units/UnitView.h"
#include "game/ui/IWindowsController.h"

namespace game {

namespace {

bool IsQuestItem(const Item* item) { return item && item->Type == ItemType::QUEST; }

// Non-null only when the settings are loaded too, so a caller that got a table may read
// `Game::Settings()` without checking it again.
const Items* LoadedItems() { return Game::Instance() && Game::Settings() ? &Game::Static().Items() : nullptr; }

UserUpgrades* PlayerUpgrades() {
    UserData* user = UserData::Current();
    return user ? user->Upgrades() : nullptr;
}

// Takes the upgrade's getter as a member pointer and uses the fallback without a user or upgrades.
// The upgrades are the current user's whichever character caught the unit, so a bot's catch is
// raised by them as well.
float UpgradeOr(foundation::ReactiveProperty<float>& (UserUpgrades::*value)(), float fallback) {
    UserUpgrades* upgrades = PlayerUpgrades();
    return upgrades ? (upgrades->*value)().Value() : fallback;
}

/// Credits the player's stock: the profile copy and the player model alike.
void Credit(const Item* item, float amount) {
    if (!item || !Game::Instance()) return;
    if (ServerUser* user = Game::ServerUser()) {
        if (!user->Items) user->Items.emplace();
        user->Items->AddItem(item->Id, amount);
    }
    if (UserData* data = UserData::Current(); data && data->Items()) data->Items()->AddItems(item, amount);
}

void DropFromWorld(const Item* item, float amount, glm::vec3 position) {
    if (!item || !Game::Instance()) return;
    if (DropController* drops = Game::HUD().DropController()) drops->DropFromWorld(ItemCount(item, amount), position, true, false);
}

/// The boost factor while the boost item's timer runs on the character's map, else 1.
float BoostFactor(const CharacterBase* character, const Item* boost, float factor) {
    if (!character || !boost) return 1.f;
    const MapBase* map = character->Map();
    const IUserMap* userMap = map ? map->UserMap() : nullptr;
    const ServerMap* serverMap = userMap ? userMap->ServerData() : nullptr;
    return serverMap && serverMap->GetBoostTimeLeft(boost->Id) > 0.f ? factor : 1.f;
}

foundation::Random& DecorationRandom() {
    static foundation::Random random(0xdecau);
    return random;
}

/// One eaten-unit figure: a tumble and a high arc from the player to the home base, then
/// back into the pool.
void FlyDeadUnit(MapBase& map, engine::Transform& figure, int key, glm::vec3 start, glm::vec3 end, float delay) {
    foundation::Random& random = DecorationRandom();
    const glm::vec3 spin{random.Range(0.f, 720.f), random.Range(0.f, 720.f), random.Range(0.f, 720.f)};
    engine::DOLocalRotate(figure, spin, 1.f, true).SetLink(figure.GetGameObject().Lifetime());
    // The callback runs later, when the map may be gone, so it holds handles and gives up when
    // either no longer resolves. `key` has to be the one the figure was rented with, since the
    // pool takes it back under that key.
    engine::Handle<MapBase> mapHandle(&map);
    engine::Handle<engine::Transform> figureHandle(&figure);
    TweenUtils::Bezier2Tween(figure, start, {start.x, 80.f, start.z}, end, 1.f, false, foundation::Ease::Linear)
        .SetDelay(delay)
        .SetLink(figure.GetGameObject().Lifetime())
        .OnComplete([mapHandle, figureHandle, key] {
            MapBase* m = mapHandle.Get();
            engine::Transform* f = figureHandle.Get();
            if (m && f && m->DeadUnitsPool()) m->DeadUnitsPool()->Return(key, f);
        });
}

} // namespace

CharacterDeliveryComponent::CharacterDeliveryComponent() = default;

CharacterDeliveryComponent::~CharacterDeliveryComponent() = default;

CharacterBase* CharacterDeliveryComponent::Character() const { return _character.Get(); }

bool CharacterDeliveryComponent::IsPlayer() const { return dynamic_cast<const PlayerView*>(_character.Get()) != nullptr; }

void CharacterDeliveryComponent::Init(CharacterBase* character, foundation::ReactiveProperty<float>* capacity) {
    _character = character;
    _capacity = capacity;
    // Dropped first so that a second `Init` does not leave two subscriptions. The callback
    // captures a raw `this`, which is why `OnDestroy` has to end it.
    _subscriptions.Clear();
    if (Game::Instance()) {
        if (auto* events = dynamic_cast<EventsController*>(&Game::EventsController())) {
            _subscriptions.Add(events->OnEventFinished().Subscribe([this](const foundation::Unit&) { HandleEventFinishing(); }));
        }
    }
}

void CharacterDeliveryComponent::OnDestroy() { _subscriptions.Dispose(); }

// The result points into `_items` and is good only until the next add or erase. Items are matched
// by address, so two copies with the same id would count as different goods.
CharacterDeliveryComponent::Entry* CharacterDeliveryComponent::Find(const Item* item) {
    for (Entry& e : _items)
        if (e.item == item) return &e;
    return nullptr;
}

// Changes the goods alone: the caller has to settle `Cargo` and call `TellChanged`.
void CharacterDeliveryComponent::Erase(const Item* item) {
    _items.erase(std::remove_if(_items.begin(), _items.end(), [item](const Entry& e) { return e.item == item; }),
                 _items.end());
}

float CharacterDeliveryComponent::GetItemsInside(const Item* item) const {
    for (const Entry& e : _items)
        if (e.item == item) return e.amount;
    return 0.f;
}

float CharacterDeliveryComponent::Money1Inside() const {
    const Items* items = LoadedItems();
    return items ? GetItemsInside(items->Money1()) : 0.f;
}

float CharacterDeliveryComponent::ExpFactor() const {
    const Items* items = LoadedItems();
    return items ? BoostFactor(Character(), items->XPBoost(), Game::Settings()->BoostXPFactor) : 1.f;
}

float CharacterDeliveryComponent::Money1Factor() const {
    const Items* items = LoadedItems();
    return items ? BoostFactor(Character(), items->Money1Boost(), Game::Settings()->BoostMoney1Factor) : 1.f;
}

void CharacterDeliveryComponent::SetItems(const std::map<std::int32_t, float>* items, float cargo) {
    if (!items) return;
    const Items* table = LoadedItems();
    for (const auto& [id, amount] : *items) {
        // A saved amount that is not a positive number, or an id the data no longer has,
        // would credit garbage on unload: such entries stay in the saved record only.
        if (!std::isfinite(amount) || amount <= 0.f || !table) continue;
        const Item* item = table->Get(id, true);
        if (!item || table->IsUnknown(item)) continue;
        AddItems(item, amount, 0.f);
    }
    const float saved = std::isfinite(cargo) ? cargo : 0.f;
    // Whole units between 0 and the capacity: with a capacity of 50, a saved 62.7 gives 50, 12.7
    // gives 12, and -3 or a value that is not finite gives 0. It comes after the loop because each
    // `AddItems` writes `Cargo` too.
    Cargo.SetValue(std::max(0.f, std::trunc(std::min(CargoCapacity(), saved))));
}

void CharacterDeliveryComponent::WriteItems(std::map<std::int32_t, float>& saved,
                                            const std::map<std::int32_t, float>& kept) const {
    // An entry goes only when neither `kept` nor the goods hold its id. The goods are written last
    // and win: with 2 of id 5 in `kept` and 7 of it inside, `saved` ends with 7.
    std::erase_if(saved, [&](const auto& entry) {
        if (kept.contains(entry.first)) return false;
        for (const Entry& e : _items)
            if (e.item && e.item->Id == entry.first) return false;
        return true;
    });
    for (const auto& [id, amount] : kept) saved[id] = amount;
    for (const Entry& e : _items)
        if (e.item) saved[e.item->Id] = e.amount;
}

void CharacterDeliveryComponent::AddItems(const Item* item, float count, float cargo) {
    if (!item) return;
    if (Entry* e = Find(item)) {
        e->amount += count;
    } else {
        _items.push_back({item, count});
    }
    // Only the space is capped, not the goods: at 48 of 50, adding 5 items with a cargo of 4 keeps
    // all 5 and sets `Cargo` to 50. A fraction is cut even when `cargo` is 0.
    Cargo.SetValue(std::trunc(std::min(CargoCapacity(), Cargo.Value() + cargo)));
    TellChanged();
}

void CharacterDeliveryComponent::RemoveItems(const Item* item, float count, float cargo) {
    Entry* e = Find(item);
    if (!e) return;
    e->amount -= count;
    // Taking more than is inside removes the entry, so no zero or negative amount is left behind;
    // the space stops at 0 in the same way.
    if (e->amount <= 0.f) Erase(item);
    Cargo.SetValue(std::max(0.f, Cargo.Value() - cargo));
    TellChanged();
}

bool CharacterDeliveryComponent::IsUnitAvailable(const UnitData& unit) const {
    return CargoCapacityLeft() >= static_cast<float>(unit.Size);
}

void CharacterDeliveryComponent::AddConsumeUnitToLogs(const UnitData& unit) { LAST_CONSUME_UNITS[unit.Id] += 1; }

// Does not ask whether the unit fits; that is the question `IsUnitAvailable` answers. For a unit
// that is too big the space is capped while the rewards still come in full.
void CharacterDeliveryComponent::ConsumeUnit(UnitView& unit) {
    const UnitData* data = unit.Data;
    if (!data) return;
    UserData* user = UserData::Current();
    ServerUser* serverUser = Game::Instance() ? Game::ServerUser() : nullptr;
    if (IsPlayer()) {
        if (serverUser && serverUser->DailyQuests) serverUser->DailyQuests->OnUnityConsume();
        AddConsumeUnitToLogs(*data);
        ++_consumedUnitsCount;
        if (unit.IsBoostSpeedUnit() && Game::Instance()) {
            if (const Items* items = LoadedItems()) Game::Windows().OpenBoostBuyWindow(items->SpeedBoost());
        }
        if (user && user->Level() > 1 && unit.Spawner() && unit.ZoneNeedLevel() > 1 && user->Settings())
            user->Settings()->SetIsBoostCatchAvailable(true);
        if (user && user->UnitQuests()) user->UnitQuests()->OnConsumeUnit(*data);
    }
    Cargo.SetValue(std::min(CargoCapacity(), Cargo.Value() + static_cast<float>(data->Size)));

    const float bonus = UpgradeOr(&UserUpgrades::BonusResources, 0.f);
    for (const ItemCount& reward : data->Reward()) {
        const Item* item = reward.Item();
        if (!item) continue;
        // With a reward of 10, a unit cost upgrade of 0.5, a bonus of 0.2 and a boost factor of 2,
        // money comes to 10 * 1.5 * 1.2 * 2 = 36; other goods take the bonus alone and come to 12.
        // Both enter with a cargo of 0, because the unit's size was added above.
        const float amount = item->IsMoney1()
                                  ? reward.Count * (UpgradeOr(&UserUpgrades::UnitCost, 0.f) + 1.f) * (bonus + 1.f) * Money1Factor()
                                  : reward.Count * (bonus + 1.f);
        AddItems(item, amount, 0.f);
    }

    if (const ItemCount* exp = data->Exp()) {
        const float xp = exp->Count * (UpgradeOr(&UserUpgrades::ExpBonus, 0.f) + 1.f) * ExpFactor();
        // Experience skips the goods and is credited now, so dying later does not lose it.
        Credit(exp->Item(), xp);
        if (Game::Instance()) Game::HUD().ShowXPIcon(xp, unit.GetTransform().Position());
    }

    if (IsPlayer() && !data->QuestReward.empty() && serverUser && serverUser->Quests && user && user->Quests()) {
        if (ServerQuest* quest = serverUser->Quests->GetActiveByUnit(Game::Static().Quests(), *data)) {
            for (const ItemCount& reward : data->QuestReward) {
                const Item* item = reward.Item();
                if (!item) continue;
                // The reward goes into the cargo and is credited in the same step. Items of the
                // quest type are passed over by `CollectToMain` and merely erased by
                // `CollectToQuestGiver`, so they are not credited a second time. Progress counts
                // whole items: 2.9 adds 2.
                AddItems(item, reward.Count, 0.f);
                Credit(item, reward.Count);
                user->Quests()->ProgressQuest(*quest, static_cast<std::int32_t>(reward.Count));
            }
            Game::Save();
        }
    }
    TellChanged();
}

void CharacterDeliveryComponent::CollectToMain() {
    if (_items.empty()) return;
    const std::vector<Entry> snapshot = _items;
    const bool player = IsPlayer();
    ServerUser* serverUser = Game::Instance() ? Game::ServerUser() : nullptr;
    bool unloaded = false;
    for (const Entry& e : snapshot) {
        if (IsQuestItem(e.item)) continue;
        Credit(e.item, e.amount);
        if (player) {
            if (e.item->IsMoney1() && serverUser && serverUser->DailyQuests) serverUser->DailyQuests->OnMoney1Collect(e.amount);
            DropFromWorld(e.item, e.amount, GetTransform().Position());
            // The first goods unloaded launch the figures and reset the count, so later passes of
            // the loop ask for 0 and fly none.
            MoveDeadUnits(_consumedUnitsCount);
            _consumedUnitsCount = 0;
        }
        Erase(e.item);
        unloaded = true;
    }
    // With nothing but quest items inside it ends here, so staying at the base does not play the
    // sound and save on every step.
    if (!unloaded) return;
    if (player && Game::Instance()) {
        if (SoundManager* sound = Game::Sound()) sound->OnCollectInMain();
    }
    Cargo.SetValue(0.f);
    TellChanged();
    if (Game::Instance()) Game::Save();
}

bool CharacterDeliveryComponent::CollectToQuestGiver(const Entity* questGiverEntity) {
    if (!Game::Instance() || !Game::Settings()) return false;
    bool handed = false;
    for (const Quest* quest : Game::Static().Quests().GetByQuestGiverEntity(questGiverEntity)) {
        const Item* need = quest ? quest->NeedItem() : nullptr;
        if (!need || !IsQuestItem(need)) continue;
        // Read before `Erase`, since afterwards it would be 0. When two quests of one giver need
        // the same item, the first takes the whole amount and the second finds no entry. `Cargo`
        // is left alone, because quest rewards came in without space.
        const float amount = GetItemsInside(need);
        if (!Find(need)) continue;
        Erase(need);
        DropFromWorld(need, amount, GetTransform().Position());
        handed = true;
    }
    if (handed) {
        if (SoundManager* sound = Game::Sound()) sound->OnCollectInMain();
        TellChanged();
        Game::Save();
    }
    return handed;
}

void CharacterDeliveryComponent::MoveItemsToDelivery(CharacterDeliveryComponent& target) {
    if (_items.empty()) return;
    const float cargo = Cargo.Value();
    // With 40 in the cargo and room for 10.6 in the bot, 10 is moved and the share is 0.25, so 8
    // of one item gives up 2.
    const float moved = std::trunc(std::min(target.CargoCapacityLeft(), cargo));
    // A full bot takes nothing: a share of 0 would leave empty entries in its cargo.
    if (!(moved > 0.f)) return;
    const float share = moved / std::max(1.f, cargo);
    // The parts are worked out before anything moves, because `RemoveItems` may erase from
    // `_items`. Quest items are left out, so a cargo of nothing else ends here unchanged.
    std::vector<Entry> parts;
    for (const Entry& e : _items)
        if (!IsQuestItem(e.item)) parts.push_back({e.item, e.amount * share});
    if (parts.empty()) return;
    for (const Entry& part : parts) {
        float a = part.amount;
        const float inside = GetItemsInside(part.item);
        // A crumb left behind would never be unloaded on its own.
        if (inside - a <= 0.01f) a = inside;
        // Both calls pass a cargo of 0 and the space is moved once after the loop; otherwise each
        // kind of goods would shift it again.
        RemoveItems(part.item, a, 0.f);
        target.AddItems(part.item, a, 0.f);
    }
    Cargo.SetValue(std::max(0.f, Cargo.Value() - moved));
    target.Cargo.SetValue(std::min(target.CargoCapacity(), target.Cargo.Value() + moved));
    if (_items.empty()) Cargo.SetValue(0.f);
}

void CharacterDeliveryComponent::OnDie() {
    Cargo.SetValue(0.f);
    const std::vector<Entry> snapshot = _items;
    // Each amount is removed in full, so its entry goes; the copy is needed because `RemoveItems`
    // erases from `_items`. Listeners are told once per kind of goods, with `Cargo` already at 0.
    for (const Entry& e : snapshot)
        if (!IsQuestItem(e.item)) RemoveItems(e.item, e.amount, 0.f);
}

void CharacterDeliveryComponent::HandleEventFinishing() {
    auto* events = Game::Instance() ? dynamic_cast<EventsController*>(&Game::EventsController()) : nullptr;
    HandleEventFinishing(events ? events->GetEventItem(-1) : nullptr);
}

void CharacterDeliveryComponent::HandleEventFinishing(const Item* item) {
    if (!item || !Find(item)) return;
    // Cargo counts unit sizes, not item amounts: taking the amount off it would empty a
    // cargo the event's item never filled. The goods that stay keep their space.
    Erase(item);
    if (_items.empty()) Cargo.SetValue(0.f);
    TellChanged();
}

void CharacterDeliveryComponent::MoveDeadUnits(int count) {
    const BasePrefabs* prefabs = Game::Instance() ? Game::FindBasePrefabs() : nullptr;
    CharacterBase* character = Character();
    MapBase* map = character ? character->Map() : nullptr;
    const int templates = prefabs ? static_cast<int>(prefabs->DeadUnitTemplates.size()) : 0;
    // Without templates there is nothing to fly.
    if (templates <= 0 || !map || !map->DeadUnitsPool()) return;
    const engine::Transform* home = map->HomeBase();
    const glm::vec3 end = home ? home->Position() : map->GetTransform().Position();
    const glm::vec3 start = GetTransform().Position();
    // A count of 35 still flies 20 figures at most, leaving 0.05 seconds apart: the third after
    // 0.1 and the last after 0.95. A slot that gets no figure from the pool is skipped and leaves
    // a gap in the row.
    for (int i = 0; i < std::min(MAX_DEAD_UNITS, count); ++i) {
        const int key = DecorationRandom().Range(0, templates);
        engine::Transform* figure = map->DeadUnitsPool()->Rent(key);
        if (!figure) continue;
        if (auto* animator = figure->GetGameObject().GetComponentInChildren<engine::Animator>()) {
            if (AbstractAnimationController* controller =
                    AnimationControllerFactory::CreateAnimationController(animator->GetGameObject()))
                controller->Play(CharacterAnimations::CATCHED(), false);
        }
        figure->SetPosition(start);
        FlyDeadUnit(*map, *figure, key, start, end, static_cast<float>(i) * 0.05f);
    }
}

} // namespace game

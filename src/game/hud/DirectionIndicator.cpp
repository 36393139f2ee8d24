/*
 * Keeps one arrow for each quest that has somewhere to point and turns it toward its target.
 * Quest, cargo-item, level and unit events lead to `OnQuestUpdate`, which asks `TargetOf` for a
 * transform and then keeps, replaces or removes the quest's copy of the template arrow; from there
 * `Step` follows the transform on its own, frame by frame. The choice of target is thus renewed on
 * events, not each frame. `Init` must supply a player first: until then units are stored but no
 * arrow is made. Changes of the cargo amount affect only whether the arrows are shown.
 */
#include "game/hud/DirectionIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "foundation/reactive/CompositeDisposable.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/world/MapBase.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/character/PlayerView.h"
#include "game/world/units/UnitView.h"

namespace game {

namespace {

UserQuests* CurrentUserQuests() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Quests() : nullptr;
}

const Quests* QuestTable() {
    return Game::Instance() && Game::Static().HasTables() ? &Game::Static().Quests() : nullptr;
}

float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

// --- DirectionIndicator ------------------------------------------------------------------

void DirectionIndicator::Step() {
    engine::Transform* target = _target.Get();
    if (!target) return;
    engine::Transform& own = GetTransform();
    glm::vec3 aim = target->Position();
    // The aim is level with the arrow, so it turns about the vertical axis only. The distance
    // still counts height: a target 12 away on the ground and 16 up is at 20, which is near.
    aim.y = own.Position().y;
    if (aim != own.Position()) own.LookAt(aim);
    const float d = glm::distance(own.Position(), target->Position());
    engine::GameObject* arrow = _arrow.Get();
    if (d <= NEAR_DISTANCE) {
        if (arrow && arrow->ActiveSelf()) arrow->SetActive(false);
        // Past this branch the rounded distance is at least 20, so -1 matches none of them and the
        // text is made anew when the arrow returns.
        _shownMetres = -1;
        return;
    }
    if (arrow && !arrow->ActiveSelf()) arrow->SetActive(true);
    // Halves go to the even neighbour; the text is made only when the number changes.
    const long long metres = static_cast<long long>(std::nearbyint(static_cast<double>(d)));
    // 24.6 and 25.3 both round to 25, so moving between them makes no new text.
    if (metres == _shownMetres) return;
    _shownMetres = metres;
    if (engine::ui::Text* text = _textDistance.Get()) text->SetText(Game::Localize("metres", {std::to_string(metres)}));
}

// --- QuestsIndicatorsController ----------------------------------------------------------

void QuestsIndicatorsController::Init(PlayerView* player) {
    _player = player;
    _subscriptions.Clear();
    if (!player) return;
    engine::Handle<QuestsIndicatorsController> self(this);
    if (UserQuests* quests = CurrentUserQuests())
        _subscriptions.Add(quests->OnQuestUpdate().Subscribe([self](const Quest* quest) {
            if (QuestsIndicatorsController* c = self.Get()) c->OnQuestUpdate(quest);
        }));
    if (CharacterDeliveryComponent* cargo = player->DeliveryComponent()) {
        // A changed amount just updates visibility, while a change of items, subscribed below, has
        // the targets chosen again.
        _subscriptions.Add(cargo->Cargo.Subscribe([self](const float&) {
            if (QuestsIndicatorsController* c = self.Get()) c->UpdateByDeliveryComponent();
        }));
        _subscriptions.Add(cargo->OnItemsChanged().Subscribe([self](const foundation::Unit&) {
            if (QuestsIndicatorsController* c = self.Get()) c->UpdateByActiveQuests();
        }));
    }
    if (UserData* user = Game::Instance() ? UserData::Current() : nullptr)
        _subscriptions.Add(user->LevelRecord.Subscribe([self](const PlayerLevel* const&) {
            if (QuestsIndicatorsController* c = self.Get()) c->UpdateByActiveQuests();
        }));
    UpdateByActiveQuests();
}

void QuestsIndicatorsController::UpdateByActiveQuests() {
    const Quests* table = QuestTable();
    UserQuests* quests = CurrentUserQuests();
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    if (!table || !quests || !user || !_player.Get()) return;
    const int level = user->LevelNumber();
    // Goes through the whole table, not just started quests; `TargetOf` returns null for those
    // with nothing to point at, which also removes a stale arrow. A quest is skipped when its
    // giver has no zone or one not open at this level.
    for (const auto& [id, quest] : table->All()) {
        const Entity* giver = quest.QuestGiverEntity();
        const Zone* zone = giver ? giver->MapZone() : nullptr;
        if (zone && zone->IsAvailableByLevel(level)) OnQuestUpdate(&quest);
    }
    // The two chain quests get a second chance while they have no saved state, even when the zone
    // test above skipped them.
    for (const Quest* chain : {table->MainQuest(), table->ShipQuest()})
        if (chain && !quests->Get(*chain)) OnQuestUpdate(chain);
}

engine::Transform* QuestsIndicatorsController::TargetOf(const Quest& quest) const {
    PlayerView* player = _player.Get();
    MapBase* map = player ? player->Map() : nullptr;
    UserQuests* quests = CurrentUserQuests();
    const Quests* table = QuestTable();
    if (!map || !quests || !table) return nullptr;
    const ServerQuest* state = quests->Get(quest);
    // No saved state means the quest has not started; then just the ship and main quests can have
    // a target.
    if (!state) {
        MapObjectShip* ship = map->Ship();
        MapObjectQuestMain* main = map->MainQuest();
        if (quest.ModelId == Quest::SHIP_QUEST && ship && ship->IsAvailableOnZone()) return &ship->GetTransform();
        if (quest.ModelId == Quest::MAIN_QUEST && main && main->IsAvailableOnZone()) return &main->GetTransform();
        return nullptr;
    }
    engine::Transform* target = nullptr;
    // With 3 of 5 collected the arrow seeks a unit; at 5 of 5 this branch is closed and the reward
    // test decides.
    if (!state->IsRewarded && quest.NeedItem() && state->Progress < quest.NeedCount) {
        // The nearest living unit the quest needs, by squared distance from here.
        const glm::vec3 from = GetTransform().Position();
        float best = std::numeric_limits<float>::max();
        for (UnitView* unit : Units()) {
            if (!unit->Data || !quest.IsUnitNeedForQuest(*unit->Data)) continue;
            const float d = SquaredDistance(unit->GetTransform().Position(), from);
            if (d < best) {
                best = d;
                target = &unit->GetTransform();
            }
        }
    } else if (state->CanGetReward(*table)) {
        const Entity* giver = quest.QuestGiverEntity();
        if (MapObjectBase* object = giver ? map->GetMapObjectById(giver->ModelId) : nullptr)
            target = &object->GetTransform();
    }
    const Quest* parent = quest.ParentQuest();
    // Reached without a target also when no needed unit is alive, so a ship part can still lead to
    // the ship.
    if (!target && parent && parent->ModelId == Quest::SHIP_QUEST && state->CanStartRepair(*table))
        if (MapObjectShip* ship = map->Ship()) target = &ship->GetTransform();
    return target;
}

void QuestsIndicatorsController::OnQuestUpdate(const Quest* quest) {
    if (!quest) return;
    engine::Transform* target = TargetOf(*quest);
    auto it = _questIndicators.find(quest);
    if (it != _questIndicators.end()) {
        DirectionIndicator* existing = it->second.Get();
        // Keeps the existing copy when the target is the same; a dead handle or another target
        // falls through to removal, and a null target then leaves the quest without an arrow.
        if (existing && target && existing->Target() == target) return;
        RemoveIndicator(quest);
    }
    DirectionIndicator* tmpl = _indicator.Get();
    if (!target || !tmpl) return;
    engine::GameObject& object = tmpl->GetGameObject();
    // The template is active just while it is copied, so the copy does not start out inactive and
    // the template stays hidden.
    object.SetActive(true);
    engine::GameObject& copy = GetEngine().Instantiate(object, object.Parent());
    object.SetActive(false);
    auto* indicator = copy.GetComponent<DirectionIndicator>();
    if (!indicator) return;
    indicator->SetDirection(target);
    _questIndicators[quest] = indicator;
    // The new copy is active, so the full-cargo rule must be applied to it now.
    UpdateByDeliveryComponent();
}

void QuestsIndicatorsController::RemoveIndicator(const Quest* quest) {
    auto it = _questIndicators.find(quest);
    if (it == _questIndicators.end()) return;
    if (DirectionIndicator* indicator = it->second.Get()) GetEngine().Destroy(indicator->GetGameObject());
    _questIndicators.erase(it);
}

void QuestsIndicatorsController::UpdateByDeliveryComponent() {
    PlayerView* player = _player.Get();
    CharacterDeliveryComponent* cargo = player ? player->DeliveryComponent() : nullptr;
    const bool room = cargo && cargo->CargoCapacityLeft() > 0.f;
    for (auto& [quest, handle] : _questIndicators)
        if (DirectionIndicator* indicator = handle.Get()) indicator->SetShown(room);
}

void QuestsIndicatorsController::OnUnitCreated(UnitView* unit) {
    if (!unit) return;
    // Destroyed units never say they died: drop them here so the list stays small.
    std::erase_if(_units, [unit](const engine::Handle<UnitView>& h) { return !h.IsValid() || h.Get() == unit; });
    _units.emplace_back(unit);
    if (unit->Data && _player.Get()) {
        const Quests* table = QuestTable();
        UserQuests* quests = CurrentUserQuests();
        if (!table || !quests) return;
        for (ServerQuest* record : quests->Data.AllActive(*table))
            if (const Quest* quest = record->Data(*table); quest && unit->Data->IsNeedForQuest(*quest)) OnQuestUpdate(quest);
    }
}

void QuestsIndicatorsController::OnUnitDied(UnitView* unit) {
    // Removed before the quests are refreshed, so `TargetOf` cannot pick the dead unit again. A
    // null `unit` still clears out dead handles.
    std::erase_if(_units, [unit](const engine::Handle<UnitView>& h) { return !h.IsValid() || h.Get() == unit; });
    if (!unit || !unit->Data || !_player.Get()) return;
    const Quests* table = QuestTable();
    UserQuests* quests = CurrentUserQuests();
    if (!table || !quests) return;
    for (ServerQuest* record : quests->Data.AllActive(*table))
        if (const Quest* quest = record->Data(*table); quest && unit->Data->IsNeedForQuest(*quest)) OnQuestUpdate(quest);
}

// A handle may still resolve while its object is being destroyed; such units are left out so no
// arrow is aimed at them.
std::vector<UnitView*> QuestsIndicatorsController::Units() const {
    std::vector<UnitView*> out;
    for (const engine::Handle<UnitView>& h : _units)
        if (UnitView* u = h.Get(); u && !u->GetGameObject().IsDestroying()) out.push_back(u);
    return out;
}

DirectionIndicator* QuestsIndicatorsController::IndicatorOf(const Quest& quest) const {
    auto it = _questIndicators.find(&quest);
    return it == _questIndicators.end() ? nullptr : it->second.Get();
}

void QuestsIndicatorsController::OnDestroy() {
    // Ended before the base class tears the component down, so no event arrives in between.
    _subscriptions.Dispose();
    engine::Component::OnDestroy();
}

} // namespace game

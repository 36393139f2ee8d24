// The map's spawner start, unit lookups and helper-bot counts.
#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/Engine.h"
#include "engine/routine/Routine.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/world/MapBase.h"
#include "game/hud/DirectionIndicator.h"
#include "game/world/PlayerView.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/spawners/MapObjectSpawner.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/WorldData.h"

namespace game {

namespace {

// Without the square root the result is in squared units, which is enough to rank distances: an
// offset of (3, 0, 4) gives 25, not 5. Don't use it where a real length is needed.
float SquaredDistance(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d);
}

} // namespace

// Distances are measured from the player, or from the player's spawn point while there is no
// player. They are taken once per call, so the order does not follow later movement.
std::vector<MapObjectSpawner*> MapBase::SpawnersInStartOrder() const {
    std::vector<MapObjectSpawner*> spawners = GetMapObjects<MapObjectSpawner>();
    const PlayerView* player = Player();
    const glm::vec3 from = player ? player->GetTransform().Position() : PlayerSpawnPosition();
    // Special spawners go first whatever their distance. With an ordinary one at 2, a special one
    // at 50 and an ordinary one at 10, the order is 50, 2, 10. Equal distances keep registry order
    // because the sort is stable.
    std::stable_sort(spawners.begin(), spawners.end(), [&from](MapObjectSpawner* a, MapObjectSpawner* b) {
        const bool sa = a->IsSpecial(), sb = b->IsSpecial();
        if (sa != sb) return sa;
        return SquaredDistance(a->GetTransform().Position(), from) < SquaredDistance(b->GetTransform().Position(), from);
    });
    return spawners;
}

void MapBase::InitSpawners() {
    // The start is spread over time, so the list holds handles instead of raw pointers. A spawner
    // destroyed before its turn resolves to null and is skipped without using up a delay.
    std::vector<engine::Handle<MapObjectSpawner>> order;
    for (MapObjectSpawner* s : SpawnersInStartOrder()) order.emplace_back(s);
    // The list is passed as a parameter because a coroutine keeps its parameters in its own frame.
    // A capture would live in the temporary lambda, which is gone after this statement while the
    // routine is still waiting.
    StartRoutine([](std::vector<engine::Handle<MapObjectSpawner>> spawners) -> engine::Routine {
        for (const auto& h : spawners) {
            MapObjectSpawner* spawner = h.Get();
            if (!spawner) continue;
            const bool special = spawner->IsSpecial();
            // Special spawners start back to back and only ordinary ones are followed by a wait.
            // Two special and three ordinary ones start at 0, 0, 0, 0.3 and 0.6 s after the
            // routine begins.
            spawner->CreateOnStart();
            // Nearby units appear first, the rest trickle in.
            if (!special) co_await engine::WaitForSeconds{SPAWNER_START_DELAY};
        }
    }(std::move(order)));
}

void MapBase::OnUnitCreated(UnitView& unit) {
    PlayerView* player = Player();
    if (QuestsIndicatorsController* quests = player ? player->QuestsIndicators() : nullptr) quests->OnUnitCreated(&unit);
    // Subscribers are told even when there is no player, in which case only the quest indicators
    // are skipped.
    _onUnitCreated.OnNext(&unit);
}

void MapBase::OnUnitDied(UnitView& unit) {
    PlayerView* player = Player();
    if (QuestsIndicatorsController* quests = player ? player->QuestsIndicators() : nullptr) quests->OnUnitDied(&unit);
}

const foundation::IReadOnlyReactiveProperty<float>* MapBase::PlayerCargo() const {
    PlayerView* player = Player();
    CharacterDeliveryComponent* cargo = player ? player->DeliveryComponent() : nullptr;
    // This points into the player's delivery component and is valid only as long as that
    // component, so fetch it again after the player changes.
    return cargo ? &cargo->Cargo : nullptr;
}

engine::Transform* MapBase::GetUnitForTarget(const UnitData& unit) const {
    const PlayerView* player = Player();
    const glm::vec3 from = player ? player->GetTransform().Position() : PlayerSpawnPosition();
    UnitView* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (UnitView* u : GetMapObjects<UnitView>()) {
        // Units match by the address of their record, so an equal copy of the data would find
        // nothing.
        if (u->Data != &unit) continue;
        const float d = SquaredDistance(u->GetTransform().Position(), from);
        // The strict comparison keeps the earlier unit in registry order when two are equally
        // near.
        if (d < bestDistance) {
            best = u;
            bestDistance = d;
        }
    }
    return best ? &best->GetTransform() : nullptr;
}

// The target is chosen in steps: a quest in its repair stage points to its parent quest's giver,
// an unfinished one to the unit or object it needs, and the rest to the quest's own giver. Without
// saved state or static data the giver is used too.
engine::Transform* MapBase::GetTransformForQuest(const Quest& quest, int& needLevel) const {
    const StaticData* data = LoadedStatic();
    UserData* user = CurrentUser();
    UserQuests* quests = user ? user->Quests() : nullptr;
    const ServerQuest* state = quests ? quests->Get(quest) : nullptr;
    const Quest* giverQuest = &quest;
    if (state && data) {
        if (state->CanStartRepair(data->Quests()) || state->IsUnderRepair(data->Quests())) {
            if (const Quest* parent = quest.ParentQuest()) giverQuest = parent;
        } else if (!state->IsCompleted(data->Quests())) {
            // When no needed unit is on the map, control falls through to the giver below, which
            // then sets needLevel from its own zone.
            if (quest.NeedUnit()) {
                needLevel = 0;
                const PlayerView* player = Player();
                const glm::vec3 from = player ? player->GetTransform().Position() : PlayerSpawnPosition();
                UnitView* best = nullptr;
                float bestDistance = std::numeric_limits<float>::max();
                for (UnitView* u : GetMapObjects<UnitView>()) {
                    if (!u->Data || !quest.IsUnitNeedForQuest(*u->Data)) continue;
                    const float d = SquaredDistance(u->GetTransform().Position(), from);
                    if (d < bestDistance) {
                        best = u;
                        bestDistance = d;
                    }
                }
                if (best) return &best->GetTransform();
            } else if (const Entity* need = quest.QuestNeedEntity()) {
                if (MapObjectBase* o = GetMapObjectById(need->ModelId)) {
                    needLevel = 0;
                    return &o->GetTransform();
                }
            }
        }
    }
    const Entity* giver = giverQuest->QuestGiverEntity();
    if (!giver) return nullptr;
    const Zone* zone = giver->MapZone();
    // The level comes from the giver's zone, so a zone with NeedLevel 5 yields 5 and a giver
    // without a zone yields 0. It is written even if the giver's object turns out not to be
    // registered and null is returned.
    needLevel = zone ? zone->NeedLevel : 0;
    MapObjectBase* o = GetMapObjectById(giver->ModelId);
    return o ? &o->GetTransform() : nullptr;
}

} // namespace game

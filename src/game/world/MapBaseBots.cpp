// The map's helper bots: as many as the upgrade values say, one per saved record.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "foundation/log/LogSink.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/net/records/ServerPlayer.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserUpgrades.h"
#include "game/world/MapBase.h"
#include "game/world/bots/BotCatcher.h"
#include "game/world/bots/BotDelivery.h"
#include "game/world/units/WorldData.h"

namespace game {

namespace {

using BotList = std::optional<std::vector<ServerPlayer>> ServerUser::*;

/// Bots are whole and few: a value that is not a number makes none, a huge one is capped.
int BotCount(float value) {
    if (!std::isfinite(value) || value <= 0.f) return 0;
    return static_cast<int>(std::min(value, 100.f));
}

ServerUser* CurrentServerUser() { return Game::Instance() ? Game::ServerUser() : nullptr; }

/// Entry `index` of the current profile's list, looked up anew each time.
ServerPlayer* RecordAt(BotList list, std::size_t index) {
    ServerUser* user = CurrentServerUser();
    if (!user || !(user->*list) || index >= (user->*list)->size()) return nullptr;
    return &(*(user->*list))[index];
}

template <class TBot>
TBot* MakeBot(MapBase& map, const std::string& templatePath, BotList list, std::size_t index) {
    ServerPlayer* data = RecordAt(list, index);
    engine::Engine& engine = map.GetEngine();
    const engine::Template* original = templatePath.empty() ? nullptr : engine.LoadTemplate(templatePath);
    engine::GameObject* object = original ? engine.Instantiate(*original, &map.GetGameObject()) : nullptr;
    TBot* bot = object ? object->GetComponent<TBot>() : nullptr;
    if (!bot || !data) {
        foundation::LogSink::Error("[Map] No bot template: " + templatePath);
        if (object) engine.Destroy(*object);
        return nullptr;
    }
    bot->Init(data, &map, [list, index] { return RecordAt(list, index); });
    const bool saved = data->x && data->z && std::isfinite(*data->x) && std::isfinite(*data->z);
    bot->SetPosition(saved ? glm::vec3(*data->x, 0.f, *data->z) : map.BotSpawnPosition());
    map.AddMapObject(bot);
    return bot;
}

/// Brings the bots of one kind up to `wanted`, reusing saved records and appending empty ones.
template <class TBot>
void UpdateBotsCount(MapBase& map, int wanted, BotList list, TBot* (MapBase::*make)(std::size_t)) {
    ServerUser* user = CurrentServerUser();
    if (!user) return;
    std::size_t n = map.GetMapObjects<TBot>().size();
    while (wanted > static_cast<int>(n)) {
        if (!(user->*list) || (user->*list)->empty()) (user->*list).emplace();
        // A list shorter than the bots already made still gets the entry of the next one.
        while ((user->*list)->size() <= n) (user->*list)->emplace_back();
        // A bot that cannot be made would be asked for again and again.
        if (!(map.*make)(n)) return;
        ++n;
    }
}

UserUpgrades* CurrentUpgrades() {
    UserData* user = CurrentUser();
    return user ? user->Upgrades() : nullptr;
}

std::string BotTemplate(std::string BasePrefabs::*path) {
    const BasePrefabs* prefabs = Game::Instance() ? Game::FindBasePrefabs() : nullptr;
    return prefabs ? prefabs->*path : std::string();
}

} // namespace

BotDelivery* MapBase::InitDeliver(std::size_t index) {
    return MakeBot<BotDelivery>(*this, BotTemplate(&BasePrefabs::BotDeliveryTemplate), &ServerUser::Delivers, index);
}

BotCatcher* MapBase::InitCatcher(std::size_t index) {
    return MakeBot<BotCatcher>(*this, BotTemplate(&BasePrefabs::BotCatcherTemplate), &ServerUser::Catchers, index);
}

void MapBase::UpdateDeliversCount(int wanted) {
    UpdateBotsCount<BotDelivery>(*this, wanted, &ServerUser::Delivers, &MapBase::InitDeliver);
}

void MapBase::UpdateCatchersCount(int wanted) {
    UpdateBotsCount<BotCatcher>(*this, wanted, &ServerUser::Catchers, &MapBase::InitCatcher);
}

void MapBase::UpdateDeliversCount() {
    if (UserUpgrades* upgrades = CurrentUpgrades()) UpdateDeliversCount(BotCount(upgrades->DeliversCount().Value()));
}

void MapBase::UpdateCatchersCount() {
    if (UserUpgrades* upgrades = CurrentUpgrades()) UpdateCatchersCount(BotCount(upgrades->CatchersCount().Value()));
}

void MapBase::SubscribeBotCounts() {
    UserUpgrades* upgrades = CurrentUpgrades();
    if (!upgrades) return;
    _subscriptions.Add(upgrades->DeliversCount().Subscribe([this](const float& value) { UpdateDeliversCount(BotCount(value)); }));
    _subscriptions.Add(upgrades->CatchersCount().Subscribe([this](const float& value) { UpdateCatchersCount(BotCount(value)); }));
}

} // namespace game

/*
 * Builds live models over the player's saved map records and computes what each factory holds from
 * elapsed time instead of storing it. The models keep references into the section owned by
 * UserMaps, so a claim writes its new time straight into the data that gets saved. Updates run
 * from UserMaps down to UserMap, which makes a model for each object id it has not seen. The
 * static tables and the player's upgrades must be in place before the first build, because neither
 * lookup is repeated later.
 */
#include "game/player/UserMaps.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "foundation/fields/Json.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/items/Upgrades.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserUpgrades.h"

namespace game {

namespace {

// Static data whose tables are not loaded counts as absent, so callers need a single null check.
const StaticData* LoadedStatic() {
    const StaticData* data = ItemsContext::Static();
    return data && data->HasTables() ? data : nullptr;
}

// The bytes go through unsigned char because std::tolower is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::optional<UpgradeHero> HeroNamed(std::string_view name) {
    for (const auto& [hero, heroName] : foundation::fields::EnumNames<UpgradeHero>::VALUES)
        if (SameIgnoringCase(heroName, name)) return hero;
    return std::nullopt;
}

} // namespace

// --- UserMapObject ---------------------------------------------------------------------------

UserMapObject::UserMapObject(UserMap& map, ServerMapObject& data) : _map(map), _data(data) {
    const game::Entity* entity = GetEntity();
    UserData* user = UserData::Current();
    UserUpgrades* upgrades = user ? user->Upgrades() : nullptr;
    // Leaving early keeps both characteristic pointers null, which makes the object count as no
    // factory: its content is then 0 and it can never be claimed or full.
    if (!entity || !upgrades) return;
    const std::optional<UpgradeHero> hero = HeroNamed(entity->ModelId);
    if (!hero) return;
    _capacity = &upgrades->GetCharacteristicValue(*hero, UpgradeType::CAPACITY);
    _rate = &upgrades->GetCharacteristicValue(*hero, UpgradeType::RATE);
    _lastRate = _rate->Value();
    // Production counts from the first upgrade that gives the factory a rate.
    if (_lastRate <= 0) _rateSubscription = _rate->AsObservable().Subscribe([this](const float& rate) { OnRate(rate); });
}

UserMapObject::~UserMapObject() { _rateSubscription.Dispose(); }

void UserMapObject::OnRate(float rate) {
    // Only the step from no rate to a positive one restarts the clock. Otherwise a rate going from
    // 0 to 30 would be applied to all the time since the old claim and could fill the factory at
    // once. Later rate changes leave the claim time alone, as the subscription ends here.
    const bool started = _lastRate <= 0 && rate > 0;
    _lastRate = rate;
    if (!started) return;
    _data.ClaimTime = GameTime::NowMilli() * 1000.0;
    Game::Save("first_rate_upgrade");
    _rateSubscription.Dispose();
}

const IUserMap& UserMapObject::Map() const { return _map; }

const game::Entity* UserMapObject::GetEntity() const {
    const StaticData* data = LoadedStatic();
    return data ? _data.Entity(data->Entities()) : nullptr;
}

std::string UserMapObject::Id() const {
    const game::Entity* entity = GetEntity();
    return entity ? entity->ModelId : std::string();
}

int UserMapObject::Level() const {
    UserData* user = UserData::Current();
    const UserUpgrades* upgrades = user ? user->Upgrades() : nullptr;
    // Stands in for the upgrades when there is no player, so the level still comes from the same
    // lookup.
    ServerUserUpgrades none;
    return (upgrades ? upgrades->Data : none).GetEntityLevel(GetEntity());
}

bool UserMapObject::IsAvailableOnZone() const {
    const game::Entity* entity = GetEntity();
    const Zone* zone = entity ? entity->MapZone() : nullptr;
    if (!zone) return true;
    UserData* user = UserData::Current();
    return zone->IsAvailableByLevel(user ? user->LevelNumber() : 0);
}

double UserMapObject::TimePast() const {
    // "t" is kept in milliseconds; a claim time ahead of the clock counts as just claimed.
    return std::max(0.0, GameTime::NowMilli() - _data.ClaimTime / 1000.0);
}

float UserMapObject::ItemCountInside() const {
    if (!_capacity || !_rate) return 0;
    // The rate is per minute and the time in seconds: a rate of 30 over 120 seconds produces 60,
    // which a capacity of 50 cuts to 50.
    const double produced = TimePast() * static_cast<double>(_rate->Value()) / 60.0;
    return static_cast<float>(std::max(0.0, std::min(static_cast<double>(_capacity->Value()), produced)));
}

bool UserMapObject::CanClaim() const {
    const float inside = ItemCountInside();
    const StaticData* data = LoadedStatic();
    const game::Entity* entity = GetEntity();
    if (data && entity && entity == data->Entities().Factory_1()) {
        // This one factory needs a minimum fill: with a claim percentage of 50 and a capacity of
        // 40 it can be claimed from 20 on. Without settings it must be full.
        const float prc = data->Settings() ? data->Settings()->FactoryClaimPrc : 100.0f;
        return inside > 0 && inside >= prc / 100.0f * (_capacity ? _capacity->Value() : 0.0f);
    }
    return inside > 0;
}

bool UserMapObject::IsFull() const {
    // The test for a positive capacity keeps a factory with capacity 0 from counting as full while
    // it holds 0.
    return _capacity && _capacity->Value() > 0 && ItemCountInside() >= _capacity->Value();
}

std::optional<ItemCount> UserMapObject::ClaimItemInside(bool wasX2) {
    // Read before the claim time moves, since the content is derived from it. Doubling comes after
    // the capacity limit, so 50 out of a capacity of 50 pays 100.
    float amount = ItemCountInside();
    const game::Entity* entity = GetEntity();
    if (amount <= 0 || !entity) return std::nullopt;
    if (wasX2) amount *= 2;
    const ItemCount claimed(entity->ItemId, amount);
    // The saved record and the observable amounts are separate stores; both get the same claim so
    // that counters and saved data agree.
    if (ServerUser* local = Game::ServerUser()) {
        if (!local->Items) local->Items.emplace();
        local->Items->AddItem(claimed);
    }
    if (UserData* user = UserData::Current(); user && user->Items()) user->Items()->AddItems(claimed);
    // NowMilli gives seconds with a fraction, hence the factor to milliseconds. Time spent at full
    // capacity is not carried over to the next fill.
    _data.ClaimTime = GameTime::NowMilli() * 1000.0;
    Game::Save("factory_claim", {{"id", entity->Id}});
    return claimed;
}

// --- UserMap ---------------------------------------------------------------------------------

UserMap::UserMap(const MapData* data, std::int32_t id, ServerMap& serverData)
    : _data(data), _id(id), _serverData(serverData) {
    Update(serverData);
}

void UserMap::Update(ServerMap& data) {
    if (!data.Objects) return;
    // Each new model holds a reference to the record passed in, so that record must live as long
    // as the map does.
    for (auto& [id, object] : *data.Objects)
        if (!_objects.contains(id)) _objects.emplace(id, std::make_unique<UserMapObject>(*this, object));
}

UserMapObject* UserMap::GetById(std::int32_t id) const {
    auto it = _objects.find(id);
    return it == _objects.end() ? nullptr : it->second.get();
}

IUserMapObject* UserMap::GetByEntity(const game::Entity* entity) const {
    if (!entity) return nullptr;
    // Several objects may share an entity; the one with the lowest object id is returned.
    for (const auto& [id, object] : _objects)
        if (object->Data().EntityId == entity->Id) return object.get();
    return nullptr;
}

// --- UserMaps --------------------------------------------------------------------------------

UserMaps::UserMaps(ProfileSection<ServerMaps> data) : _section(std::move(data)), Data(_section.Get()) { Update(&Data); }

void UserMaps::Update(const ServerMaps* maps) {
    if (!maps) return;
    if (!_built) {
        // Set before the loop, so the set of maps is fixed by the first call with a record, even
        // if no map could be made then.
        _built = true;
        const StaticData* statics = LoadedStatic();
        for (auto& [id, map] : Data.Maps) {
            const MapData* data = statics ? statics->MapDatas().Get(id, true) : nullptr;
            // A map the design data lacks has no scene to load.
            if (!data || data == statics->MapDatas().UnknownItem()) continue;
            _all.emplace(id, std::make_unique<UserMap>(data, id, map));
        }
    }
    for (const auto& [id, entry] : maps->Maps) {
        auto found = _all.find(id);
        if (found == _all.end()) continue;
        ServerMap& own = *found->second->ServerData();
        // Objects of another record are copied in: the models only ever point into our section.
        if (&entry != &own && entry.Objects) {
            if (!own.Objects) own.Objects.emplace();
            // Objects already present keep their own state: if we hold object 3 and the record
            // brings 3 and 4, only 4 is copied and the claim time of 3 stays.
            for (const auto& [objectId, object] : *entry.Objects) own.Objects->try_emplace(objectId, object);
        }
        found->second->Update(own);
    }
}

UserMap* UserMaps::GetById(std::int32_t id) const {
    auto it = _all.find(id);
    return it == _all.end() ? nullptr : it->second.get();
}

} // namespace game

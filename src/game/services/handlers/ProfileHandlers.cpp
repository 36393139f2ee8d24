/*
 * Serves the profile requests from the local data instead of a server. The info request comes
 * first in the flow: it creates the user when there is none, fills the maps up from the static
 * tables and hands the profile itself to the response. The other handlers change parts of that
 * same profile or replace it, and mostly end with a commit, which is what saves the change.
 * Handlers with optional input leave the stored value alone when the input is absent, except the
 * profile save, which then stores an empty user.
 */
#include "game/services/handlers/ProfileHandlers.h"

#include "BuildConfig.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/services/LocalServiceProvider.h"

namespace game {

// --- info -------------------------------------------------------------------------------------

foundation::Promise<AbstractOperationHandler::ResponsePtr> UserInfoOperationHandler::Handle(
    const RequestType&, const std::shared_ptr<ResponseType>& response) {
    BaseApiResponse& data = LocalData();
    bool changed = false;
    // No stored user means a first start. The flag set here is never cleared, so later answers of
    // this handler object report a registration too.
    if (!data.User) {
        _isRegister = true;
        CreateUser(data.GetUser());
        changed = true;
    }
    ServerUser& user = *data.User;
    // The call stands on the left of the "or" on purpose: with the flag first, a new user would
    // short-circuit it and the maps would stay unfilled. Tables that hold nothing new leave the
    // flag as it was.
    changed = CompleteMaps(data.GetMaps()) || changed;
    if (!user.UnitQuests) {
        user.UnitQuests.emplace();
        changed = true;
    }
    // An ordinary load that added nothing skips the save.
    if (changed) Commit();
    // Runs on each request, whether or not something was added above, and before the response gets
    // the user.
    data.GetItems().Fix();
    response->User = data.User;  // shared: the player model reads the local profile itself
    response->GetInfo().Register = _isRegister;
    return Done(response);
}

// Fills the containers a new user starts with, so that they exist, though empty, from the first
// answer on.
void UserInfoOperationHandler::CreateUser(ServerUser& user) const {
    user.RegisterTime = RecordsEnvironment::Current().Now();
    user.RegisterVersion = GAME_APP_VERSION;
    user.Level = 1;
    user.Upgrades.emplace();
    user.Quests.emplace();
    user.Player.emplace();
    user.Player->items.emplace();
    user.ItemOffers.emplace();
    // Items and maps are made only if absent; content that is already there is kept.
    if (!user.Items) user.Items.emplace();
    StaticData& statics = Game::Static();
    // Start items are added only at creation, so the static tables have to be loaded by then;
    // without tables or settings the user begins without them.
    if (const Settings* settings = statics.HasTables() ? statics.Settings() : nullptr) user.Items->AddItems(settings->StartItems);
    if (!user.Maps) user.Maps.emplace();
    user.Maps->Current = 1;
}

// Adds what the tables have and the profile lacks, and never removes or overwrites an entry. With
// maps 1 and 2 in the tables and only map 1 stored, map 2 is created, then both are completed. A
// repeat over the same tables changes nothing and returns false, which spares the caller a commit.
bool UserInfoOperationHandler::CompleteMaps(ServerMaps& maps) {
    StaticData& statics = Game::Static();
    if (!statics.HasTables()) return false;
    bool changed = false;
    for (const auto& [id, mapData] : statics.MapDatas().All()) {
        auto found = maps.Maps.find(id);
        if (found == maps.Maps.end()) {
            ServerMap map;
            map.Id = id;
            map.Objects.emplace();
            map.Spawners.emplace();
            // Emplace returns the iterator of the new entry, so new and stored maps go through the
            // same completion below.
            found = maps.Maps.emplace(id, std::move(map)).first;
            changed = true;
        }
        // Call first, flag second, as in the info handler: each map must be completed even after
        // an earlier one has changed.
        changed = CompleteMap(found->second) || changed;
    }
    return changed;
}

// Relies on the caller having checked that the tables are loaded. Every entity and unit zone of
// the tables gets an entry, whatever the map's id.
bool UserInfoOperationHandler::CompleteMap(ServerMap& map) {
    StaticData& statics = Game::Static();
    bool changed = false;
    if (!map.Objects) map.Objects.emplace();
    if (!map.Spawners) map.Spawners.emplace();
    for (const auto& [id, entity] : statics.Entities().All()) {
        // An object already stored keeps its state; only missing ids are created.
        if (map.Objects->count(id)) continue;
        ServerMapObject object;
        object.EntityId = id;
        // A new object is moved to the first level that follows its blank state. If there is no
        // such level, it is stored as constructed.
        if (const EntityLevel* next = object.NextLevel(statics.Entities())) object.SetLevel(next, next->Id);
        map.Objects->emplace(id, std::move(object));
        changed = true;
    }
    for (const auto& [id, zone] : statics.UnitZones().All()) {
        // The same rule for spawners: a stored one is left as it is.
        if (map.Spawners->count(id)) continue;
        ServerSpawner spawner;
        spawner.UnitZoneId = id;
        map.Spawners->emplace(id, std::move(spawner));
        changed = true;
    }
    return changed;
}

// --- settings, names, statistics, level ---------------------------------------------------------

foundation::Promise<AbstractOperationHandler::ResponsePtr> SettingsSetOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    auto& settings = LocalData().GetSettings();
    // A merge by key: settings the request does not name keep their values, and a named one is
    // overwritten.
    for (const auto& [key, value] : request.data) settings[key] = value;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> UserNameOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    ServerUserInfo& info = LocalData().GetInfo();
    // An empty name means "not sent", so a request with only a last name leaves the first name
    // alone. It also means a name cannot be blanked through this operation.
    if (!request.FirstName.empty()) info.FirstName = request.FirstName;
    if (!request.LastName.empty()) info.LastName = request.LastName;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> SaveUserInfoStatsOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    if (request.Info) {
        const ServerUserInfo& from = *request.Info;
        ServerUserInfo& to = LocalData().GetInfo();
        // Only what the answer carries: an absent counter keeps the stored one.
        if (from.UserRegistrationDate) to.UserRegistrationDate = from.UserRegistrationDate;
        using Counter = std::optional<std::int32_t> ServerUserInfo::*;
        // Pointers to members let one loop copy these optional counters. A counter that is to be
        // taken over from the request has to be listed here. With 4 stored, an absent value leaves
        // 4, while a sent 0 overwrites it, because the test is for presence and not for a non-zero
        // number.
        static constexpr Counter COUNTERS[] = {
            &ServerUserInfo::LevelEndTry1,     &ServerUserInfo::CmmntItemsRequestAdd21, &ServerUserInfo::CmmntItemsRequestGet21,
            &ServerUserInfo::CmmntItemsRequestAdd81, &ServerUserInfo::Cllsuse2,       &ServerUserInfo::Cllsuse3,
            &ServerUserInfo::LocationsEnd,     &ServerUserInfo::LeagueAllScore,       &ServerUserInfo::LeagueMaxScore,
            &ServerUserInfo::LeaguePlace1,     &ServerUserInfo::LeagueScore,          &ServerUserInfo::CollCards,
            &ServerUserInfo::CollCardsAll,     &ServerUserInfo::CollOp,               &ServerUserInfo::CollOpAll,
        };
        for (Counter counter : COUNTERS)
            if (from.*counter) to.*counter = from.*counter;
    }
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> LevelUpOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    // The request carries the level reached, not a step: lvl_id 5 stores level 5 whatever was
    // there before.
    LocalData().GetUser().Level = request.lvl_id;
    Commit();
    return Done(response);
}

// --- profile and advert state -----------------------------------------------------------------

foundation::Promise<AbstractOperationHandler::ResponsePtr> LocalSaveServerProfileOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    // Works on a new user object, so replacing the profile does not edit the old one in place. A
    // request without a user yields a default one.
    auto user = std::make_shared<ServerUser>(request.User ? *request.User : ServerUser());
    // The group belongs to the static data, not to the stored profile: it is applied there, then
    // cleared before the user is saved or answered.
    if (user->Info && user->Info->Group) {
        Game::Static().ChangeGroup(*user->Info->Group);
        user->Info->Group.reset();
    }
    // The local data and the response receive the same object, so a later change through one is
    // seen through the other.
    LocalData().User = user;
    response->isSync = request.Sync;
    response->User = user;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> LocalSaveServerAdOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    LocalData().GetUser().Ads = request.Data;  // saved with the next commit
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> LocalSaveServerUserBankOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    // Without bank data there is nothing to store, so the stored bank stays and no commit is made.
    if (request.Bank) {
        LocalData().GetUser().Bank = request.Bank;
        Commit();
    }
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> LocalSaveServerUserAdvertDataOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    // Absent data keeps the stored advert data, as with the bank above.
    if (request.AdvertsData) {
        LocalData().GetUser().AdvertsData = request.AdvertsData;
        Commit();
    }
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> DeleteProfileLocalOperationHandler::Handle(
    const RequestType&, const std::shared_ptr<ResponseType>& response) {
    // The provider owns the user data, so clearing is left to it; this handler makes no commit of
    // its own.
    _provider.ClearUserData();
    return Done(response);
}

// Ties each operation type to the handler that answers it locally. A new handler in this group has
// no effect until it is added here.
void RegisterProfileHandlers(LocalServiceProvider& provider) {
    provider.Register<UserInfoOperation, UserInfoOperationHandler>();
    provider.Register<LogOperation, LogOperationHandler>();
    provider.Register<SettingsSetOperation, SettingsSetOperationHandler>();
    provider.Register<UserNameOperation, UserNameOperationHandler>();
    provider.Register<SaveUserInfoStatsOperation, SaveUserInfoStatsOperationHandler>();
    provider.Register<LocalSaveServerProfileOperation, LocalSaveServerProfileOperationHandler>();
    provider.Register<LocalSaveServerAdOperation, LocalSaveServerAdOperationHandler>();
    provider.Register<LocalSaveServerUserBankOperation, LocalSaveServerUserBankOperationHandler>();
    provider.Register<LocalSaveServerUserAdvertDataOperation, LocalSaveServerUserAdvertDataOperationHandler>();
    provider.Register<SaveDataOperation, SaveDataOperationHandler>();
    provider.Register<LevelUpOperation, LevelUpOperationHandler>();
    provider.Register<DeleteProfileLocalOperation, DeleteProfileLocalOperationHandler>();
}

} // namespace game

/*
 * Holds the model of one player and applies server records to it. Init must follow construction:
 * it creates the parts that only the current player has, subscribes to record updates and
 * registers for the reload event. Records then reach Update through OnServerDataUpdate, which
 * filters them by uid; Update spreads them over the parts and announces the change last.
 * Experience writes start a level-up chain that handles one level per pass, and server drops wait
 * until the game is loaded. Asynchronous handlers hold the model weakly or not at all, so a
 * pending answer does not keep it alive.
 */
#include "game/player/UserData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

#include "foundation/fields/Json.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/GameReloader.h"
#include "game/core/Locker.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/Utils.h"
#include "game/data/items/Item.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "game/net/push/UserSocketChannels.h"
#include "game/net/push/UserSockets.h"
#include "game/net/records/ServerUser.h"
#include "game/player/GameChecks.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankPacks.h"
#include "game/player/UserOffers.h"
#include "game/player/UserDailyQuests.h"
#include "game/player/UserInfoStats.h"
#include "game/player/UserItems.h"
#include "game/player/UserMaps.h"
#include "game/player/UserQuests.h"
#include "game/player/UserRegisterData.h"
#include "game/player/UserSettings.h"
#include "game/player/UserAds.h"
#include "game/player/UserEvents.h"
#include "game/player/UserShop.h"
#include "game/player/UserStateParts.h"
#include "game/player/UserUnitQuests.h"
#include "game/player/UserUpgrades.h"
#include "game/player/UserWindows.h"
#include "game/store/IRateUsController.h"
#include "game/world/MapBase.h"
#include "game/hud/IHudController.h"
#include "game/player/IServerDataUpdater.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/store/IPlatformMobile.h"

namespace game {

namespace {

constexpr std::uint64_t RELOAD_LISTENER_TAG = 0x55736572;  // one reload listener per model

// Gives null until the tables are loaded, so callers need a single check before reading a table.
const StaticData* LoadedStatic() {
    const StaticData* data = ItemsContext::Static();
    return data && data->HasTables() ? data : nullptr;
}

// Both members are dereferenced unchecked. The caller must have seen the section in the record,
// and a non-null live must be that same record, which Update ensures.
template <class T>
ProfileSection<T> SectionOf(ServerUser* live, std::optional<T> ServerUser::*member, const ServerUser& record) {
    if (live) return ProfileSection<T>::Bind(*(live->*member));
    return ProfileSection<T>::Copy(*(record.*member));
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// Works byte by byte. The unsigned char parameter matters: tolower is undefined for negative char
// values, which bytes of non-ASCII text can be.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

UserData::UserData() {
    _registerData = std::make_unique<UserRegisterData>(this, std::nullopt);
    _registerData->InitCurrent();
}

// Unlike the default constructor, this one does not call InitCurrent, as the uid is given by the
// caller.
UserData::UserData(std::string uid) {
    _registerData = std::make_unique<UserRegisterData>(this, std::move(uid));
}

// Repeats part of Free for a model destroyed without it. The listener is removed by the key it was
// added with, this and the tag, so the handler passed here can be empty.
UserData::~UserData() {
    _updatedUserSubscription.Dispose();
    if (_reloadListenerAdded && EventController::Instance()) {
        EventController::RemoveListener(
            EventController::EventDelegate<GameEvents::DeleteDataOnGameReload>::Keyed(this, RELOAD_LISTENER_TAG, {}));
    }
    // Another model may have taken the place since; only the own entry is cleared.
    if (ItemsContext::User() == this) ItemsContext::SetUser(nullptr);
    if (_sockets) _sockets->Dispose();
}

// The model has to be in a shared_ptr before Init, which takes weak references to it, and Init has
// to precede Update, which skips parts that do not exist yet. A record without Info has no uid and
// gives null.
std::shared_ptr<UserData> UserData::FromServerUser(const ServerUser* serverUser) {
    if (!serverUser || !serverUser->Info) return nullptr;
    auto user = std::make_shared<UserData>(serverUser->Info->Uid);
    user->Init();
    user->Update(serverUser, false);
    return user;
}

UserData* UserData::Current() {
    // Units ask for the user many times a frame, and the cast compares type names. The
    // cast is kept while the same user object lives: a weak reference sharing the live
    // owner's control block can only be to that object, never to one at a reused address.
    thread_local std::weak_ptr<IUserData> seen;
    thread_local IUserData* seenObject = nullptr;
    thread_local UserData* cast = nullptr;
    Game* game = Game::Instance();
    if (!game) return nullptr;
    const std::shared_ptr<IUserData>& user = game->UserData.Value();
    if (!user) return nullptr;
    // Two pointers share an owner exactly when neither orders before the other, so either result
    // being true means the cast must be done again.
    if (user.get() != seenObject || seen.owner_before(user) || user.owner_before(seen)) {
        seen = user;
        seenObject = user.get();
        cast = dynamic_cast<UserData*>(user.get());
    }
    return cast;
}

// The sign is that of minutes to add to local time to get UTC: a zone three hours ahead has an
// offset of 10800 seconds and gives -180, one five hours behind gives 300.
int UserData::TimeZoneOffsetMinutes() {
    // The standard offset leaves daylight saving out: the smaller of a winter and a
    // summer day's offsets, whichever hemisphere the device is in.
    auto offsetAt = [](int month) {
        std::tm probe{};
        probe.tm_year = 2021 - 1900;
        probe.tm_mon = month;
        probe.tm_mday = 15;
        probe.tm_hour = 12;
        // A negative value makes mktime work out itself whether daylight saving holds on that day.
        probe.tm_isdst = -1;
        const std::time_t t = std::mktime(&probe);
        std::tm local{};
        localtime_r(&t, &local);
        return static_cast<long>(local.tm_gmtoff);
    };
    // With 3600 in January and 7200 in July the standard offset is 3600, so the result is -60.
    const long standard = std::min(offsetAt(0), offsetAt(6));
    return static_cast<int>(-standard / 60);
}

// --- identity --------------------------------------------------------------------------------

std::string UserData::Uid() const {
    // An absent and an empty uid both read as DEFAULT_UID, so callers never get an empty string
    // from these two cases.
    if (!_registerData) return DEFAULT_UID;
    std::optional<std::string> uid = _registerData->Uid();
    return uid && !uid->empty() ? *uid : std::string(DEFAULT_UID);
}

std::optional<std::string> UserData::MobileUid() const {
    return _registerData ? _registerData->MobileUid() : std::nullopt;
}

std::optional<std::string> UserData::AuthKey() const { return _registerData ? _registerData->AuthKey() : std::nullopt; }

// The whole uid must parse as a negative 32-bit number: "-15" is fake, while "15", "-15a" and a
// number out of range are not.
bool UserData::IsFake() const {
    const std::string uid = Uid();
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(uid.data(), uid.data() + uid.size(), value);
    return ec == std::errc() && end == uid.data() + uid.size() && value < 0;
}

// Compares uids as well as addresses, so a second model built for the same player also counts as
// current.
bool UserData::IsCurrent() const {
    IUserData* current = Game::User();
    return current && (current == this || current->Uid() == Uid());
}

// For uid "42" the name is "Player_42"; without a uid of its own the player is just "Player".
std::string UserData::DefaultFreeName() const {
    const std::string uid = Uid();
    return uid.empty() || uid == DEFAULT_UID ? "Player" : "Player_" + uid;
}

std::string UserData::FirstName() const { return _firstName.empty() ? DefaultFreeName() : _firstName; }

std::string UserData::Name() const {
    std::string first = FirstName();
    return first.empty() ? _lastName : first;
}

std::string UserData::FullName() const { return _lastName.empty() ? FirstName() : FirstName() + " " + _lastName; }

// The current player is online by definition, so the stored time serves only for others.
std::int64_t UserData::LastWasOnline() const { return IsCurrent() ? GameTime::Now() : _lastWasOnline; }

int UserData::Group() const {
    Game* game = Game::Instance();
    return game && ItemsContext::Static() ? ItemsContext::Static()->Group() : 1;
}

// An ssk error rules out being online in either case; an inactive game does so only with
// checkActive.
bool UserData::IsOnlineAvailable(bool checkActive) const {
    if (Game::Instance() && Game::IsSskError()) return false;
    if (checkActive && !Game::IsActive()) return false;
    return true;
}

void UserData::SetTester(bool value) {
    if (value == _isTester) return;
    _isTester = value;
    GameLogger::info("TESTER = " + BoolText(value));
}

// Reads the model's level record, which LevelUpPass moves on its own; Level() reads the local
// profile instead. It is 0 until a record is set.
std::int32_t UserData::LevelNumber() const {
    const PlayerLevel* level = LevelRecord.Value();
    return level ? level->Id : 0;
}

// --- life --------------------------------------------------------------------------------------

void UserData::CreateCurrentParts() {
    // Upgrades, maps and the quest parts are left out here: they wrap sections of a record, so
    // Update creates them from the first record that has them.
    _channels = std::make_unique<UserSocketChannels>(Uid());
    if (IUserSocketsHost* host = Game::UserSocketsHost())
        _sockets = std::make_unique<UserSockets>(*host, foundation::FramePump::Default(), host->SocketFactory());
    _bank = std::make_unique<UserBank>();
    _items = std::make_unique<UserItems>(this);
    _ads = std::make_unique<UserAds>();
    _bankPacks = std::make_unique<UserBankPacks>();
    _settings = std::make_unique<UserSettings>();
    _shop = std::make_unique<UserShop>(this);
    _offers = std::make_unique<UserOffers>();
    _advertData = std::make_unique<UserAdvertSavedData>();
    _windows = std::make_unique<UserWindows>();
    _events = std::make_unique<UserEvents>();
}

void UserData::Init() {
    _isDisposed = false;
    // For other players these parts stay null, which is why the methods below check each part
    // before using it.
    if (IsCurrent()) {
        CreateCurrentParts();
        ItemsContext::SetUser(this);
    }
    _infoStats = std::make_unique<UserInfoStats>();

    // Dropping the old subscription first keeps a repeated Init from applying each record twice.
    _updatedUserSubscription.Dispose();
    if (Game::Instance()) {
        std::weak_ptr<UserData> weak = weak_from_this();
        // The weak reference lets the model die while subscribed; a record that arrives afterwards
        // is ignored.
        _updatedUserSubscription = Game::ServerDataUpdater().UpdatedUser().Subscribe([weak](const UpdatedUserEvent& e) {
            if (auto self = weak.lock()) self->OnServerDataUpdate(e.Uid, e.Record, e.ByServer);
        });
    }
    if (!EventController::Instance()) return;
    std::weak_ptr<UserData> weak = weak_from_this();
    EventController::AddListenerOnce(EventController::EventDelegate<GameEvents::DeleteDataOnGameReload>::Keyed(
        this, RELOAD_LISTENER_TAG, [weak](const GameEvents::DeleteDataOnGameReload&) {
            // Forced, because Free refuses to free the current player's model otherwise.
            if (auto self = weak.lock()) self->Free(true);
        }));
    _reloadListenerAdded = true;
}

void UserData::OnLoad() {
    if (IsCurrent()) Inited.TryResolve();
    std::vector<std::function<void()>> once;
    // The list is emptied before the calls, so a listener that queues another one does not change
    // the list being walked; the new one waits for the next OnLoad.
    once.swap(_onLoadOnce);
    for (auto& listener : once) listener();
}

// Runs once until Init clears the flag again. The current model is kept unless forced, since the
// rest of the game still reads it.
void UserData::Free(bool forceCurrent) {
    if (_isDisposed) return;
    if (IsCurrent() && !forceCurrent) return;
    _isDisposed = true;
    if (_sockets) {
        _sockets->Dispose();
        _sockets.reset();
    }
    // The settings are cleared through a static call and not per object, so only a model that has
    // the settings part may do it.
    if (_settings) UserSettings::Clear();
    if (_quests) _quests->Dispose();
    // Their timer and bank listeners must not outlive the model across a reload.
    if (_bankPacks) _bankPacks->Free();
    if (_offers) _offers->Free();
    _updatedUserSubscription.Dispose();
    if (ItemsContext::User() == this) ItemsContext::SetUser(nullptr);
}

// The replaced bank is destroyed here together with its items, so pointers to them must not be
// kept across this call.
void UserData::SetBank(std::unique_ptr<IUserBank> bank) { _bank = std::move(bank); }

void UserData::ClearSettings() { UserSettings::Clear(); }
bool UserData::IsMusic() const { return _settings && _settings->IsMusic(); }
bool UserData::IsSound() const { return _settings && _settings->IsSound(); }

void UserData::LogAllForDebug() {
    if (_items) _items->LogAllForDebug();
}

const IUserMap* UserData::GetMapById(int id) const {
    // Once the maps exist their answer is final, null included; the built-in first map is used
    // only before that.
    if (_maps) return _maps->GetById(id);
    // Map 1 exists for every player, also before a record with maps was applied.
    static const UserDataHeadless::Map first(1);
    return id == 1 ? &first : nullptr;
}

foundation::Observable<foundation::Unit> UserData::EventsUpdated() const {
    // Without the events part the caller still gets a stream to subscribe to and needs no null
    // check.
    return _events ? _events->OnUpdated() : _noEvents.AsObservable();
}

// --- formula and item values ---------------------------------------------------------------

float UserData::ItemAmount(std::string_view code) const {
    // A float holds whole numbers exactly only up to 16777216, so a larger amount may be rounded
    // here; ItemAmountById gives a double.
    return _items ? static_cast<float>(_items->Get(code)) : 0.0f;
}

double UserData::ItemAmountById(std::int32_t id) const { return _items ? _items->Get(id) : 0.0; }

foundation::ReactiveProperty<double>* UserData::ItemReactive(std::int32_t id) const {
    return _items ? _items->GetReactiveProperty(id) : nullptr;
}

bool UserData::EnoughItems(std::int32_t itemId, float count, bool needOpenBank, bool real) const {
    // Without shared checks a temporary object answers, so the question works before the game has
    // set them up.
    if (GameChecks* checks = Game::Checks()) return checks->EnoughItems(ItemCount(itemId, count), needOpenBank, real);
    return GameChecks().EnoughItems(ItemCount(itemId, count), needOpenBank, real);
}

std::int32_t UserData::Level() const {
    ServerUser* local = Game::ServerUser();
    return local && local->Level ? *local->Level : 0;
}

double UserData::TimeSinceRegistration() const { return static_cast<double>(GameTime::Now() - RegisterTime); }

// Null until a record with upgrades was applied, and again after RebuildProfileParts until the
// next such record. Callers must not keep the pointer across that.
const ServerUserUpgrades* UserData::UpgradeLevels() const { return _upgrades ? &_upgrades->Data : nullptr; }

// --- records -----------------------------------------------------------------------------------

void UserData::OnServerDataUpdate(const std::string& uid, const ServerUser* serverData, bool byServer) {
    // The updater announces records by uid, and each subscribed model picks out its own.
    if (uid == Uid()) Update(serverData, byServer);
}

// A record may be partial. Info fields, items and the sections used for the current player change
// only what the record carries; a missing value leaves the old one in place.
void UserData::Update(const ServerUser* serverData, bool byServer) {
    if (!serverData) return;
    const ServerUser& data = *serverData;
    if (data.Info) {
        const ServerUserInfo& info = *data.Info;
        if (info.Register) _wasRegisterFromServer = *info.Register;
        // An empty name means not given, so a name cannot be cleared through a record.
        if (!info.FirstName.empty()) _firstName = info.FirstName;
        if (!info.LastName.empty()) _lastName = info.LastName;
        if (info.LastWasOnline) _lastWasOnline = *info.LastWasOnline;
        if (_infoStats) _infoStats->Update(info);
    }
    // Zero likewise stands for absent and does not overwrite a known time.
    if (data.RegisterTime != 0) RegisterTime = data.RegisterTime;
    if (data.RegisterVersion && !data.RegisterVersion->empty()) RegisterVersion = *data.RegisterVersion;
    if (data.ShowRateUsOnNextWin) {
        if (IRateUsController* rateUs = Game::RateUsController()) rateUs->SetShowRateUsOnNextWin(*data.ShowRateUsOnNextWin);
    }

    if (_items && data.Items) _items->Update(&*data.Items);
    // Here and for the adverts, settings and bank, a missing section is passed on as null, and the
    // part itself decides what that means.
    if (_ads) _ads->Update(data.Ads ? &*data.Ads : nullptr, byServer);
    if (_advertData) _advertData->Update(data.AdvertsData ? &*data.AdvertsData : nullptr, byServer);
    if (_settings) UserSettings::Update(data.Settings ? &*data.Settings : nullptr);

    if (IsCurrent()) {
        if (data.Level) {
            // Without the tables the number cannot be turned into a record, so LevelRecord keeps
            // its value until a later record brings the level again.
            if (const StaticData* staticData = LoadedStatic()) LevelRecord.SetValue(staticData->PlayerLevels().Get(*data.Level, true));
        }
        if (data.SocketChannels) {
            // The channels may be missing when the player was not yet current during Init.
            if (!_channels) _channels = std::make_unique<UserSocketChannels>(Uid());
            const foundation::fields::Json channels = foundation::fields::ToJson(*data.SocketChannels);
            _channels->Update(&channels);
            // Must follow the channel update, because the subscription takes its list from All.
            if (_sockets) _sockets->Subscribe(_channels->All);
        }
        if (data.Tester) SetTester(*data.Tester);
        if (_ads) _ads->UpdateSettings(data.AdvertisingPartners ? &*data.AdvertisingPartners : nullptr);
        // Upgrades first: the quests follow its upgrade event from their creation on.
        // The parts work on the local profile's own sections when the record is that
        // profile's (the local user-info answer), on copies otherwise.
        ServerUser* live = Game::Instance() ? Game::ServerUser() : nullptr;
        if (live != serverData) live = nullptr;
        // Each of these parts is created once, so the first record with the section decides
        // whether it works on the live profile or on a copy. Later records do not rebind it;
        // RebuildProfileParts has to drop it first.
        if (!_upgrades && data.Upgrades) _upgrades = std::make_unique<UserUpgrades>(SectionOf(live, &ServerUser::Upgrades, data));
        if (!_maps && data.Maps) _maps = std::make_unique<UserMaps>(SectionOf(live, &ServerUser::Maps, data));
        if (!_quests && data.Quests) _quests = std::make_unique<UserQuests>(SectionOf(live, &ServerUser::Quests, data));
        if (!_dailyQuests && data.DailyQuests)
            _dailyQuests = std::make_unique<UserDailyQuests>(SectionOf(live, &ServerUser::DailyQuests, data));
        if (!_unitQuests && data.UnitQuests)
            _unitQuests = std::make_unique<UserUnitQuests>(SectionOf(live, &ServerUser::UnitQuests, data));
        if (data.IronSourceSegment && Game::Instance()) Game::AdvertisingController().UpdateSegment(*data.IronSourceSegment);
        if (_windows && data.OppenedWindows) _windows->Update(&*data.OppenedWindows);
        // Maps also take later records, not only the one they were created from.
        if (_maps && data.Maps) _maps->Update(&*data.Maps);
    }
    if (_bank) _bank->Update(data.Bank ? &*data.Bank : nullptr, byServer);
    // Sent last, so that subscribers find all parts already updated from this record.
    _updated.OnNext({});
}

// Drops the parts tied to profile sections so that the next Update creates them anew from its
// record. The quests are disposed while the upgrades whose event they follow still exist.
void UserData::RebuildProfileParts() {
    if (_quests) _quests->Dispose();
    _upgrades.reset();
    _maps.reset();
    _quests.reset();
    _dailyQuests.reset();
    _unitQuests.reset();
}

// --- level-up ----------------------------------------------------------------------------------

bool UserData::CanLevelUp() const {
    const PlayerLevel* level = LevelRecord.Value();
    // Experience equal to the need is enough: 100 of 100 levels up. On the last level there is no
    // next record, so experience just accumulates.
    return level && _items && _items->Exp() >= level->ExpToNext && level->NextLevel();
}

void UserData::OnExperienceWritten() {
    // The write LevelUpPass makes while spending experience is not a gain and must not start a
    // check.
    if (_subtractingExp || !IsCurrent()) return;
    CheckLevelUp();
}

// Resolves to false only when no level-up is possible at the start. A chain that ran resolves to
// true even if its request or the map's reaction failed.
foundation::Promise<bool> UserData::CheckLevelUp() {
    // A write during a running chain joins it: the chain checks again at its end.
    if (_levelUpChain) return *_levelUpChain;
    if (!CanLevelUp()) return foundation::Promise<bool>::Resolved(false);
    foundation::Promise<bool> chain;
    // Stored before the pass, which can end at once and clear the field; storing it afterwards
    // would leave a finished chain that blocks later checks. The local copy is returned for the
    // same reason.
    _levelUpChain = chain;
    LevelUpPass(chain);
    return chain;
}

// Gains one level per pass and calls itself until the experience no longer suffices. With needs of
// 100 and then 150, 270 experience leaves 170 after the first pass and 20 after the second; the
// third finds too little and finishes.
void UserData::LevelUpPass(foundation::Promise<bool> chain) {
    auto finish = [this, chain]() mutable {
        // Cleared before resolving, so a handler of the promise that checks again starts a new
        // chain instead of joining the finished one.
        _levelUpChain.reset();
        chain.TryResolve(true);
    };
    // CanLevelUp also guarantees that the level and its next record are not null below.
    if (!CanLevelUp() || _isDisposed) {
        finish();
        return;
    }
    const PlayerLevel* level = LevelRecord.Value();
    const PlayerLevel* next = level->NextLevel();
    const double need = level->ExpToNext;
    const StaticData* data = LoadedStatic();
    const Item* exp = data ? data->Items().Exp() : nullptr;
    _subtractingExp = true;
    _items->Set(exp, _items->Get(exp) - need);
    // The local profile takes the same deduction as the model, so the two amounts move together.
    if (ServerUser* local = Game::ServerUser(); local && exp) {
        if (!local->Items) local->Items.emplace();
        (*local->Items)[exp->Id] = local->Items->GetCount(exp->Id) - need;
    }
    _subtractingExp = false;
    // The level moves on before the request is sent, so any check made meanwhile compares with the
    // need of the new level.
    LevelRecord.SetValue(next);
    const std::int32_t levelId = next->Id;

    IServiceProvider* provider = Game::ServiceProvider();
    // Without a provider the chain ends after this one level, and the promise is still true.
    if (!provider) {
        finish();
        return;
    }
    std::weak_ptr<UserData> weak = weak_from_this();
    provider->RequestPromise(std::make_shared<LevelUpOperation>(levelId), true)
        .Then([weak, levelId, chain](const std::shared_ptr<BaseApiResponse>& response) mutable {
            auto self = weak.lock();
            if (!self) return;
            // Applied before the map reacts and before the next pass, so both work with the state
            // the answer brings.
            if (response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
            std::shared_ptr<MapBase> map = Game::Instance() ? Game::Instance()->CurrentMap.Value() : nullptr;
            // No map yet (the load chain applies records before the map exists): nothing to react.
            foundation::Promise<void> reacted = map ? map->OnLevelUp(levelId) : foundation::Promise<void>::Resolved();
            reacted
                .Then([weak, chain]() mutable {
                    auto self = weak.lock();
                    if (!self) return;
                    if (IMobileServiceProvider* mobile = Game::MobileServiceProvider()) mobile->ForceLog();
                    // The next pass waits for the map's reaction, so several levels gained at once
                    // are played one after another.
                    self->LevelUpPass(chain);
                })
                .Catch([weak, chain](const std::exception_ptr& error) mutable {
                    GameLogger::warning("[UserData] map level-up failed: " + foundation::DescribeException(error));
                    // Without this reset every later CheckLevelUp would get the finished promise
                    // and no further level could be reached.
                    if (auto self = weak.lock()) self->_levelUpChain.reset();
                    chain.TryResolve(true);
                });
        })
        .Catch([weak, chain](const std::exception_ptr& error) mutable {
            // The new level and the spent experience stay; the next experience write checks again.
            GameLogger::warning("[UserData] level-up request failed: " + foundation::DescribeException(error));
            if (auto self = weak.lock()) self->_levelUpChain.reset();
            chain.TryResolve(true);
        });
}

// --- server drops ------------------------------------------------------------------------------

void UserData::OnServerDrop(const Json& drops) {
    // Anything but an array is dropped as a whole, whereas one unreadable entry is skipped and the
    // others still go through.
    if (!drops.is_array()) {
        GameLogger::debug("Got serv Drops, but drops == null");
        return;
    }
    std::vector<ServerDrop> list;
    for (const Json& entry : drops) {
        ServerDrop drop;
        if (auto result = foundation::fields::FromJson(entry, drop); !result) {
            GameLogger::warning("[UserData] unreadable server drop skipped: " + result.Error());
            continue;
        }
        list.push_back(std::move(drop));
    }
    OnServerDrop(std::move(list));
}

void UserData::OnServerDrop(std::vector<ServerDrop> drops) {
    Game* game = Game::Instance();
    const bool loaded = game && game->IsLoaded.Value();
    // Drops that arrive too early are queued for OnLoad and retried a frame after it. The retry
    // runs this check again, so they are queued once more if the game is still not ready.
    if (!loaded || !_items) {
        GameLogger::debug("Got serv Drops, but: Game.Instance.IsLoaded - " + BoolText(loaded) + ", Items == null - " +
                          BoolText(!_items));
        std::weak_ptr<UserData> weak = weak_from_this();
        _onLoadOnce.push_back([weak, drops = std::move(drops)]() mutable {
            Utils::NextFrame(1).Then([weak, drops = std::move(drops)]() mutable {
                if (auto self = weak.lock()) self->OnServerDrop(std::move(drops));
            });
        });
        return;
    }
    GameLogger::debug("Got serv Drops: " + std::to_string(drops.size()));
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return;
    std::weak_ptr<UserData> weak = weak_from_this();
    for (ServerDrop& drop : drops) {
        // One request per drop, so a failed one does not hold back the others. The list was passed
        // by value, so its entries can be moved out.
        provider->RequestPromise(std::make_shared<AddServerDropOperation>(std::move(drop)), true)
            .Then([weak](const std::shared_ptr<BaseApiResponse>& response) {
                if (!response) return;
                if (Game::Instance()) Game::ServerDataUpdater().Update(*response);
                if (auto self = weak.lock()) self->ApplyDropResponse(*response);
            })
            .Catch([](const std::exception_ptr& error) {
                GameLogger::warning("[UserData] server drop not added: " + foundation::DescribeException(error));
            });
    }
}

// Visible drops are added and shown, and NeedAddToUserItems is not consulted for them. Hidden ones
// are added silently, and only with that flag.
void UserData::ApplyDropResponse(const BaseApiResponse& response) {
    if (!_items || !response.Drop) return;
    Game* game = Game::Instance();
    for (const ServerDrop& drop : *response.Drop) {
        if (!drop.IsHidden) {
            _items->AddItems(drop.Items);
            // The answer can come when the game is no longer loaded; the items are then added
            // without the HUD effect.
            if (game && game->IsLoaded.Value()) Game::HUD().DropItemsFromScreenCenter(drop.Items, true, false);
        } else if (drop.NeedAddToUserItems) {
            _items->AddItems(drop.Items);
        }
    }
}

// --- name, locale, removal -------------------------------------------------------------------

foundation::Promise<void> UserData::SaveUserNameAndAvatarRequest(bool needUpdateFromResponse) {
    IServiceProvider* provider = Game::ServiceProvider();
    UserData* user = Current();
    if (!provider || !user) return foundation::Promise<void>::Rejected(std::runtime_error("Can't send"));
    auto request = std::make_shared<UserNameRequest>();
    // The name comes from Current() and includes its fallback, so a player without a name sends
    // the generated "Player_" form.
    request->FirstName = user->FirstName();
    request->LastName = user->LastName();
    request->Lang = GameLocalization::Locale;
    request->TimeZoneOffset = TimeZoneOffsetMinutes();
    foundation::Promise<void> done;
    provider->RequestPromise(std::make_shared<UserNameOperation>(std::move(request)), true)
        .Then([done, needUpdateFromResponse](const std::shared_ptr<BaseApiResponse>& response) mutable {
            // Without the flag the answer's content is ignored and only its arrival resolves the
            // promise.
            if (needUpdateFromResponse && response && Game::Instance()) Game::ServerDataUpdater().Update(*response);
            done.TryResolve();
        })
        .Catch([done](const std::exception_ptr& error) mutable { done.TryReject(error); });
    return done;
}

void UserData::SaveLocale() {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return;
    auto request = std::make_shared<UserNameRequest>();
    request->Lang = GameLocalization::Locale;
    request->TimeZoneOffset = TimeZoneOffsetMinutes();
    // The names are not filled in, and no result is awaited, so the caller does not learn of a
    // failure.
    provider->MultiRequest(std::make_shared<UserNameOperation>(std::move(request)));
}

bool UserData::ValidateConfirmString(const std::string& confirm) {
    const game::Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    const std::string word = settings ? settings->GetDeleteConfirmStringForLang(GameLocalization::Locale)
                                      : game::Settings{}.GetDeleteConfirmStringForLang(GameLocalization::Locale);
    // Only the expected word is lowered, so confirm must already be lower case: for the word
    // "Delete", "delete" passes and "DELETE" does not.
    return confirm == Lower(word);
}

// Removes the profile on the server first and locally only after that succeeded, so a refusal
// leaves the local profile in place. False can also follow a successful server removal, when the
// local step fails.
foundation::Promise<bool> UserData::RemoveProfile(const std::string& confirmString) {
    if (!ValidateConfirmString(confirmString) || !Game::Instance()) return foundation::Promise<bool>::Resolved(false);
    if (game::Locker* locker = Game::Locker()) locker->Lock(REMOVE_PROFILE_LOCK);
    // The lock covers only the wait for the advertising id. It must be released on success and on
    // failure alike, hence the shared function.
    auto release = [] {
        if (game::Locker* locker = Game::Locker()) locker->Unlock(REMOVE_PROFILE_LOCK);
    };
    foundation::Promise<bool> result;
    Game::Mobile()
        .GetAdvertisingId()
        .Then([result, confirmString, release](const std::string& advertId) mutable {
            release();
            IServiceProvider* provider = Game::ServiceProvider();
            if (!provider) {
                result.TryResolve(false);
                return;
            }
            provider->RequestPromise(std::make_shared<DeleteProfileOperation>(confirmString, advertId), true)
                .Then([result](const std::shared_ptr<DeleteProfileResponse>& response) mutable {
                    IServiceProvider* provider = Game::ServiceProvider();
                    if (!response || !response->Success || !provider) {
                        result.TryResolve(false);
                        return;
                    }
                    provider->RequestPromise(std::make_shared<DeleteProfileLocalOperation>(), true)
                        .Then([result](const std::shared_ptr<BaseApiResponse>&) mutable {
                            // The reload frees the current model, so these handlers capture the
                            // promise and plain values but not the model.
                            GameReloader::Reload(true, true);
                            result.TryResolve(true);
                        })
                        .Catch([result](const std::exception_ptr&) mutable { result.TryResolve(false); });
                })
                .Catch([result](const std::exception_ptr& error) mutable {
                    GameLogger::warning("[UserData] profile removal failed: " + foundation::DescribeException(error));
                    result.TryResolve(false);
                });
        })
        .Catch([result, release](const std::exception_ptr&) mutable {
            release();
            result.TryResolve(false);
        });
    return result;
}

} // namespace game

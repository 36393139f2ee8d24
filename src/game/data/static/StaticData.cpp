/*
 * Holds the device's data group and swaps in the tables of a loaded group. The group lives in a
 * preference, which each load reads again, so a group change takes effect at the next load. A load
 * runs from the preference through a parser to a finished response, then to new tables and finally
 * to the listeners. A token marks the newest load, and a shared lock promise stays pending until
 * that load ends. Members change only after the new tables are built.
 */
#include "game/data/static/StaticData.h"

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/data/static/GroupsProbability.h"
#include "game/data/static/StaticDataFileName.h"

namespace game {

namespace {

constexpr std::string_view TAG = "[StaticData] ";

// Looks at each record's model id, not at its key in the map. An empty map gives false, so a
// missing items file fails the load as well.
bool HasMoney1(const IdMap<Item>& items) {
    for (const auto& [id, item] : items)
        if (item.ModelId == Item::MONEY1) return true;
    return false;
}

} // namespace

// Locales are compared with these whole codes, so "pt" standing after "pt-br" cannot shadow it.
const std::vector<std::string>& StaticData::DEFAULT_LANGS() {
    static const std::vector<std::string> langs = {"en", "it", "de", "es", "fr", "pt-br", "pt"};
    return langs;
}

StaticData::StaticData(StaticDataServices services) : _services(std::move(services)) {
    // Both pointers are used without a check from here on, so a root lacking either must not come
    // into being.
    if (!_services.Files || !_services.Prefs) throw std::invalid_argument("StaticData needs its file store and preferences");
    // An empty file set still gives every table an object, so the accessors have something to
    // dereference before the first load.
    _tables = BuildTables({});
    UpdateGroup();
}

void StaticData::UpdateGroup() {
    auto stored = _services.Prefs->GetInt(GRP_KEY);
    // A stored -1 counts the same as no stored value: both lead to a draw. Any other value, 0
    // included, is kept.
    _group = stored ? *stored : -1;
    if (_group != -1) return;
    GroupsProbability table;
    try {
        // The table is assigned only after the whole conversion, so a missing or bad file leaves
        // it default-built and the draw below still takes place.
        if (auto json = _services.Files->NoGroup().LoadJson(GroupsProbability::NAME)) table = GroupsProbability::FromJson(*json);
    } catch (const std::exception& e) {
        foundation::LogSink::Error(std::string(TAG) + "Bad registration groups\n" + e.what());
    }
    auto random = _services.Random01 ? _services.Random01 : [] { return 0.0; };
    // Storing the drawn group makes the draw happen once: the next start finds it in the
    // preference and returns early.
    ChangeGroup(table.GetRandomGroup(random));
}

void StaticData::ChangeGroup(int grp) {
    _group = grp;
    _services.Prefs->SetInt(GRP_KEY, grp);
}

void StaticData::UpdateGroupByStaticRules(bool isEditor) {
    // Comes before the check for the fixed group, so in the editor even a device in group 99 moves
    // to 1, and the preference is overwritten.
    if (isEditor) {
        ChangeGroup(1);
        return;
    }
    if (_group == FIXED_GRP) return;
    StaticUserGroups rules;
    _services.Files->NoGroup().Load(StaticUserGroups::FILE_NAME, [&](std::string_view text) {
        if (auto result = foundation::fields::Read(text, rules.Rules); !result) throw std::runtime_error(result.Error());
    });
    std::int32_t next = 0;
    if (rules.TryGetNextGroup(next)) ChangeGroup(next);
}

std::vector<std::string> StaticData::FileNames() const {
    const std::string locale = _services.Locale ? _services.Locale() : std::string(StaticDataFileName::DEFAULT_LOCALE);
    return StaticDataFileName::ALL(locale, _services.AvailableLangs ? _services.AvailableLangs() : DEFAULT_LANGS());
}

foundation::Promise<void> StaticData::StaticFilesLock() const {
    // With no load running the promise is already resolved, so callers can chain on it without
    // asking first.
    return _staticFilesLock ? *_staticFilesLock : foundation::Promise<void>::Resolved();
}

foundation::Promise<void> StaticData::GetStaticData(StaticDataParser::Progress progress) {
    auto log = [this](const char* step) {
        if (_services.LoadProgressLog) _services.LoadProgressLog(step);
    };
    log("static load start");
    auto stored = _services.Prefs->GetInt(GRP_KEY);
    // Unlike UpdateGroup, a missing preference here means group 1 for this load, with no draw and
    // nothing written back.
    _group = stored ? *stored : DEFAULT_GRP;
    // A load that replaces a running one keeps the same promise, so those already waiting are
    // released only when the newest load ends.
    if (!_staticFilesLock) _staticFilesLock.emplace();

    // A newer load, or the end of this root, supersedes this one: it must not touch either.
    _loadToken = std::make_shared<int>(0);
    // The member holds the only strong reference. Assigning a new token, or destroying the root,
    // therefore expires this one, and the check needs no access to the root itself.
    std::weak_ptr<int> token = _loadToken;
    auto superseded = [token] { return token.expired(); };
    auto parser = std::make_shared<StaticDataParser>(*_services.Files, FileNames(), _group, _services.RealTime,
                                                     _services.NextFrame);
    return parser->Parse(std::move(progress), superseded)
        .Then([this, parser, log, superseded](const std::shared_ptr<StaticDataResponse>& response) {
            if (superseded()) return;
            log("static parse start");
            Load(std::move(*response));
        })
        .Finally([this, superseded]() {
            // An outdated load must leave the lock alone, since it now belongs to the newer load.
            if (superseded()) return;
            if (_staticFilesLock) {
                auto lock = *_staticFilesLock;
                // The member is emptied before the promise resolves, so a waiter that starts
                // another load at once gets a fresh lock instead of having its own reset.
                _staticFilesLock.reset();
                lock.TryResolve();
            }
        });
}

void StaticData::Load(StaticDataResponse response) {
    if (!HasMoney1(response.Files.Items))
        throw std::runtime_error(std::string(TAG) + "The items table has no \"Money1\" record: group " +
                                 std::to_string(_group) + " cannot be played");
    // Texts and settings are taken out first because the next call moves the rest of the files
    // away.
    auto localization = std::move(response.Files.Localization);
    auto settings = std::move(response.Files.Settings);
    Tables tables = BuildTables(std::move(response.Files));
    // Nothing below throws: the data set changes whole or not at all.
    _versions = std::move(response.Versions);
    _modelVersionData = response.ModelVersionData;
    _localization = std::move(localization);
    _settings = std::move(settings);
    _tables = std::move(tables);
    if (_services.OnLocalization) _services.OnLocalization(_localization);
    // Listeners run after all members are replaced, so they read the new data through the root.
    // The number passed comes from the settings block: without one it is 0, even if group 3 was
    // loaded.
    if (_services.OnGroupLoaded) _services.OnGroupLoaded(LoadedGroup());
}

// Each table receives this root, but while they are being built the root still holds the previous
// set. A table constructor must not read its sibling tables through it. If one constructor throws,
// the tables already built are freed with the local set.
StaticData::Tables StaticData::BuildTables(StaticDataFiles files) {
    Tables t;
    t.items = std::make_unique<::game::Items>(std::move(files.Items), this);
    t.drops = std::make_unique<::game::Drops>(std::move(files.Drops), this, _services.Random01);
    t.shop = std::make_unique<ShopItems>(std::move(files.Shop), this);
    const std::string network = _services.SocialNetwork ? _services.SocialNetwork() : std::string();
    // The bank arrives as raw records because its typed form depends on the network, which is
    // asked for here. An exception from this conversion ends the whole build.
    t.bank = std::make_unique<StaticBankItems>(
        StaticBankItems::FromJson(files.Bank, network.empty() ? StaticBankItem::DEFAULT_NETWORK : network), this);
    t.bankPacks = std::make_unique<StaticBankPacks>(StaticBankPacks::FromJson(files.BankPacks), this);
    t.playerLevels = std::make_unique<::game::PlayerLevels>(std::move(files.PlayerLevels), this);
    t.mapDatas = std::make_unique<::game::MapDatas>(std::move(files.MapDatas), this);
    t.entities = std::make_unique<::game::Entities>(std::move(files.Entities), this);
    t.unitZones = std::make_unique<::game::UnitZones>(std::move(files.UnitZones), this);
    t.units = std::make_unique<::game::Units>(std::move(files.Units), this);
    t.upgrades = std::make_unique<::game::Upgrades>(std::move(files.Upgrades), this);
    t.quests = std::make_unique<::game::Quests>(std::move(files.Quests), this);
    t.zones = std::make_unique<::game::Zones>(std::move(files.Zones), this);
    t.itemOffers = std::make_unique<::game::ItemOffers>(std::move(files.ItemOffers), this);
    t.dailyQuests = std::make_unique<::game::DailyQuests>(std::move(files.DailyQuests), this);
    t.unitQuests = std::make_unique<::game::UnitQuests>(std::move(files.UnitQuests), this);
    t.events = std::make_unique<::game::Events>(std::move(files.Events), this);
    t.eventLeaderboard = std::make_unique<::game::EventLeaderboard>(std::move(files.EventLeaderboard), this);
    t.pbEvents = std::make_unique<::game::PBEvents>(std::move(files.PBEvents), this);
    return t;
}

} // namespace game

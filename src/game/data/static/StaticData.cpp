#include "game/data/static/StaticData.h"

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"
#include "game/data/static/GroupsProbability.h"
#include "game/data/static/StaticDataFileName.h"

namespace game {

namespace {

constexpr std::string_view TAG = "[StaticData] ";

const Json* FindMoney1(const IdMap<Json>& items) {
    for (const auto& [id, record] : items) {
        auto code = record.find("#id");
        if (code != record.end() && code->is_string() && code->get_ref<const std::string&>() == "Money1") return &record;
    }
    return nullptr;
}

} // namespace

const std::vector<std::string>& StaticData::DEFAULT_LANGS() {
    static const std::vector<std::string> langs = {"en", "it", "de", "es", "fr", "pt-br", "pt"};
    return langs;
}

StaticData::StaticData(StaticDataServices services) : _services(std::move(services)) {
    if (!_services.Files || !_services.Prefs) throw std::invalid_argument("StaticData needs its file store and preferences");
    BuildTables({});
    UpdateGroup();
}

void StaticData::UpdateGroup() {
    auto stored = _services.Prefs->GetInt(GRP_KEY);
    _group = stored ? *stored : -1;
    if (_group != -1) return;
    GroupsProbability table;
    try {
        if (auto json = _services.Files->NoGroup().LoadJson(GroupsProbability::NAME)) table = GroupsProbability::FromJson(*json);
    } catch (const std::exception& e) {
        foundation::LogSink::Error(std::string(TAG) + "Bad registration groups\n" + e.what());
    }
    auto random = _services.Random01 ? _services.Random01 : [] { return 0.0; };
    ChangeGroup(table.GetRandomGroup(random));
}

void StaticData::ChangeGroup(int grp) {
    _group = grp;
    _services.Prefs->SetInt(GRP_KEY, grp);
}

void StaticData::UpdateGroupByStaticRules(bool isEditor) {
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
    return _staticFilesLock ? *_staticFilesLock : foundation::Promise<void>::Resolved();
}

foundation::Promise<void> StaticData::GetStaticData(StaticDataParser::Progress progress) {
    auto log = [this](const char* step) {
        if (_services.LoadProgressLog) _services.LoadProgressLog(step);
    };
    log("static load start");
    auto stored = _services.Prefs->GetInt(GRP_KEY);
    _group = stored ? *stored : DEFAULT_GRP;
    if (!_staticFilesLock) _staticFilesLock.emplace();

    auto parser = std::make_shared<StaticDataParser>(*_services.Files, FileNames(), _group, _services.RealTime,
                                                     _services.NextFrame);
    return parser->Parse(std::move(progress))
        .Then([this, parser, log](const std::shared_ptr<StaticDataResponse>& response) {
            log("static parse start");
            Load(std::move(*response));
        })
        .Finally([this]() {
            if (_staticFilesLock) {
                auto lock = *_staticFilesLock;
                _staticFilesLock.reset();
                lock.TryResolve();
            }
        });
}

void StaticData::Load(StaticDataResponse response) {
    const Json* money1 = FindMoney1(response.Files.Items);
    if (!money1)
        throw std::runtime_error(std::string(TAG) + "The items table has no \"Money1\" record: group " +
                                 std::to_string(_group) + " cannot be played");
    _versions = std::move(response.Versions);
    _modelVersionData = response.ModelVersionData;
    _localization = std::move(response.Files.Localization);
    if (_services.OnLocalization) _services.OnLocalization(_localization);
    _settings = std::move(response.Files.Settings);
    BuildTables(std::move(response.Files));
    if (_services.OnGroupLoaded) _services.OnGroupLoaded(LoadedGroup());
}

void StaticData::BuildTables(StaticDataFiles files) {
    _items = std::make_unique<::game::Items>(::game::Items::FromJson(files.Items), this);
    _drops = std::make_unique<::game::Drops>(::game::Drops::FromJson(files.Drops), this, _services.Random01);
    _shop = std::make_unique<ShopItems>(ShopItems::FromJson(files.Shop), this);
    _bank = std::make_unique<RawCollection>("StaticBankItems", RawCollection::FromJson(files.Bank), this);
    _bankPacks = std::make_unique<RawCollection>("StaticBankPacks", RawCollection::FromJson(files.BankPacks), this);
    _playerLevels = std::make_unique<::game::PlayerLevels>(std::move(files.PlayerLevels), this);
    _mapDatas = std::make_unique<::game::MapDatas>(std::move(files.MapDatas), this);
    _entities = std::make_unique<::game::Entities>(std::move(files.Entities), this);
    _unitZones = std::make_unique<::game::UnitZones>(std::move(files.UnitZones), this);
    _units = std::make_unique<::game::Units>(std::move(files.Units), this);
    _upgrades = std::make_unique<::game::Upgrades>(::game::Upgrades::FromJson(files.Upgrades), this);
    _quests = std::make_unique<::game::Quests>(std::move(files.Quests), this);
    _zones = std::make_unique<::game::Zones>(std::move(files.Zones), this);
    _itemOffers = std::make_unique<::game::ItemOffers>(::game::ItemOffers::FromJson(files.ItemOffers), this);
    _dailyQuests = std::make_unique<::game::DailyQuests>(std::move(files.DailyQuests), this);
    _unitQuests = std::make_unique<::game::UnitQuests>(std::move(files.UnitQuests), this);
    _events = std::make_unique<::game::Events>(std::move(files.Events), this);
    _eventLeaderboard = std::make_unique<::game::EventLeaderboard>(std::move(files.EventLeaderboard), this);
    _pbEvents = std::make_unique<::game::PBEvents>(std::move(files.PBEvents), this);
}

} // namespace game

/*
 * Turns game events into named log operations and hands them to the host's service provider. The
 * event methods choose a name and build the data; they meet in SendLog, which wraps both in a
 * LogOperation and passes it on without waiting for an answer. ServerLogsParams builds data maps
 * by chained calls, and windows and clips carry such maps for the events about them. The static
 * methods share one host, set while a ServerLogs object lives; without it events are dropped.
 */
#include "game/net/logs/ServerLogs.h"

#include <charconv>

#include "game/core/logging/GameLogger.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/net/NetJson.h"
#include "game/net/logs/LogOperation.h"

namespace game {

using foundation::fields::Json;

namespace {

// Strings come out bare, where DumpJson would put them in quotes.
std::string ValueText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return foundation::fields::DumpJson(value);
}

// to_chars gives the shortest text that reads back as the same float, whatever the locale: 3 gives
// "3" and 2.5 gives "2.5". It writes no terminating zero, so the string is built up to the end
// pointer.
std::string CountText(float count) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
    return std::string(buffer, result.ptr);
}

std::string RegisteredOr(const std::string& registered, const std::string& otherwise, bool wasRegistered) {
    return wasRegistered ? registered : otherwise;
}

} // namespace

// ---- ServerLogsParams ----

ServerLogsParams::ServerLogsParams() : Params(Json::object()) {}

// Params stays an object whatever comes in, because the Add methods write to it by key.
ServerLogsParams::ServerLogsParams(Map map) : Params(map.is_object() ? std::move(map) : Json::object()) {}

ServerLogsParams ServerLogsParams::OfWindow(const IServerLogsWindow* window) {
    ServerLogsParams params;
    params.AddWinToParams(window);
    return params;
}

ServerLogsParams ServerLogsParams::OfData(const Map& map) {
    ServerLogsParams params;
    // The whole map becomes one text under a single key: {"a": 1, "b": "x"} is stored as "a : 1, b
    // : x".
    params.Params["data"] = ToText(map);
    return params;
}

ServerLogsParams::Map ServerLogsParams::OfNeedItems(const std::vector<ItemCount>& items) {
    return Map{{"need", ItemCountsVectorToString(items)}};
}

ServerLogsParams::Map ServerLogsParams::OfFor(const std::string& text) { return Map{{"for", text}}; }

// Only "obj" is taken over from the clip's own parameters. No clip gives no map, which
// AddCustomParams accepts and ignores.
std::optional<ServerLogsParams::Map> ServerLogsParams::OfTarget(const IServerLogsClip* clip) {
    if (!clip) return std::nullopt;
    Map map{{"target", clip->ClassName()}};
    const Map& params = clip->LogParams().Params;
    if (auto it = params.find("obj"); it != params.end()) map["obj"] = *it;
    return map;
}

// Writes 0 as well as 1, whereas AddByUser leaves the key out for false.
ServerLogsParams::Map ServerLogsParams::OfUser(bool byUser) { return Map{{"user", byUser ? 1 : 0}}; }

std::string ServerLogsParams::ToText(const Map& map) {
    // A value that is not an object reads the same as an object without members.
    if (!map.is_object() || map.empty()) return "Empty";
    std::string text;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (!text.empty()) text += ", ";
        text += it.key() + " : " + ValueText(it.value());
    }
    return text;
}

ServerLogsParams& ServerLogsParams::AddWinToParams(const IServerLogsWindow* window) {
    if (window) Params["win"] = window->ClassName();
    return *this;
}

ServerLogsParams& ServerLogsParams::AddBankTab(int tab) {
    Params["tab"] = tab;
    return *this;
}

ServerLogsParams& ServerLogsParams::AddCustomParams(const std::optional<Map>& map) {
    if (!map || !map->is_object()) return *this;
    // Existing keys are overwritten, so on a clash the map given last wins.
    for (auto it = map->begin(); it != map->end(); ++it) Params[it.key()] = it.value();
    return *this;
}

ServerLogsParams& ServerLogsParams::AddNeedBuyRef(const std::optional<std::string>& ref) {
    if (ref) Params["ref"] = *ref;
    return *this;
}

ServerLogsParams& ServerLogsParams::AddBankRef(bool byUser) { return AddByUser(byUser); }

ServerLogsParams& ServerLogsParams::AddByUser(bool byUser) {
    if (byUser) Params["user"] = 1;
    return *this;
}

ServerLogsParams& ServerLogsParams::AddBankItems(const std::vector<std::int32_t>& bankItemIds) {
    // Replaces a list already there, while AddOffer extends it, so call this one first when both
    // are used. An empty list leaves "pos" as it was.
    if (!bankItemIds.empty()) Params["pos"] = bankItemIds;
    return *this;
}

ServerLogsParams& ServerLogsParams::AddOffer(const std::vector<std::vector<std::int32_t>>& offersBankItemIds) {
    // Offers are flattened in order and duplicates are kept: with "pos" at [5], offers [7, 8] and
    // [9] give [5, 7, 8, 9].
    std::vector<std::int32_t> ids;
    for (const auto& offer : offersBankItemIds) ids.insert(ids.end(), offer.begin(), offer.end());
    if (ids.empty()) return *this;
    auto it = Params.find("pos");
    if (it == Params.end() || !it->is_array()) {
        // A "pos" that is not a list would be lost by appending; it is replaced like a missing one.
        Params["pos"] = ids;
        return *this;
    }
    for (auto id : ids) it->push_back(id);
    return *this;
}

// Item 12 with count 3 and item 7 with count 2.5 give "12:3|7:2.5"; no items give an empty text.
std::string ItemCountsVectorToString(const std::vector<ItemCount>& items) {
    std::string text;
    for (const auto& item : items) {
        if (!text.empty()) text += "|";
        text += std::to_string(item.ItemId) + ":" + CountText(item.Count);
    }
    return text;
}

// ---- IServerLogsHost ----

foundation::Observable<IServerLogsHost::WindowPtr> IServerLogsHost::WindowOpened() const {
    return foundation::Observable<WindowPtr>([](foundation::Observer<WindowPtr>) { return foundation::Disposable{}; });
}

foundation::Observable<IServerLogsHost::WindowPtr> IServerLogsHost::WindowClosed() const { return WindowOpened(); }

// ---- ServerLogs ----

ServerLogs::ServerLogs(IServerLogsHost& host) {
    // The host is static state, since the window callbacks capture nothing and still reach it
    // through SendLog. It is set before subscribing, so a window reported during Subscribe can
    // already be sent. Keep one instance at a time: each constructor replaces the host and each
    // destructor clears it.
    _host = &host;
    _opened = host.WindowOpened().Subscribe([](const IServerLogsHost::WindowPtr& w) { OnWindowOpen(w.get()); });
    _closed = host.WindowClosed().Subscribe([](const IServerLogsHost::WindowPtr& w) { OnWindowClose(w.get()); });
}

ServerLogs::~ServerLogs() {
    // Subscriptions go first, so window events stop before the host pointer is cleared.
    _opened.Dispose();
    _closed.Dispose();
    _host = nullptr;
}

// The common end of the events. No result reaches the caller, and with no provider the event is
// lost, leaving only a debug line. A provider whose MultiRequest does nothing, such as
// QueryManagerAsync, drops it without a trace.
void ServerLogs::SendLog(const std::string& action, const std::optional<Data>& data) {
    IServiceProvider* provider = _host ? _host->ServiceProvider() : nullptr;
    if (!provider) {
        GameLogger::debug("[ServerLogs] no service provider, dropped " + action);
        return;
    }
    // No data and a JSON null both leave this unset, which is not the same as an empty object.
    std::optional<Json> map;
    // Anything but an object would not read back as a data map; it is sent as an empty one.
    if (data && !data->is_null()) map = data->is_object() ? *data : Json::object();
    provider->MultiRequest(std::make_shared<LogOperation>(action, std::move(map)));
}

std::optional<ServerLogs::Data> ServerLogs::GetLastLogParams() {
    if (!LAST_LOG_CLIP) return std::nullopt;
    return LAST_LOG_CLIP->LogParams().Params;
}

void ServerLogs::OnWindowOpen(const IServerLogsWindow* window) {
    if (!window) return;
    auto params = window->LogParams();
    // A window without parameters is not logged and does not replace LAST_WINDOW either.
    if (!params) return;
    LAST_WINDOW = window->ClassName();
    const Json& map = params->Params;
    GameLogger::info("[winOpen] " + foundation::fields::DumpJson(map));
    SendLog(std::string(WIN_OPEN), map);
    // A second event for windows that carry "val" but no "pos": {"val": 3} sends both events,
    // {"val": 3, "pos": [1]} only the first.
    if (!map.contains("pos") && map.contains("val")) SendLog("w_show", map);
}

void ServerLogs::OnWindowClose(const IServerLogsWindow* window) {
    if (!window) return;
    auto params = window->LogParams();
    if (!params) return;
    GameLogger::info("[winClose] " + foundation::fields::DumpJson(params->Params));
    SendLog(std::string(WIN_CLOSE), params->Params);
}

void ServerLogs::SendAppsFlyerConversionData(const std::string& text) {
    // Broken text from the SDK is kept as it came rather than lost.
    Json parsed = NetJson::Parse(text);
    Json data{{"data", parsed.is_discarded() ? Json(text) : parsed},
              {"uid", _host ? _host->AttributionUid() : std::string()}};
    SendLog("af", data);
    // Stored whether or not a provider took the event, since SendLog reports nothing back.
    if (_host) _host->StoreConversionData(data);
}

void ServerLogs::LoadGame() {
    SendLog(RegisteredOr("gl_reg", "gl", _host && _host->WasRegisterFromServer()));
}

void ServerLogs::OnShowInterstitial(const Data& map) {
    // The type goes into the event name and not into the data: a "type_ads" of "level" gives
    // "show_int:level". A missing or null type, or a map that is not an object, gives "show_int:".
    std::string type;
    if (map.is_object())
        if (auto it = map.find("type_ads"); it != map.end() && !it->is_null()) type = ValueText(*it);
    SendLog("show_int:" + type);
}

void ServerLogs::SendFPS(int fps) { SendLog("fps", Json{{"val", fps}}); }
void ServerLogs::SendActivate() { SendLog("OnActivate"); }
void ServerLogs::SendDeactivate() { SendLog("OnDeactivate"); }
void ServerLogs::PaymentErrorFromAne(const std::string& text) { SendLog("pay_error", Json{{"val", text}}); }
void ServerLogs::PaymentBefore(const std::string& productId, int bankId) {
    SendLog("pay_before", Json{{"val", productId}, {"bank", bankId}});
}
void ServerLogs::PaymentGotAlreadyProvidedFromServer(const std::string& productId, int bankId) {
    SendLog("pay_doublet", Json{{"val", productId}, {"bank", bankId}});
}
void ServerLogs::PaymentGotGoodAnswerFromServer(const std::string& productId, int bankId) {
    SendLog("pay_success", Json{{"val", productId}, {"bank", bankId}});
}
void ServerLogs::PaymentGotBadAnswerFromServer(const std::string& productId, int bankId) {
    SendLog("pay_fail", Json{{"val", productId}, {"bank", bankId}});
}
// The local results carry no bank id, so only "val" links them to the other payment events.
void ServerLogs::PaymentGotGoodAnswerFromLocal(const std::string& productId) {
    SendLog("pay_success_local", Json{{"val", productId}});
}
void ServerLogs::PaymentGotBadAnswerFromLocal(const std::string& productId) {
    SendLog("pay_fail_local", Json{{"val", productId}});
}
void ServerLogs::OnFriendsLoadError(const std::exception& error) { SendLog("fr_error", Json{{"msg", error.what()}}); }
void ServerLogs::StartBuy(std::int32_t bankItemId) {
    // A list even for one id, the same shape that AddBankItems writes.
    SendLog(std::string(START_BUY), Json{{"pos", std::vector<std::int32_t>{bankItemId}}});
}
void ServerLogs::SocialConnect(const std::string& network) { SendLog("sc", Json{{"val", network}}); }
void ServerLogs::OnChangeArea(int areaId, const std::string& uid) {
    SendLog("area", Json{{"val", areaId}, {"uid", uid}});
}
void ServerLogs::BankShowPos(bool showAll) { SendLog("bank_show_pos", Json{{"val", showAll}}); }
void ServerLogs::Feedback(int stars, const std::string& email, const std::string& message) {
    // RequestSigning::Redact removes members named "message", so this text is absent from log
    // lines that went through it.
    SendLog("feedback", Json{{"star", stars}, {"email", email}, {"message", message}});
}
void ServerLogs::InviteSuccessFromLocation(const std::string& text) { SendLog("invite_success", Json{{"val", text}}); }

void ServerLogs::SocketConnect() {
    SendLog(RegisteredOr("sr1_reg", "sr1", _host && _host->WasRegisterFromServer()));
}

void ServerLogs::SocketDisconnect(int kind) {
    // Tested first, so the kind is not reported in this case. Otherwise -1 gives "sr0", 0 gives
    // "sr0_0" and 2 gives "sr0_2".
    if (_host && _host->WasRegisterFromServer()) return SendLog("sr0_reg");
    SendLog(kind < 0 ? std::string("sr0") : "sr0_" + std::to_string(kind));
}

void ServerLogs::GDPRClick(const std::string& text) { SendLog("gdpr", Json{{"val", text}}); }
void ServerLogs::LevelTutor(int level, int step) { SendLog("tut", Json{{"lvl", level}, {"stp", step}}); }
void ServerLogs::WinLevelClick(int level, const std::string& button) {
    SendLog("bravo", Json{{"lvl", level}, {"btn", button}});
}
void ServerLogs::StarsClick(int level, const std::string& button) {
    SendLog("stars", Json{{"lvl", level}, {"btn", button}});
}
void ServerLogs::StartLevelClick(int level, const std::string& button) {
    SendLog("st_lvl", Json{{"lvl", level}, {"btn", button}});
}
void ServerLogs::ZonesClick(int level) { SendLog("zn", Json{{"lvl", level}}); }
void ServerLogs::TasksClick(int level, const std::string& button) {
    SendLog("tasks", Json{{"lvl", level}, {"btn", button}});
}
void ServerLogs::QuestClick(int quest) { SendLog("qst", Json{{"id", quest}}); }
void ServerLogs::QuestAdditionalStart(int quest, int stars) {
    SendLog("qst_stars", Json{{"id", quest}, {"strs", stars}});
}
void ServerLogs::SkipSuperBoomClick(int level) { SendLog("sbm", Json{{"lvl", level}}); }
void ServerLogs::MenuSliderClick(int button) { SendLog("menu", Json{{"btn", button}}); }
void ServerLogs::FieldMove(int move, int chip, const std::string& combination) {
    SendLog("move", Json{{"mv_step", move}, {"chip", chip}, {"cmb", combination}});
}
void ServerLogs::AnalyticsInitEvent(const std::string& text) { SendLog("analytics", Json{{"action", text}}); }
void ServerLogs::LoadGameProgress(const std::string& step) { SendLog("ldpr", Json{{"action", step}}); }
void ServerLogs::StartLoadingProfile(const std::string& path) { SendLog("load_udata", Json{{"path", path}}); }
void ServerLogs::CantLoadProfile(const std::string& error) { SendLog("no_udata", Json{{"error", error}}); }
void ServerLogs::AppOpenAdLoadingStarted() { SendLog(std::string(APP_OPEN_AD_LOADING_STARTED)); }
void ServerLogs::AppOpenAdLoadingFinished() { SendLog(std::string(APP_OPEN_AD_LOADING_FINISHED)); }
void ServerLogs::AppOpenAdShowingStarted() { SendLog(std::string(APP_OPEN_AD_SHOWING_STARTED)); }
void ServerLogs::AppOpenAdShowingFinished(const std::string& currencyCode, int precision, std::int64_t value,
                                          int adPoint) {
    SendLog(std::string(APP_OPEN_AD_SHOWING_FINISHED),
            Json{{"currencyCode", currencyCode}, {"precision", precision}, {"value", value}, {"adPoint", adPoint}});
}
// A size of -1 stands in when there is no host or file store to ask, which keeps it apart from a
// real 0. The fixed keys are in every report, while the group keys follow the saved groups: group
// 3 adds "grp_3".
ServerLogs::Data ServerLogs::OccupiedSpaceReport() {
    FileResourcesLoader* files = _host ? _host->FileStore() : nullptr;
    Json data{{"free_space", _host ? _host->FreeDiskSpace() : std::int64_t{-1}}};
    for (const char* name : {"register_data", "user_data", "user_data_back", "user_data_last_session"})
        data[name] = files ? files->NoGroup().GetFileSize(name, true) : std::int64_t{-1};
    if (files)
        for (std::int64_t group : files->GetSavedGroupsNums())
            data["grp_" + std::to_string(group)] = files->GetGroup(group).GetGroupSize();
    data["logs"] = files ? files->NoGroup().GetFileSize("logs", true) : std::int64_t{-1};
    data["unity_logs"] = files ? files->GetLogsSize() : std::int64_t{-1};
    data["persistentDataPath"] = _host ? _host->PersistentDataPath() : std::string();
    return data;
}

void ServerLogs::SavesLogsOccupiedSpace() { SendLog(std::string(SAVES_LOGS_OCCUPIED_SPACE), OccupiedSpaceReport()); }

// Passes an explicit empty object, so the event has data, unlike SendActivate, which passes none.
void ServerLogs::ShareSuccess() { SendLog("share_success", Json::object()); }

void ServerLogs::SendRatingsTab(const std::string& tab, const std::vector<std::string>& values) {
    Json data{{"tab", tab}};
    // No values means no "params" key rather than an empty list.
    if (!values.empty()) data["params"] = values;
    SendLog("ratings_screen", data);
}

void ServerLogs::EventItemReceived(int id, int eventId, float received, float total) {
    SendLog("event_item_received",
            Json{{"id", id}, {"eventId", eventId}, {"itemsReceived", received}, {"totalAmount", total}});
}

} // namespace game

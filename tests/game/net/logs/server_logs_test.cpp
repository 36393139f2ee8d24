/*
 * Runs ServerLogs against a fake host and reads back what it hands to the provider. An instance is
 * built on the host and listens to its window streams, while the reports themselves are static
 * calls that reach the provider through that host. Events turns the recorded operations back into
 * names and data for comparison. The last window and the last log clip are static and outlive an
 * instance, so tests reset them. The remaining tests cover the parameter builders and their text
 * forms.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/reactive/Subject.h"
#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticFileSourceDirectory.h"
#include "game/net/BaseApiRequest.h"
#include "game/net/logs/LogOperation.h"
#include "game/net/logs/ServerLogs.h"
#include "support/NetFakes.h"
#include "support/engine/TempDir.h"
#include "support/game/ServiceProviderFake.h"

namespace game::test {
namespace {

using foundation::fields::Json;

// A window with chosen log parameters. No value at all marks a window that is not logged, which
// differs from an empty object: that one is still reported and remembered by name.
class WindowFake : public IServerLogsWindow {
public:
    WindowFake(std::string name, std::optional<Json> params) : _name(std::move(name)), _params(std::move(params)) {}
    std::string ClassName() const override { return _name; }
    std::optional<ServerLogsParams> LogParams() const override {
        if (!_params) return std::nullopt;
        // The window's name is written first and the custom keys after it, so {"val": 7} becomes
        // {"win": "ShopWindow", "val": 7}.
        return ServerLogsParams::OfWindow(this).AddCustomParams(_params);
    }

private:
    std::string _name;
    std::optional<Json> _params;
};

// Hands out its public fields, so a test can change the provider, the registration mark or the
// disk figures between two calls and can push windows through the subjects.
class HostFake : public IServerLogsHost {
public:
    IServiceProvider* ServiceProvider() const override { return provider; }
    bool WasRegisterFromServer() const override { return registered; }
    std::string AttributionUid() const override { return "af-uid"; }
    void StoreConversionData(const Json& data) override { stored = data; }
    foundation::Observable<WindowPtr> WindowOpened() const override { return opened.AsObservable(); }
    foundation::Observable<WindowPtr> WindowClosed() const override { return closed.AsObservable(); }
    FileResourcesLoader* FileStore() const override { return files; }
    std::int64_t FreeDiskSpace() const override { return freeSpace; }
    std::string PersistentDataPath() const override { return dataPath; }

    IServiceProvider* provider = nullptr;
    FileResourcesLoader* files = nullptr;
    std::int64_t freeSpace = -1;
    std::string dataPath;
    bool registered = false;
    // Stays without a value until conversion data arrives, and then holds the latest.
    std::optional<Json> stored;
    foundation::Subject<WindowPtr> opened, closed;
};

// One report as read back from its request. Data without a value means the request had no data
// key, as opposed to an empty object.
struct Event {
    std::string action;
    std::optional<Json> data;
};

class ServerLogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The logs member was constructed before SetUp runs, so the provider is set on a host that
        // is already in use and has to be looked up at the time of sending.
        host.provider = &provider;
        ServerLogs::LAST_WINDOW.reset();
        ServerLogs::ResetLastLogClip();
    }
    void TearDown() override { ServerLogs::LAST_WINDOW.reset(); }

    std::vector<Event> Events() const {
        std::vector<Event> events;
        for (const auto& sent : provider.sent) {
            auto op = std::dynamic_pointer_cast<LogOperation>(sent.operation);
            EXPECT_TRUE(op) << "not a log operation";
            // The expectation above does not stop the function, so a wrong operation is skipped
            // here before it would be dereferenced.
            if (!op) continue;
            Json json = op->Request()->ToJson();
            events.push_back({json["act"].get<std::string>(),
                              json.contains("data") ? std::optional<Json>(json["data"]) : std::nullopt});
        }
        return events;
    }

    // Members are destroyed in reverse order: logs goes first, while the host it refers to and the
    // provider still exist.
    NetEnvironmentFake environment;
    ServiceProviderFake provider;
    HostFake host;
    ServerLogs logs{host};
};

// Six notifications give four events. The first window yields winOpen and w_show, the one with pos
// only winOpen, and closing the first yields winClose; the silent window and the null one yield
// nothing.
TEST_F(ServerLogsTest, WindowOpeningReportsAndRemembersTheWindow) {
    LogCapture capture;
    auto shown = std::make_shared<WindowFake>("ShopWindow", Json{{"val", 7}});
    auto withPos = std::make_shared<WindowFake>("BankWindow", Json{{"pos", {1}}, {"val", 2}});
    auto silent = std::make_shared<WindowFake>("SilentWindow", std::nullopt);

    EXPECT_EQ(ServerLogs::GetLastWindow(), std::nullopt);
    host.opened.OnNext(shown);
    host.opened.OnNext(withPos);
    host.opened.OnNext(silent);
    // Closes a window that is no longer the last one opened, which must leave BankWindow
    // remembered.
    host.closed.OnNext(shown);
    host.closed.OnNext(silent);
    host.closed.OnNext(nullptr);

    auto events = Events();
    ASSERT_EQ(events.size(), 4u);
    Json shownParams{{"win", "ShopWindow"}, {"val", 7}};
    EXPECT_EQ(events[0].action, "winOpen");
    EXPECT_EQ(events[0].data, shownParams);
    EXPECT_EQ(events[1].action, "w_show");
    EXPECT_EQ(events[1].data, shownParams);
    EXPECT_EQ(events[2].action, "winOpen");
    EXPECT_EQ((*events[2].data)["pos"], Json({1}));
    EXPECT_EQ(events[3].action, "winClose");
    EXPECT_EQ(events[3].data, shownParams);
    // A window without parameters neither reports nor becomes the last window; closing changes nothing.
    EXPECT_EQ(ServerLogs::GetLastWindow(), "BankWindow");
    EXPECT_TRUE(capture.Contains(R"([winOpen] {"win":"ShopWindow","val":7})"));
    EXPECT_TRUE(capture.Contains(R"([winClose] {"win":"ShopWindow","val":7})"));
}

// The second host has its own streams, which the fixture's instance does not hear, and a working
// provider. A subscription left behind by the destroyed instance would therefore show up as a sent
// event.
TEST_F(ServerLogsTest, NoWindowEventsOnceTheInstanceIsGone) {
    auto host2 = std::make_unique<HostFake>();
    host2->provider = &provider;
    {
        ServerLogs scoped(*host2);
    }
    host2->opened.OnNext(std::make_shared<WindowFake>("W", Json{{"val", 1}}));
    EXPECT_TRUE(provider.sent.empty());
    EXPECT_EQ(host2->opened.ObserverCount(), 0u);
}

TEST_F(ServerLogsTest, EventsWithoutProviderAreDroppedQuietly) {
    host.provider = nullptr;
    ServerLogs::SendFPS(30);
    ServerLogs::LoadGame();
    EXPECT_TRUE(provider.sent.empty());
}

// Registration adds _reg to the name. For a disconnect, a code of zero or more is appended only
// while unregistered: 2 gives sr0_2 and 0 gives sr0_0, but -1 gives plain sr0. Once registered,
// the code is dropped and each disconnect is sr0_reg.
TEST_F(ServerLogsTest, RegistrationMarkChoosesTheEventName) {
    struct Case {
        bool registered;
        std::function<void()> send;
        std::string expected;
    };
    std::vector<Case> cases = {
        {false, [] { ServerLogs::LoadGame(); }, "gl"},
        {true, [] { ServerLogs::LoadGame(); }, "gl_reg"},
        {false, [] { ServerLogs::SocketConnect(); }, "sr1"},
        {true, [] { ServerLogs::SocketConnect(); }, "sr1_reg"},
        {false, [] { ServerLogs::SocketDisconnect(2); }, "sr0_2"},
        {false, [] { ServerLogs::SocketDisconnect(0); }, "sr0_0"},
        {false, [] { ServerLogs::SocketDisconnect(-1); }, "sr0"},
        {true, [] { ServerLogs::SocketDisconnect(2); }, "sr0_reg"},
        {true, [] { ServerLogs::SocketDisconnect(-1); }, "sr0_reg"},
    };
    for (const auto& c : cases) {
        // The provider collects everything sent, so it is emptied to let each case count exactly
        // one event.
        provider.sent.clear();
        host.registered = c.registered;
        c.send();
        auto events = Events();
        ASSERT_EQ(events.size(), 1u) << c.expected;
        EXPECT_EQ(events[0].action, c.expected);
        EXPECT_EQ(events[0].data, std::nullopt) << c.expected;
    }
}

TEST_F(ServerLogsTest, ReportsCarryTheirDataMaps) {
    struct Case {
        std::function<void()> send;
        std::string action;
        std::optional<Json> data;
    };
    // Some rows differ in small but fixed ways: an empty list leaves params out, share_success
    // sends an empty object where OnActivate sends no data, and an interstitial's type goes into
    // the event name, leaving a bare show_int: when it is missing. The value 1234567890123 does
    // not fit in 32 bits, so it also checks that the amount is not cut.
    std::vector<Case> cases = {
        {[] { ServerLogs::PaymentBefore("prod", 3); }, "pay_before", Json{{"val", "prod"}, {"bank", 3}}},
        {[] { ServerLogs::PaymentGotBadAnswerFromLocal("prod"); }, "pay_fail_local", Json{{"val", "prod"}}},
        {[] { ServerLogs::StartBuy(12); }, "startBuy", Json{{"pos", {12}}}},
        {[] { ServerLogs::SendRatingsTab("top", {}); }, "ratings_screen", Json{{"tab", "top"}}},
        {[] { ServerLogs::SendRatingsTab("top", {"a"}); }, "ratings_screen", Json{{"tab", "top"}, {"params", {"a"}}}},
        {[] { ServerLogs::ShareSuccess(); }, "share_success", Json::object()},
        {[] { ServerLogs::SendActivate(); }, "OnActivate", std::nullopt},
        {[] { ServerLogs::OnShowInterstitial(Json{{"type_ads", "rew"}}); }, "show_int:rew", std::nullopt},
        {[] { ServerLogs::OnShowInterstitial(Json::object()); }, "show_int:", std::nullopt},
        {[] { ServerLogs::OnFriendsLoadError(std::runtime_error("boom")); }, "fr_error", Json{{"msg", "boom"}}},
        {[] { ServerLogs::FieldMove(4, 2, "x"); }, "move", Json{{"mv_step", 4}, {"chip", 2}, {"cmb", "x"}}},
        {[] { ServerLogs::AppOpenAdShowingFinished("USD", 1, 1234567890123, 20); }, "app_open_ad_showing_finished",
         Json{{"currencyCode", "USD"}, {"precision", 1}, {"value", 1234567890123}, {"adPoint", 20}}},
        {[] { ServerLogs::EventItemReceived(5, 9, 1.5f, 10); }, "event_item_received",
         Json{{"id", 5}, {"eventId", 9}, {"itemsReceived", 1.5}, {"totalAmount", 10.0}}},
    };
    for (const auto& c : cases) {
        provider.sent.clear();
        c.send();
        auto events = Events();
        ASSERT_EQ(events.size(), 1u) << c.action;
        EXPECT_EQ(events[0].action, c.action);
        EXPECT_EQ(events[0].data, c.data) << c.action;
    }
    provider.sent.clear();
    ServerLogs::SendBankLogs(Json{{"a", 1}});
    EXPECT_TRUE(provider.sent.empty());
}

// Text that parses is nested as JSON, so its fields can be reached; text that does not is kept
// whole as a string. Either way it is sent as af and also stored with the host, the second call
// replacing the first.
TEST_F(ServerLogsTest, ConversionDataIsSentAndKeptEvenWhenNotJson) {
    ServerLogs::SendAppsFlyerConversionData(R"({"media_source":"x"})");
    ASSERT_TRUE(host.stored);
    EXPECT_EQ((*host.stored)["data"]["media_source"], "x");
    EXPECT_EQ((*host.stored)["uid"], "af-uid");

    ServerLogs::SendAppsFlyerConversionData("not json");
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].action, "af");
    EXPECT_EQ((*events[1].data)["data"], "not json");
    EXPECT_EQ((*host.stored)["data"], "not json");
}

// Creates the folders on the way. The stream is a temporary that closes at the end of the
// statement, so the full size is on disk before anything measures it.
void WriteBytes(const std::filesystem::path& path, std::size_t bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
}

TEST_F(ServerLogsTest, StorageReportSizesTheDeviceFilesGroupsAndLogsInKeyOrder) {
    ::test::TempDir dir;
    const std::filesystem::path data = dir.Path();
    // Sizes are chosen so that sums can be traced: grp_2 is 5 + 7 = 12, and unity_logs is 6 + 2 =
    // 8, which takes in the subfolder. The 50 bytes of grp_x must appear nowhere.
    WriteBytes(data / "register_data.json", 3);
    WriteBytes(data / "user_data.json", 10);
    WriteBytes(data / "grp_2" / "items.json", 5);
    WriteBytes(data / "grp_2" / "units.json", 7);
    WriteBytes(data / "grp_11" / "a.json", 1);
    WriteBytes(data / "grp_x" / "ignored.json", 50);  // not a data group
    WriteBytes(data / "logs.json", 4);
    WriteBytes(data / "Logs" / "2026-01-01_10-00-00.logzc", 6);
    WriteBytes(data / "Logs" / "old" / "b.logzc", 2);
    StaticFileSourceDirectory source(data / "resources", data);
    FileResourcesLoader files(source);
    host.files = &files;
    host.freeSpace = 512;
    host.dataPath = dir.Path();

    LogCapture capture;
    ServerLogs::SavesLogsOccupiedSpace();

    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "files_mem");
    // A file that does not exist is given as -1, not 0. Groups are ordered by number: as text,
    // grp_11 would come before grp_2.
    Json expected{{"free_space", 512},   {"register_data", 3}, {"user_data", 10}, {"user_data_back", -1},
                  {"user_data_last_session", -1}, {"grp_2", 12}, {"grp_11", 1}, {"logs", 4},
                  {"unity_logs", 8},     {"persistentDataPath", dir.Path()}};
    // Compared as text: the server reads the keys in this order.
    EXPECT_EQ(foundation::fields::DumpJson(*events[0].data), foundation::fields::DumpJson(expected));
}

// With no file store each size is -1, and no grp keys appear since there is nothing to list them
// from.
TEST_F(ServerLogsTest, StorageReportWithoutFileStoreSaysUnreadable) {
    ServerLogs::SavesLogsOccupiedSpace();
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    Json expected{{"free_space", -1}, {"register_data", -1}, {"user_data", -1}, {"user_data_back", -1},
                  {"user_data_last_session", -1}, {"logs", -1}, {"unity_logs", -1}, {"persistentDataPath", ""}};
    EXPECT_EQ(foundation::fields::DumpJson(*events[0].data), foundation::fields::DumpJson(expected));
}

// The request envelope reads the last window through the installed environment; the headless
// one must follow ServerLogs, or no request ever carries "win".
TEST(LastWindowInRequests, OpeningAWindowChangesTheNextRequestsWin) {
    // There is no fixture here to clear the static, so a window left by an earlier test would
    // otherwise show in the first request.
    ServerLogs::LAST_WINDOW.reset();
    HostFake host;
    ServiceProviderFake provider;
    host.provider = &provider;
    ServerLogs logs(host);
    LogCapture capture;
    // Builds a new request for each reading, so the answer reflects the last window at that
    // moment. The marker text tells a missing key from a present one.
    auto win = [] {
        BaseApiRequest request("test");
        request.PrepareToSend();
        Json json = request.ToJson();
        return json.contains("win") ? json["win"].get<std::string>() : std::string("<none>");
    };

    EXPECT_EQ(win(), "<none>");
    host.opened.OnNext(std::make_shared<WindowFake>("BankWindow", Json::object()));
    EXPECT_EQ(win(), "BankWindow");
    // Closing goes through a different object of the same name and still does not clear the
    // memory: the last window means the last opened, not one still on screen.
    host.opened.OnNext(std::make_shared<WindowFake>("QuestWindow", Json::object()));
    host.closed.OnNext(std::make_shared<WindowFake>("QuestWindow", Json::object()));
    EXPECT_EQ(win(), "QuestWindow");
    ServerLogs::LAST_WINDOW.reset();
}

// No fake environment is created in this test, so Current() is the headless one, and its log call
// must arrive at the provider as an ordinary log operation.
TEST(LastWindowInRequests, HeadlessEnvironmentSendsItsServerLogsThroughServerLogs) {
    HostFake host;
    ServiceProviderFake provider;
    host.provider = &provider;
    ServerLogs logs(host);
    NetEnvironment::Current().SendServerLog("req_start_time", Json{{"action", "a"}});
    ASSERT_EQ(provider.sent.size(), 1u);
    auto op = std::dynamic_pointer_cast<LogOperation>(provider.sent[0].operation);
    ASSERT_TRUE(op);
    EXPECT_EQ(op->Request()->ToJson()["act"], "req_start_time");
}

TEST(ServerLogsParams, BuildersWriteTheirKeys) {
    WindowFake window("OfferWindow", Json::object());
    auto params = ServerLogsParams::OfWindow(&window);
    // Custom keys overwrite, so win becomes Other, while offers are flattened and appended to an
    // existing pos: [1] with {3}, {} and {5} gives [1, 3, 5].
    params.AddCustomParams(Json{{"pos", {1}}, {"win", "Other"}}).AddOffer({{3}, {}, {5}});
    EXPECT_EQ(params.Params["pos"], Json({1, 3, 5}));
    EXPECT_EQ(params.Params["win"], "Other");

    ServerLogsParams fresh;
    // Builders given nothing to say write no key, so the result stays empty. That includes
    // AddByUser(false), unlike OfUser(false) below, which writes user as 0.
    fresh.AddOffer({{}}).AddBankItems({}).AddByUser(false).AddNeedBuyRef(std::nullopt).AddCustomParams(std::nullopt);
    EXPECT_TRUE(fresh.Params.empty());
    fresh.AddOffer({{4, 6}}).AddBankRef(true).AddNeedBuyRef("hud").AddBankTab(2);
    EXPECT_EQ(fresh.Params, Json({{"pos", {4, 6}}, {"user", 1}, {"ref", "hud"}, {"tab", 2}}));

    // Parameters made from a null JSON value become an object, so keys can be added to them
    // afterwards.
    EXPECT_TRUE(ServerLogsParams(Json()).Params.is_object());
    EXPECT_EQ(ServerLogsParams::OfUser(false), Json({{"user", 0}}));
    // No target gives no value, not an object with an empty name.
    EXPECT_EQ(ServerLogsParams::OfTarget(nullptr), std::nullopt);
}

// Owns its parameters and returns them by reference, so they are valid only as long as the clip
// is.
class ClipFake : public IServerLogsClip {
public:
    explicit ClipFake(Json params) : _params(std::move(params)) {}
    std::string ClassName() const override { return "BoxClip"; }
    const ServerLogsParams& LogParams() const override { return _params; }

private:
    ServerLogsParams _params;
};

TEST_F(ServerLogsTest, LogClipGivesItsParametersUntilReset) {
    EXPECT_EQ(ServerLogs::GetLastLogParams(), std::nullopt);
    // The static keeps the clip alive, as nothing else holds it after this statement.
    ServerLogs::LAST_LOG_CLIP = std::make_shared<ClipFake>(Json{{"ref", "box"}});
    EXPECT_EQ(ServerLogs::GetLastLogParams(), Json({{"ref", "box"}}));
    ServerLogs::ResetLastLogClip();
    EXPECT_EQ(ServerLogs::GetLastLogParams(), std::nullopt);

    // Only obj is carried over to the target's description; x is left out. A clip without obj
    // gives just its class name.
    ClipFake withObj(Json{{"obj", {{"id", 4}}}, {"x", 1}});
    EXPECT_EQ(ServerLogsParams::OfTarget(&withObj), Json({{"target", "BoxClip"}, {"obj", {{"id", 4}}}}));
    ClipFake plain(Json::object());
    EXPECT_EQ(ServerLogsParams::OfTarget(&plain), Json({{"target", "BoxClip"}}));
}

TEST(ServerLogsParams, TextForms) {
    EXPECT_EQ(ServerLogsParams::ToText(Json::object()), "Empty");
    EXPECT_EQ(ServerLogsParams::ToText(Json{{"a", "x"}, {"b", 2}}), "a : x, b : 2");
    // The data is flattened to text under a single data key, not nested as an object.
    EXPECT_EQ(ServerLogsParams::OfData(Json{{"k", 1}}).Params, Json({{"data", "k : 1"}}));
    std::vector<ItemCount> items{ItemCount(1, 5), ItemCount(7, 2), ItemCount(3, 2.5f)};
    // Each item is written as id:count, with items parted by a bar. Whole counts have no decimals,
    // so 5 stays 5 while 2.5 keeps its fraction.
    EXPECT_EQ(ItemCountsVectorToString(items), "1:5|7:2|3:2.5");
    // Unlike the Add builders, this one writes its key even for an empty list.
    EXPECT_EQ(ServerLogsParams::OfNeedItems({}), Json({{"need", ""}}));
}

} // namespace
} // namespace game::test

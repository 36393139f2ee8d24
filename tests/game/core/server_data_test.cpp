/*
 * Runs ServerData against a recording host and compares the ordered list of calls it makes. Each
 * test passes Update a JSON object keyed by user id, plus two flags: whether the answer came from
 * the server and whether it belongs to a sync. A profile save stays pending until the test settles
 * its promise, so the calls before and after the answer can be checked apart. Offer requests are
 * answered at once, so their follow-up calls appear within the same Update.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/fields/Json.h"
#include "game/core/BuildSettings.h"
#include "game/core/ServerData.h"
#include "game/net/BaseApiResponse.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

using Json = foundation::fields::Json;

/// Records every call in order; operations answer with promises the test settles.
class ServerDataHostFake : public ServerDataHostHeadless {
public:
    std::optional<std::string> CurrentUid() const override { return uid; }
    void OnServerDrop(const Json& drop) override { calls.push_back("drop " + drop.dump()); }
    void SetSaveLastSessionTimeAvailable(bool available) override {
        calls.push_back(std::string("lastSession ") + (available ? "on" : "off"));
    }
    Answer SaveServerProfile(const Json& profile, bool isSync) override {
        calls.push_back("saveProfile " + profile.dump() + (isSync ? " sync" : ""));
        // The returned answer shares its state with the member, so resolving or rejecting
        // profileAnswer later reaches whatever ServerData attached to it.
        return profileAnswer;
    }
    void ShowProfileUpdated(std::function<void()> onClosed) override {
        calls.push_back("window");
        // The callback is kept rather than run, which lets a test look at the calls made while the
        // window is still open.
        closeWindow = std::move(onClosed);
    }
    void ClearUserSettings() override { calls.push_back("clearSettings"); }
    bool HasUserSettings() const override { return true; }
    void ApplyResponse(const BaseApiResponse& response) override {
        calls.push_back("apply" + std::string(response.IsSyncProfile() ? " sync" : ""));
    }
    void ReactivateSound() override { calls.push_back("sound"); }
    void Reload(bool needChangeSsk, bool force) override {
        calls.push_back("reload " + std::to_string(needChangeSsk) + std::to_string(force));
    }
    void LogAllItemsForDebug() override { calls.push_back("logItems"); }
    void SendServerRequestedLogs() override { calls.push_back("sendLogs"); }
    bool IsTester() const override { return tester; }
    void OpenTestWindow() override { calls.push_back("testWindow"); }
    bool HasServerUser() const override { return serverUser; }
    bool UseMultiOffersUpdater() const override { return multiOffers; }
    Answer SendOfferMultiUpdate(const Json& offers) override {
        calls.push_back("offers " + offers.dump());
        // Already resolved, so the "apply" entry directly follows the request in the list.
        return Answer::Resolved(std::make_shared<BaseApiResponse>());
    }
    Answer SendOfferUpdate(const std::string& id, const Json& value) override {
        calls.push_back("offer " + id + "=" + value.dump());
        return Answer::Resolved(std::make_shared<BaseApiResponse>());
    }

    // Matches the key "7" that most tests put their record under; reset it to play without a
    // current user.
    std::optional<std::string> uid = "7";
    bool tester = false;
    bool serverUser = true;
    bool multiOffers = true;
    Answer profileAnswer;
    std::function<void()> closeWindow;
    std::vector<std::string> calls;
};

class ServerDataTest : public ::testing::Test {
protected:
    void SetUp() override { BuildSettings::SetInstance(&flavour); }
    // The instance points at a fixture member, so it must be cleared before the fixture is
    // destroyed.
    void TearDown() override { BuildSettings::SetInstance(nullptr); }

    // Wraps a record the way Update expects it: Serv("7", "{}") gives {"7":{}}.
    static Json Serv(const std::string& uid, const char* record) { return Json{{uid, Json::parse(record)}}; }
    static std::shared_ptr<BaseApiResponse> Answer(bool sync) {
        auto answer = std::make_shared<BaseApiResponse>();
        if (sync) answer->isSync = true;
        return answer;
    }

    BuildSettings flavour;  // a release player build
    ServerDataHostFake host;
    // Declared after host, because it is built from host and must be destroyed before it.
    ServerData data{host};
};

// Three inputs end without a host call: a record under "8" while the user is "7", a null JSON
// value, and a matching record when there is no current user.
TEST_F(ServerDataTest, IgnoresRecordsOfOtherUsersAndAnswersWithoutAPlayer) {
    data.Update(Serv("8", R"({"drop":[1],"msg":[{"action":"gamelogs"}]})"), true, false);
    data.Update(Json(), true, false);
    host.uid.reset();
    data.Update(Serv("7", R"({"drop":[1]})"), true, false);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ServerDataTest, HandsDropsToThePlayer) {
    // The second argument is false here: drops are handed over for local answers too, unlike the
    // offer changes tested below.
    data.Update(Serv("7", R"({"drop":[{"id":3,"cnt":2}]})"), false, false);
    EXPECT_EQ(host.calls, (std::vector<std::string>{R"(drop [{"id":3,"cnt":2}])"}));
}

TEST_F(ServerDataTest, ABadRecordIsLoggedAndIgnored) {
    LogCapture log;
    // The key matches the user but the value is a number, not an object. That must cost one logged
    // error and no exception.
    data.Update(Json{{"7", 5}}, true, false);
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(log.Errors(), 1);
}

TEST_F(ServerDataTest, AReplacementProfileOutsideASyncAppliesItAndRestartsWithANewSession) {
    int notices = 0;
    auto token = data.ProfileUpdated().Subscribe([&](const foundation::Unit&) { ++notices; });
    data.Update(Serv("7", R"({"profile":{"uid":"7"}})"), true, false);
    // Until the save is answered, nothing is cleared, applied or reloaded; only the last session
    // time is off.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lastSession off", R"(saveProfile {"uid":"7"})"}));

    host.profileAnswer.Resolve(Answer(false));

    // The order matters: settings are cleared before the response is applied, and the last session
    // time returns only after the reload. "reload 11" means that both needChangeSsk and force are
    // true.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lastSession off", R"(saveProfile {"uid":"7"})", "clearSettings",
                                                    "apply", "sound", "reload 11", "lastSession on"}));
    EXPECT_EQ(notices, 0);
}

TEST_F(ServerDataTest, AReplacementProfileInASyncShowsTheWindowFirstAndRestartsNothing) {
    int notices = 0;
    auto token = data.ProfileUpdated().Subscribe([&](const foundation::Unit&) { ++notices; });
    data.Update(Serv("7", R"({"profile":{"uid":"7"}})"), true, true);
    host.profileAnswer.Resolve(Answer(true));
    // Within a sync the last session time comes back as soon as the window is shown, while
    // clearing and applying wait for the window to close.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"lastSession off", R"(saveProfile {"uid":"7"} sync)", "window",
                                                    "lastSession on"}));
    ASSERT_TRUE(host.closeWindow);
    // Emptied so that the next comparison holds only what closing the window causes.
    host.calls.clear();

    host.closeWindow();

    // No "reload" entry here: the sync path tells ProfileUpdated subscribers once instead of
    // restarting.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clearSettings", "apply sync", "sound"}));
    EXPECT_EQ(notices, 1);
}

TEST_F(ServerDataTest, AFailedProfileSaveSwitchesTheLastSessionTimeBackOn) {
    LogCapture log;
    data.Update(Serv("7", R"({"profile":{}})"), true, false);
    host.profileAnswer.Reject(std::runtime_error("Can't send"));
    // Starting the save switched the time off, so a failure has to switch it on again; otherwise
    // it would stay off after an error.
    EXPECT_EQ(host.calls.back(), "lastSession on");
    EXPECT_TRUE(log.Contains("Can't send"));
}

// Unknown actions and an entry without an action are passed over without stopping the entries
// behind them. "online" gives "logItems", "gamelogs" gives "sendLogs", and "cheat" opens the test
// window only for a tester or on a test server.
TEST_F(ServerDataTest, ServerMessagesRunOnlyTheKnownCommands) {
    struct Case {
        ServerTypeEnum server;
        bool tester;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {ServerTypeEnum::Release, false, {"logItems", "sendLogs"}},
        {ServerTypeEnum::Release, true, {"logItems", "sendLogs", "testWindow"}},
        {ServerTypeEnum::Test, false, {"logItems", "sendLogs", "testWindow"}},
    };
    for (const auto& c : cases) {
        // BuildSettings already points at this object, so changing the field is enough to switch
        // the server type between cases.
        flavour.serverType = c.server;
        host.tester = c.tester;
        host.calls.clear();
        LogCapture log;
        data.Update(Serv("7", R"({"msg":[{"action":"online"},{"action":"other"},{"text":"x"},
                                       {"action":"gamelogs"},{"action":"cheat"}]})"),
                    true, false);
        EXPECT_EQ(host.calls, c.expected) << static_cast<int>(c.server) << c.tester;
        // Two expected calls mean that "cheat" was refused, and then the log must quote it; with
        // three calls the window opened and the log must not.
        EXPECT_EQ(log.Contains("\"cheat\""), c.expected.size() == 2);
    }
}

// Offer changes go out only if the answer came from the server and a server user exists. With the
// multi updater the whole "actions" object travels in one request; without it each key gets its
// own, here 12 and then 13, and each answer is applied.
TEST_F(ServerDataTest, OfferChangesFromTheServerAreSentAndTheirAnswersApplied) {
    const char* record = R"({"actions":{"12":{"st":1},"13":0}})";
    data.Update(Serv("7", record), false, false);  // a local answer
    host.serverUser = false;
    data.Update(Serv("7", record), true, false);
    EXPECT_TRUE(host.calls.empty());

    host.serverUser = true;
    data.Update(Serv("7", record), true, false);
    EXPECT_EQ(host.calls, (std::vector<std::string>{R"(offers {"12":{"st":1},"13":0})", "apply"}));

    host.calls.clear();
    host.multiOffers = false;
    data.Update(Serv("7", record), true, false);
    EXPECT_EQ(host.calls, (std::vector<std::string>{R"(offer 12={"st":1})", "apply", "offer 13=0", "apply"}));
}

TEST_F(ServerDataTest, AnswersArrivingAfterTheHolderIsGoneAreIgnored) {
    auto holder = std::make_unique<ServerData>(host);
    holder->Update(Serv("7", R"({"profile":{}})"), true, false);
    // The host still holds the pending promise after this, so its continuation must notice that
    // the ServerData is gone.
    holder.reset();
    // Drops the entries recorded by Update itself, leaving only what the late answer might add.
    host.calls.clear();
    host.profileAnswer.Resolve(Answer(false));
    EXPECT_TRUE(host.calls.empty());
}

} // namespace
} // namespace game

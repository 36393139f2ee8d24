#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GameTestServer.h"
#include "engine/services/PrefsHeadless.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/random/Random.h"
#include "game/core/time/GameTime.h"
#include "game/net/GameNetwork.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/MobileServiceProvider.h"
#include "game/services/handlers/ProfileHandlers.h"
#include "support/NetFakes.h"
#include "support/PollUntil.h"
#include "support/engine/FilesFake.h"
#include "support/engine/SecretStoreFake.h"
#include "support/engine/TempDir.h"

namespace game::test {
namespace {

using Json = foundation::fields::Json;

/// One process's provider on the shared data directory, taken as connected to the server.
/// `who` goes out as the request's "uid", so the server tells the two processes apart.
struct Device {
    Device(const std::string& path, const std::string& server, const std::string& who)
        : files([&] {
              engine::FilesDef def;
              def.persistentDataPath = path;
              return def;
          }()) {
        environment.uid = who;
        LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = &prefs;
        stores.secrets = &secrets;
        stores.serverLog = [](const std::string&, const std::string&) {};
        stores.registerHandlers = [](LocalServiceProvider& local) { RegisterProfileHandlers(local); };
        provider = std::make_unique<MobileServiceProvider>(stores, MobileServiceProvider::Transport{&http, &network, nullptr});
        provider->Init(false);
        provider->SetServer(server);
        provider->SetOnConnect(foundation::Promise<void>::Resolved());
    }

    NetEnvironmentFake environment;
    ::test::FilesFake files;
    engine::PrefsHeadless prefs{&files, "prefs.json"};
    ::test::SecretStoreFake secrets;
    foundation::HttpClientCurl http;
    GameNetwork network;
    std::unique_ptr<MobileServiceProvider> provider;
};

/// Waits for the child's count of logged actions to reach `target` (or for the child to
/// end); false only when the child neither reports nor ends for a minute, a hang.
enum class Wait { Reached, Ended, Stalled };

Wait WaitForCount(int fd, int target, int& count) {
    while (count < target) {
        pollfd ready{fd, POLLIN, 0};
        // A child that reports nothing for this long is stuck, not slow: a child forked from a
        // process with threads (the server's) can deadlock in the sanitizers' allocator. It
        // is then killed where it stands, as in any other run; the verdict does not change.
        if (::poll(&ready, 1, 5000) <= 0) return Wait::Stalled;
        int value = 0;
        const ssize_t got = ::read(fd, &value, sizeof value);
        if (got == 0) return Wait::Ended;  // the child ended on its own
        if (got != static_cast<ssize_t>(sizeof value)) return Wait::Stalled;
        count = value;
    }
    return Wait::Reached;
}

// A child logs actions frame after frame and sends them in batches of three; answers
// carrying a time save the preferences in the middle of a frame, as the game clock does. The
// child tells the parent on a pipe how many actions it has logged and is killed once it has
// logged a drawn number, wherever it then is; one run in five it quits cleanly instead, with
// the quit save. A restart then sends what the file kept. Over all runs the server must see
// every sequence number once, in order; a number may come twice only from the child's last
// batch, whose answer the kill took, and then as the same entry. After a quit the device's
// profile is what the server's log replays to.
// A sanitized child starts many times slower: fewer runs keep the test inside its time bound
// on a loaded machine (the runs made draw the same numbers).
#if defined(__SANITIZE_ADDRESS__)
constexpr int KILL_RUNS = 60;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int KILL_RUNS = 60;
#else
constexpr int KILL_RUNS = 200;
#endif
#else
constexpr int KILL_RUNS = 200;
#endif

TEST(OperationsLogKill, EverySeqReachesTheServerInOrderAfterKillsQuitsAndRestarts) {
    GameTestServer server;
    ASSERT_TRUE(server.Start());
    ::test::TempDir dir;
    foundation::Random random(20261230);
    MobileServiceProvider::MaxLogsPerReq = 3;
    constexpr int kMaxPerFrame = 3;
    constexpr int kMaxFrames = 400;  // a child the parent never kills ends by itself

    std::int64_t next = 1;  // the next number never seen by the server
    std::map<std::int64_t, std::string> firstCopy;
    int resent = 0, quits = 0;
    std::int64_t kept = 0;  // actions whose frame ended before the kill: the file has them
    for (int run = 0; run < KILL_RUNS; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        server.ClearReceived();
        const std::uint64_t childSeed = random.Next();
        const bool quit = random.Range(0, 5) == 0;
        // -1: killed before it could report anything, 0: right after its start.
        const int target = quit ? static_cast<int>(random.Range(1, 31)) : static_cast<int>(random.Range(-1, 31));
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // Never blocked by a parent that stopped reading: it kills us anyway.
            ::fcntl(report[1], F_SETFL, O_NONBLOCK);
            auto tell = [&](int count) { [[maybe_unused]] ssize_t ignored = ::write(report[1], &count, sizeof count); };
            Device device(dir.Path(), server.BaseUrl(), "child");
            GameTime::SetPrefs(&device.prefs);
            foundation::Random actions(childSeed);
            int logged = 0;
            tell(logged);
            for (int frame = 0; frame < kMaxFrames && !(quit && logged >= target); ++frame) {
                const int count = static_cast<int>(actions.Range(1, kMaxPerFrame + 1));
                const int answerAt = static_cast<int>(actions.Range(0, count + 1));
                for (int i = 0; i < count; ++i) {
                    if (i == answerAt) GameTime::UpdateFromServer(1'700'000'000 + frame);
                    device.provider->RequestAny(std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{
                                                    {"run", run}, {"n", logged + 1}}),
                                                true);
                    tell(++logged);
                }
                device.provider->LocalLateUpdate();
                device.provider->SendTmpLogToServer();
                device.http.Poll(std::chrono::milliseconds(1));
                device.provider->UpdateNetwork();
            }
            if (quit) {
                // As the game's quit: the save, logged, then written at once.
                device.provider->RequestAny(
                    std::make_shared<SaveDataOperation>("quit", std::map<std::string, Json>{}, std::map<std::int32_t, std::int32_t>{{5, 1}}),
                    true);
                device.provider->FlushLocalSave();
            }
            ::_exit(0);
        }
        ::close(report[1]);
        int reported = 0;
        bool stalled = false;
        if (target >= 0) {
            // A quitting child is read to its end: it reports every action it logged.
            stalled = WaitForCount(report[0], quit ? INT_MAX : target, reported) == Wait::Stalled;
        }
        // A stuck child is killed: its run counts as a kill, not a quit.
        const bool quitCleanly = quit && !stalled;
        if (!quitCleanly) ::kill(child, SIGKILL);
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (quitCleanly) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            ++quits;
        }
        // The frame in progress at the kill may be lost whole; every earlier one was written.
        kept += quitCleanly ? reported + 1 : std::max(0, reported - kMaxPerFrame);

        Json profileSettings;
        {
            Device device(dir.Path(), server.BaseUrl(), "parent");
            ASSERT_TRUE(PollUntil(device.http, [&] {
                device.provider->UpdateNetwork();
                if (!device.provider->IsProcess() && device.provider->LogCount() > 0) device.provider->SendTmpLogToServer();
                return device.provider->LogCount() == 0 && !device.provider->IsProcess();
            }, std::chrono::seconds(60)));
            device.provider->LocalLateUpdate();
            if (const auto& user = device.provider->Local().Data().User; user && user->Settings)
                profileSettings = Json(*user->Settings);
        }

        std::vector<ReceivedRequest> childBatches, restartBatches;
        for (ReceivedRequest& r : server.Received()) {
            if (r.action != "fllogs2") continue;
            (r.Param("uid") == "child" ? childBatches : restartBatches).push_back(std::move(r));
        }
        std::set<std::int64_t> lost;  // the numbers of the child's last batch
        if (!childBatches.empty())
            for (const auto& entry : childBatches.back().parsed["logs"]) lost.insert(entry["req"]["seq"].get<std::int64_t>());
        auto check = [&](const std::vector<ReceivedRequest>& batches, const std::set<std::int64_t>& mayRepeat) {
            for (const ReceivedRequest& batch : batches) {
                for (const auto& entry : batch.parsed["logs"]) {
                    const std::int64_t seq = entry["req"]["seq"].get<std::int64_t>();
                    const std::string text = entry.dump();
                    if (seq == next) {
                        firstCopy[next++] = text;
                        continue;
                    }
                    ASSERT_LT(seq, next) << "a gap before " << seq;
                    ASSERT_TRUE(mayRepeat.count(seq)) << seq << " came again though its answer arrived";
                    ASSERT_EQ(firstCopy[seq], text) << "another action under " << seq;
                    ++resent;
                }
            }
        };
        check(childBatches, {});
        check(restartBatches, lost);
        if (HasFatalFailure()) break;
        if (quitCleanly) {
            // The server's log ends with the quit save, and its last settings are the profile's.
            const Json last = Json::parse(firstCopy.rbegin()->second);
            EXPECT_EQ(last["req"]["action"], "save_data");
            EXPECT_EQ(last["req"]["units"], Json::parse(R"({"5":1})"));
            Json replayed = Json::object();
            for (const auto& [seq, text] : firstCopy) {
                const Json entry = Json::parse(text);
                if (entry["req"]["action"] != "sett") continue;
                for (const auto& [key, value] : entry["req"]["sett"].items()) replayed[key] = value;
            }
            EXPECT_EQ(replayed, profileSettings);
            EXPECT_EQ(profileSettings["run"], run);
            EXPECT_EQ(profileSettings["n"], reported);
        }
    }
    GameTime::SetPrefs(nullptr);
    MobileServiceProvider::MaxLogsPerReq = 10;
    server.Stop();
    // Every action of a finished frame reached the server, whatever the machine's speed.
    EXPECT_GE(next - 1, kept) << "actions of finished frames were lost";
    EXPECT_GT(quits, 0);
    RecordProperty("resent", resent);
}

} // namespace
} // namespace game::test

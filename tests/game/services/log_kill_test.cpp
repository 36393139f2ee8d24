#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "GameTestServer.h"
#include "engine/services/PrefsHeadless.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/random/Random.h"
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
    engine::PrefsHeadless prefs;
    ::test::SecretStoreFake secrets;
    foundation::HttpClientCurl http;
    GameNetwork network;
    std::unique_ptr<MobileServiceProvider> provider;
};

// A child logs actions frame after frame and sends them in batches of three until it is
// killed at a random moment. A restart then sends what the file kept. Over all runs the
// server must see every sequence number once, in order; a number may come twice only
// from the child's last batch, whose answer the kill took, and then as the same entry.
TEST(OperationsLogKill, EverySeqReachesTheServerInOrderAfterKillsAndRestarts) {
    GameTestServer server;
    ASSERT_TRUE(server.Start());
    ::test::TempDir dir;
    foundation::Random random(20261230);
    MobileServiceProvider::MaxLogsPerReq = 3;

    std::int64_t next = 1;  // the next number never seen by the server
    std::map<std::int64_t, std::string> firstCopy;
    int resent = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int run = 0; run < 200; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        server.ClearReceived();
        const std::uint64_t childSeed = random.Next();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Device device(dir.Path(), server.BaseUrl(), "child");
            foundation::Random actions(childSeed);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            for (int frame = 0; std::chrono::steady_clock::now() < deadline; ++frame) {
                const int count = static_cast<int>(actions.Range(1, 4));
                for (int i = 0; i < count; ++i)
                    device.provider->RequestAny(
                        std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{{"f", frame}, {"i", i}}), true);
                device.provider->LocalLateUpdate();
                device.provider->SendTmpLogToServer();
                device.http.Poll(std::chrono::milliseconds(1));
                device.provider->UpdateNetwork();
            }
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(random.Range(0, 40000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        {
            Device device(dir.Path(), server.BaseUrl(), "parent");
            ASSERT_TRUE(PollUntil(device.http, [&] {
                device.provider->UpdateNetwork();
                if (!device.provider->IsProcess() && device.provider->LogCount() > 0) device.provider->SendTmpLogToServer();
                return device.provider->LogCount() == 0 && !device.provider->IsProcess();
            }));
            device.provider->LocalLateUpdate();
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
    }
    MobileServiceProvider::MaxLogsPerReq = 10;
    server.Stop();
    EXPECT_GT(next, 100) << "the children logged little";
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(50));
    RecordProperty("resent", resent);
}

} // namespace
} // namespace game::test

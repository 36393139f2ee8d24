#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameTestServer.h"
#include "engine/services/PrefsHeadless.h"
#include "foundation/http/HttpClientCurl.h"
#include "game/net/GameNetwork.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/MobileServiceProvider.h"
#include "game/services/OperationsLogFile.h"
#include "game/services/handlers/ProfileHandlers.h"
#include "support/NetFakes.h"
#include "support/PollUntil.h"
#include "support/engine/FilesFake.h"
#include "support/engine/SecretStoreFake.h"
#include "support/engine/TempDir.h"

namespace game::test {
namespace {

using Json = foundation::fields::Json;

/// The mobile provider on a data directory whose preferences are a file, as on a device:
/// what the tests read from disk is what a start after a kill would find.
class OperationsLogFileTest : public ::testing::Test {
public:
    OperationsLogFileTest() : files([&] {
        engine::FilesDef def;
        def.persistentDataPath = dir.Path();
        return def;
    }()) {}

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        MobileServiceProvider::MaxLogsPerReq = 10;
    }
    void TearDown() override {
        provider.reset();
        prefs.reset();
        http.reset();
        server.Stop();
        MobileServiceProvider::MaxLogsPerReq = 10;
    }

    /// A start on what the disk holds now; the previous process is gone without a word.
    MobileServiceProvider& Start() {
        provider.reset();
        prefs = std::make_unique<engine::PrefsHeadless>(&files, "prefs.json");
        LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = prefs.get();
        stores.secrets = &secrets;
        stores.serverLog = [](const std::string&, const std::string&) {};
        stores.registerHandlers = [](LocalServiceProvider& local) { RegisterProfileHandlers(local); };
        provider = std::make_unique<MobileServiceProvider>(stores, MobileServiceProvider::Transport{http.get(), &network, nullptr});
        provider->Init(false);
        provider->SetServer(server.BaseUrl());
        return *provider;
    }
    void Connect() { provider->SetOnConnect(foundation::Promise<void>::Resolved()); }
    void Act(int count) {
        for (int i = 0; i < count; ++i)
            provider->RequestAny(std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{{"k", i}}), true);
    }
    bool Wait(const foundation::Promise<void>& done) {
        return PollUntil(*http, [&] {
            provider->UpdateNetwork();
            return !done.IsPending();
        });
    }
    std::vector<std::int64_t> Seqs() const {
        std::vector<std::int64_t> seqs;
        for (const Json& entry : provider->Logs()) seqs.push_back(entry["req"]["seq"].get<std::int64_t>());
        return seqs;
    }
    std::vector<std::int64_t> SentSeqs() const {
        std::vector<std::int64_t> seqs;
        for (const ReceivedRequest& r : server.Received())
            if (r.action == "fllogs2")
                for (const auto& entry : r.parsed["logs"]) seqs.push_back(entry["req"]["seq"].get<std::int64_t>());
        return seqs;
    }
    /// The sequence number a start would resume from, as the disk holds it.
    int StoredSeq() const {
        const std::optional<std::string> text = files.Read(dir / "prefs.json");
        if (!text) return 0;
        const Json prefsJson = Json::parse(*text);
        return prefsJson.contains("seq") ? prefsJson["seq"].get<int>() : 0;
    }
    std::string Entry(std::int64_t seq) const {
        return R"({"req":{"action":"sett","seq":)" + std::to_string(seq) + R"(},"res":{"is_local":true}})";
    }

    ::test::TempDir dir;
    ::test::FilesFake files;
    std::unique_ptr<engine::PrefsHeadless> prefs;
    ::test::SecretStoreFake secrets;
    NetEnvironmentFake environment;
    GameTestServer server;
    std::unique_ptr<foundation::HttpClientCurl> http = std::make_unique<foundation::HttpClientCurl>();
    GameNetwork network;
    std::unique_ptr<MobileServiceProvider> provider;
};

// A save of the preferences inside the frame (the game clock saves them on every answer
// carrying a time) put the new number on disk before its action: a kill then left a gap.
TEST_F(OperationsLogFileTest, ANumberReachesDiskOnlyAfterItsEntry) {
    Start();
    Act(2);
    ASSERT_TRUE(prefs->Save());
    EXPECT_EQ(StoredSeq(), 0) << "the numbers of actions not yet in the log file";
    EXPECT_FALSE(files.Exists(dir / "seq.json"));
    provider->LocalLateUpdate();
    EXPECT_EQ(StoredSeq(), 2);
    EXPECT_EQ(files.Read(dir / "seq.json").value_or(""), "2\n");

    // The kill before the frame end: the next start hands out the lost numbers again.
    Act(1);
    ASSERT_TRUE(prefs->Save());
    Start();
    Act(1);
    EXPECT_EQ(Seqs(), (std::vector<std::int64_t>{1, 2, 3}));
}

// An answered batch stored the sequence in memory (numbers whose entries were only in
// memory) before the log: a kill between the two writes left a gap.
TEST_F(OperationsLogFileTest, AnAnsweredBatchStoresOnlyNumbersTheLogFileHeld) {
    Start();
    Act(2);
    provider->LocalLateUpdate();
    Connect();
    MobileServiceProvider::MaxLogsPerReq = 2;
    auto done = provider->SendTmpLogToServer();
    Act(1);  // during the batch; in memory only
    files.failWritesTo = dir / "logs.json";  // the kill comes right after the sequence write
    ASSERT_TRUE(Wait(done));
    EXPECT_EQ(StoredSeq(), 2);
    EXPECT_EQ(files.Read(dir / "seq.json").value_or(""), "2\n");

    files.failWritesTo.clear();
    Start();
    Connect();
    Act(1);
    provider->LocalLateUpdate();
    ASSERT_TRUE(Wait(provider->SendTmpLogToServer()));
    // 1 and 2 again (their answer never reached the file), then 3: nothing missing.
    EXPECT_EQ(SentSeqs(), (std::vector<std::int64_t>{1, 2, 1, 2, 3}));
}

// The end-of-frame write rewrote the whole log each frame; it now appends what the frame
// added and rewrites the file at start and after an answered batch.
TEST_F(OperationsLogFileTest, TheFrameEndAppendsWhatWasAddedAndTheFileIsRewrittenAfterAnAnswer) {
    Start();
    Act(3);
    provider->LocalLateUpdate();
    Act(2);
    provider->LocalLateUpdate();
    const std::string journal = files.Read(dir / "logs.json.journal").value_or("");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 5);
    EXPECT_EQ(std::count(files.writes.begin(), files.writes.end(), dir / "logs.json"), 0);

    Connect();
    MobileServiceProvider::MaxLogsPerReq = 3;
    // The second batch's answer is held until the first one's result is checked, however
    // quickly the server would answer both.
    server.Script("api.php", "fllogs2", ScriptedAnswer{});
    server.Script("api.php", "fllogs2", ScriptedAnswer::Sleep(10 * 60 * 1000));
    auto done = provider->SendTmpLogToServer();
    ASSERT_TRUE(PollUntil(*http, [&] {
        provider->UpdateNetwork();
        return provider->LogCount() == 2;
    }));
    // The first answer is folded in: the file holds what is left, the journal is gone.
    // (The chain may have sent the next batch already; its answer has not come.)
    const Json file = Json::parse(files.Read(dir / "logs.json").value_or("null"));
    ASSERT_TRUE(file.is_array());
    EXPECT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0]["req"]["seq"], 4);
    EXPECT_FALSE(files.Exists(dir / "logs.json.journal"));
    // The held answer goes, whenever its request came or comes.
    ASSERT_TRUE(PollUntil(*http, [&] {
        server.ReleaseSleeping();
        provider->UpdateNetwork();
        return !done.IsPending();
    }));
    EXPECT_EQ(files.Read(dir / "logs.json").value_or(""), "[]");
}

TEST_F(OperationsLogFileTest, AStartReadsTheFileAndItsJournalOnceEachWhateverAKillLeft) {
    struct Case {
        const char* name;
        std::string file;     // "" : none
        std::string journal;  // "" : none
        std::vector<std::int64_t> seqs;
    };
    const std::vector<Case> cases = {
        {"a log of today, spaced and with other values", "[\n  " + Entry(1) + ",\n  7, null, \"x\",\n  " + Entry(2) + "\n]\n",
         "", {1, 2}},
        {"file and journal", "[" + Entry(1) + "]", Entry(2) + "\n" + Entry(3) + "\n", {1, 2, 3}},
        {"a journal only", "", Entry(1) + "\n" + Entry(2) + "\n", {1, 2}},
        {"a rewrite cut before the journal went", "[" + Entry(1) + "," + Entry(2) + "," + Entry(3) + "]",
         Entry(2) + "\n" + Entry(3) + "\n" + Entry(4) + "\n", {1, 2, 3, 4}},
        {"a line cut short", "[" + Entry(1) + "]", Entry(2) + "\n" + Entry(3).substr(0, 20), {1, 2}},
        {"a line that does not read is passed over", "", Entry(1) + "\n{oops\n" + Entry(3) + "\n", {1, 3}},
        {"an unreadable file keeps the journal", "[{\"req\":", Entry(5) + "\n", {5}},
        {"numbers out of range are refused, not narrowed", "[" + Entry(4294967297LL) + "," + Entry(-1) + "," + Entry(2) + "]",
         "", {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider.reset();
        for (const char* name : {"logs.json", "logs.json.journal", "seq.json", "prefs.json"}) files.Remove(dir / name);
        if (!c.file.empty()) {
            ASSERT_TRUE(files.WriteAtomic(dir / "logs.json", c.file));
        }
        if (!c.journal.empty()) {
            ASSERT_TRUE(files.Append(dir / "logs.json.journal", c.journal));
        }
        Start();
        EXPECT_EQ(Seqs(), c.seqs);
        EXPECT_FALSE(files.Exists(dir / "logs.json.journal")) << "folded in at start";
        Act(1);
        EXPECT_EQ(Seqs().back(), c.seqs.back() + 1) << "numbering goes on after the log";
        provider->LocalLateUpdate();
        Start();
        EXPECT_EQ(Seqs().size(), c.seqs.size() + 1) << "read once more, nothing twice";
    }
}

TEST(OperationsLogFileFormat, EntriesKeepTheirTextAndTheArrayReadsBack) {
    std::vector<OperationLogEntry> entries = {{1, R"({"req":{"seq":1}})"}, {0, R"({"res":{}})"}};
    const std::string text = OperationsLogFile::Array(entries);
    EXPECT_EQ(text, R"([{"req":{"seq":1}},{"res":{}}])");
    std::string error;
    auto back = OperationsLogFile::ReadArray(text, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].Seq, 1);
    EXPECT_EQ((*back)[1].Text, entries[1].Text);
    for (const char* bad : {"", "{}", "[", "[{}", "[{},]", "[{}] x", "[{\"a\":]", "[1 2]"})
        EXPECT_FALSE(OperationsLogFile::ReadArray(bad)) << bad;
    EXPECT_EQ(OperationsLogFile::ReadArray("[]")->size(), 0u);
    EXPECT_EQ(OperationsLogFile::ReadArray(R"( [ {"s":"]}\"["} ] )")->size(), 1u) << "brackets inside strings";
}

} // namespace
} // namespace game::test

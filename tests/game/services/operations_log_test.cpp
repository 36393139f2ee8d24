/*
 * Tests the mobile provider's operations log against a loopback server. Actions run locally and
 * become numbered entries in memory; LocalLateUpdate appends them to a journal, Start folds the
 * journal into the log file, and SendTmpLogToServer sends entries in batches and drops them once
 * answered. The fixture's files and preferences outlive the provider, so calling Start again acts
 * as a restart. Connect stands for the finished login chain, and tests that need the unconnected
 * state leave it out. Further tests cover the backend answer's settings, profile uploads,
 * retirement, the version check and the social provider's chain.
 */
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
#include "game/net/QueryManager.h"
#include "foundation/tween/TweenEngine.h"
#include "game/net/NetExceptions.h"
#include "game/net/operations/GetServerOperation.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/SocialAccountOperations.h"
#include "game/net/operations/UserAccountOperations.h"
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

engine::FilesDef DataDir(const std::string& path) {
    engine::FilesDef def;
    def.persistentDataPath = path;
    return def;
}

/// Opens the backend step of the login chain to the tests.
class ProviderProbe : public MobileServiceProvider {
public:
    using MobileServiceProvider::ApplyBackendAnswer;
    using MobileServiceProvider::MobileServiceProvider;
};

/// The mobile provider on a data directory of its own, sending to a loopback game server;
/// the connection is taken as made so the log goes out at once.
class OperationsLogTest : public ::testing::Test {
public:
    // dir is declared before files, so its path exists when files is built; members are
    // initialised in the order of declaration.
    OperationsLogTest() : files(DataDir(dir.Path())) {}

    void SetUp() override {
        ASSERT_TRUE(server.Start());
        // The batch size is a static that outlives a provider, and tests change it through
        // ApplyBackendAnswer. Setting it before and after each test keeps one from deciding the
        // batches of the next.
        MobileServiceProvider::MaxLogsPerReq = 10;
    }
    void TearDown() override {
        // The provider holds the raw http pointer from its Transport, so it goes first; the client
        // goes before the server it talks to stops.
        provider.reset();
        http.reset();
        server.Stop();
        MobileServiceProvider::MaxLogsPerReq = 10;
    }

    ProviderProbe& Start() {
        // The old provider goes before the new one is built, so two never work on the same files.
        // Files, preferences and secrets stay, and the new one starts from what they hold.
        provider.reset();
        LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = &prefs;
        stores.secrets = &secrets;
        stores.serverLog = [](const std::string&, const std::string&) {};
        stores.registerHandlers = [](LocalServiceProvider& local) { RegisterProfileHandlers(local); };
        provider = std::make_unique<ProviderProbe>(stores, MobileServiceProvider::Transport{http.get(), &network, nullptr});
        provider->Init(false);  // no player model here: the chain waits, the log is read
        provider->SetServer(server.BaseUrl());
        return *provider;
    }
    void Connect() { provider->SetOnConnect(foundation::Promise<void>::Resolved()); }

    void Act(int count) {
        for (int i = 0; i < count; ++i) {
            auto sett = std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{{"k", i}});
            ASSERT_TRUE(provider->RequestAny(sett, true).IsResolved());
        }
    }
    // True means that the promise settled in time, whether resolved or rejected, so a failed batch
    // gives true as well. The provider's network step has to be run by hand while waiting.
    bool Send() {
        auto done = provider->SendTmpLogToServer();
        return PollUntil(*http, [&] {
            provider->UpdateNetwork();
            return !done.IsPending();
        });
    }
    std::vector<ReceivedRequest> Batches() const {
        std::vector<ReceivedRequest> batches;
        for (const ReceivedRequest& r : server.Received())
            if (r.action == "fllogs2") batches.push_back(r);
        return batches;
    }
    std::string LogFile() const { return files.Read(dir / "logs.json").value_or("<none>"); }

    ::test::TempDir dir;
    ::test::FilesFake files;
    engine::PrefsHeadless prefs;
    ::test::SecretStoreFake secrets;
    NetEnvironmentFake environment;
    GameTestServer server;
    std::unique_ptr<foundation::HttpClientCurl> http = std::make_unique<foundation::HttpClientCurl>();
    GameNetwork network;
    // Declared last, so it is destroyed first even if TearDown has not reset it, while http,
    // network and the stores it points to still exist.
    std::unique_ptr<ProviderProbe> provider;
};

TEST_F(OperationsLogTest, ABurstGoesOutInBatchesEachAfterThePreviousAnswer) {
    Start();
    Act(25);
    // The 25 actions were logged before the connection, so they wait together: with 10 to a batch
    // they leave as 10, 10 and 5.
    Connect();
    ASSERT_TRUE(Send());

    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    std::vector<std::size_t> sizes;
    // One counter runs through the three batches, so a gap or a repeat at a batch border shows as
    // well.
    std::int64_t expected = 1;
    for (const ReceivedRequest& batch : batches) {
        sizes.push_back(batch.parsed["logs"].size());
        for (const auto& entry : batch.parsed["logs"]) {
            EXPECT_EQ(entry["req"]["seq"], expected++) << "in order, none twice";
            EXPECT_TRUE(!entry["req"].contains("auth_key") || entry["req"]["auth_key"].is_null());
            EXPECT_EQ(entry["res"]["is_local"], true);
        }
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5}));
    EXPECT_EQ(server.MaxConcurrent(), 1) << "the next batch waits for the previous answer";
    EXPECT_EQ(provider->LogCount(), 0u);
    provider->LocalLateUpdate();
    EXPECT_EQ(LogFile(), "[]");
}

TEST_F(OperationsLogTest, AnEntryCarriesWhatTheServerReadsAndTheIdentityAsNull) {
    Start();
    auto request = std::make_shared<UserNameRequest>();
    request->Uid = "42";
    request->AuthKey = "s3cret-key";
    request->FirebaseToken = "push-token-1";
    request->Lang = "en";
    ASSERT_TRUE(provider->RequestAny(std::make_shared<UserNameOperation>(request), true).IsResolved());
    provider->LocalLateUpdate();
    EXPECT_EQ(LogFile().find("s3cret-key"), std::string::npos) << "the key is never stored";
    Connect();
    ASSERT_TRUE(Send());

    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].parsed["logs"].size(), 1u);
    const Json& sent = batches[0].parsed["logs"][0]["req"];
    EXPECT_EQ(sent["action"], "uname");
    EXPECT_EQ(sent["fcm_token"], "push-token-1") << "the server keeps the push token from the log";
    // The two keys must be present and null; leaving them out would fail. The push token above
    // must keep its value.
    for (const char* key : {"uid", "auth_key"}) {
        ASSERT_TRUE(sent.contains(key)) << key;
        EXPECT_TRUE(sent[key].is_null()) << key;
    }
    // Searches the raw text, so the key is found in any field, not just in auth_key.
    EXPECT_EQ(batches[0].json.find("s3cret-key"), std::string::npos);
}

// Each entry's journal line is the text of the tree the log always built: the request's
// log form with the identity as null, then the answer's log form.
TEST_F(OperationsLogTest, AnEntryIsTheTextOfItsRequestAndAnswerTrees) {
    Start();
    const std::map<std::string, Json> data = {{"z", Json::parse(R"({"b":[1,2.5,"t\"q"],"a":null})")}, {"a", "é 😀\n"}};
    const std::vector<std::shared_ptr<AbstractOperation>> operations = {
        std::make_shared<SaveDataOperation>("collect", data, std::map<std::int32_t, std::int32_t>{{3, 2}, {1, 4}}),
        std::make_shared<SaveDataOperation>("", std::map<std::string, Json>{}),
        std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{{"k", 1}}),
    };
    std::size_t lines = 0;
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation->ToString());
        auto answer = provider->RequestAny(operation, true);
        ASSERT_TRUE(answer.IsResolved());
        provider->LocalLateUpdate();
        Json entry = Json::object();
        // The expected text is built independently of the log writer: the request is taken with
        // its secrets kept, then the two identity keys are overwritten with null.
        entry["req"] = operation->RequestObject()->ToJson({.forLog = true, .keepSecrets = true});
        entry["req"]["uid"] = nullptr;
        entry["req"]["auth_key"] = nullptr;
        entry["res"] = answer.Value()->ToJson({.forLog = true});
        const std::string journal = files.Read(dir / "logs.json.journal").value_or("");
        ASSERT_EQ(std::count(journal.begin(), journal.end(), '\n'), static_cast<std::ptrdiff_t>(++lines));
        // Starting at size - 2 skips the final line break and finds the one before the last line.
        // For "a\nb\n", four characters, the search from 2 stops at 1 and the line starts at 2.
        // With a single line nothing is found and it starts at 0.
        const std::size_t start = journal.rfind('\n', journal.size() - 2);
        EXPECT_EQ(journal.substr(start == std::string::npos ? 0 : start + 1), entry.dump() + "\n");
    }
}

// A text that is not UTF-8 must not cost the action: its bad byte is logged as U+FFFD.
TEST_F(OperationsLogTest, AnActionWithATextThatIsNotUtf8IsLoggedWithTheByteReplaced) {
    Start();
    // The byte FF cannot occur in UTF-8 text. The check below looks for EF BF BD, the three bytes
    // of U+FFFD.
    auto operation = std::make_shared<SaveDataOperation>("collect", std::map<std::string, Json>{{"name", "bad \xFF"}});
    auto answer = provider->RequestAny(operation, true);
    ASSERT_TRUE(answer.IsResolved());
    ASSERT_NO_THROW(provider->LocalLateUpdate());
    const std::string journal = files.Read(dir / "logs.json.journal").value_or("");
    EXPECT_NE(journal.find("bad \xEF\xBF\xBD"), std::string::npos) << journal;
}

TEST_F(OperationsLogTest, AFailedBatchKeepsItsEntriesForTheNextSend) {
    struct Case {
        const char* name;
        ScriptedAnswer answer;
    };
    const std::vector<Case> cases = {
        {"an error text", ScriptedAnswer::Error("logs refused")},
        {"a server failure", ScriptedAnswer::Of(Fault::Status500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.Remove(dir / "logs.json");
        server.ClearReceived();
        Start();
        Act(3);
        Connect();
        server.Script("api.php", "fllogs2", c.answer);
        ASSERT_TRUE(Send());
        EXPECT_EQ(Batches().size(), 1u) << "no immediate retry";
        EXPECT_EQ(provider->LogCount(), 3u);
        // A flag left set would make the next send count as one already in flight and send
        // nothing.
        EXPECT_FALSE(provider->IsProcess());

        ASSERT_TRUE(Send());
        ASSERT_EQ(Batches().size(), 2u);
        EXPECT_EQ(Batches()[1].parsed["logs"].size(), 3u) << "the same entries go again";
        // Compared with the first batch, not with a fixed number, because the preferences live on
        // from one case to the next.
        EXPECT_EQ(Batches()[1].parsed["logs"][0]["req"]["seq"], Batches()[0].parsed["logs"][0]["req"]["seq"]);
        EXPECT_EQ(provider->LogCount(), 0u);
        provider.reset();
    }
}

TEST_F(OperationsLogTest, TheLogIsWrittenWithTheProfileAtFrameEndAndReadBackAfterARestart) {
    Start();
    Act(4);
    const std::string journal = dir / "logs.json.journal";
    EXPECT_FALSE(files.Exists(journal)) << "nothing is written inside the frame";
    provider->LocalLateUpdate();
    const std::string written = files.Read(journal).value_or("");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4) << "the four actions, one line each";
    provider->LocalLateUpdate();
    EXPECT_EQ(files.Read(journal).value_or(""), written) << "an unchanged log is not written again";
    EXPECT_EQ(LogFile(), "<none>") << "the frame end appends; the file is rewritten only when entries go";
    EXPECT_FALSE(Json::parse(written.substr(0, written.find('\n'))).contains("o")) << "no game, no network mark";

    // A restart: the log is read back and the numbering continues after it, even when the
    // sequence store lost the last numbers.
    prefs.DeleteKey(LocalServiceProvider::SEQ_FILE_NAME);
    // The number is kept in the preferences and in this file. With both gone it can come only from
    // the log, whose last entry is 4, so the next action gets 5.
    files.Remove(dir / "seq.json");
    Start();
    EXPECT_EQ(provider->LogCount(), 4u);
    EXPECT_FALSE(provider->WasStartWithoutLogs());
    EXPECT_EQ(Json::parse(LogFile()).size(), 4u) << "the start folds the journal into the file";
    EXPECT_FALSE(files.Exists(journal));
    Act(1);
    EXPECT_EQ(provider->Logs().back()["req"]["seq"], 5);
}

TEST_F(OperationsLogTest, AnUnreadableLogFileCountsAsEmptyAndClearingStopsTheLog) {
    // A JSON array cut short. It must neither stop the start nor leave part of an entry in the
    // log.
    ASSERT_TRUE(files.WriteAtomic(dir / "logs.json", "[{\"req\":"));
    Start();
    EXPECT_EQ(provider->LogCount(), 0u);
    EXPECT_TRUE(provider->WasStartWithoutLogs());

    Act(2);
    provider->LocalLateUpdate();
    provider->ClearLogs();
    EXPECT_FALSE(files.Exists(dir / "logs.json"));
    Act(1);
    provider->LocalLateUpdate();
    EXPECT_EQ(provider->LogCount(), 0u) << "nothing is logged after the log was cleared";
    EXPECT_FALSE(files.Exists(dir / "logs.json"));
}

TEST_F(OperationsLogTest, ABatchAnswerIsAppliedBeforeItsInnerAnswersAndAnActionDuringTheBatchStays) {
    Start();
    Act(2);
    Connect();
    auto done = provider->SendTmpLogToServer();
    EXPECT_TRUE(provider->IsProcess());
    // It resolves at once and does not wait for the running batch.
    EXPECT_TRUE(provider->SendTmpLogToServer().IsResolved()) << "a second send while one is in flight sends nothing";
    // Entry 3 is logged while 1 and 2 are on their way. The answer may remove just those two;
    // clearing the whole log would lose 3, which the second batch must carry.
    Act(1);
    ASSERT_TRUE(PollUntil(*http, [&] {
        provider->UpdateNetwork();
        return !done.IsPending();
    }));
    // The chain goes on with the entry logged while its first batch was out.
    EXPECT_EQ(provider->LogCount(), 0u);
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1].parsed["logs"][0]["req"]["seq"], 3);
}

TEST_F(OperationsLogTest, TheBackendAnswerSetsWhatItCarriesAndAcceptsOnlySafeAddresses) {
    struct Case {
        const char* name;
        const char* answer;
        int batch, timeout;
        float wait;
        std::string server;  // "" : the loopback address stays
    };
    // 10 and 15 are the values in force before an answer. They stay when the answer has no field
    // for them and when it gives zero.
    const std::vector<Case> cases = {
        {"nothing", R"({})", 10, 15, 0, ""},
        {"values", R"({"logs_batch":3,"req_timeout":40,"wait_model":2,"server":"https://game.example/"})", 3, 40, 2,
         "https://game.example/"},
        {"zero batch and time-out", R"({"logs_batch":0,"req_timeout":0})", 10, 15, 0, ""},
        {"plain http elsewhere", R"({"server":"http://game.example/"})", 10, 15, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start does not reset this static, so the 3 set by the second case would still hold in
        // the third.
        MobileServiceProvider::MaxLogsPerReq = 10;
        Start();
        GetServerResponse answer;
        ASSERT_TRUE(answer.ReadJson(c.answer));
        provider->ApplyBackendAnswer(answer, true);
        EXPECT_EQ(MobileServiceProvider::MaxLogsPerReq, c.batch);
        EXPECT_EQ(provider->GetQueryManager()->DefaultRequestTimeout, c.timeout);
        EXPECT_EQ(provider->WaitLoadModelTime, c.wait);
        EXPECT_EQ(provider->Server(), c.server.empty() ? server.BaseUrl() : c.server);
    }
}

TEST_F(OperationsLogTest, ListedActionsUploadTheProfileOneFrameLaterAndTheLinkUpdateNeverWaits) {
    struct Case {
        const char* name;
        const char* actions;
        std::size_t uploads;
    };
    const std::vector<Case> cases = {
        {"listed", R"({"profile_update_actions":["sett"]})", 1},
        {"not listed", R"({"profile_update_actions":["buy"]})", 0},
        {"no list", R"({})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearReceived();
        Start();
        GetServerResponse answer;
        ASSERT_TRUE(answer.ReadJson(c.actions));
        provider->ApplyBackendAnswer(answer, true);
        Act(1);
        EXPECT_EQ(server.ReceivedCount(), 0u) << "nothing leaves inside the action's frame";
        // The upload is delayed by a frame through the default tween engine, which no game loop
        // drives here, so the frame is advanced by hand.
        foundation::TweenEngine::Default().Update(0.02f, 0.02f);
        PollUntil(*http, [&] { return http->ActiveCount() == 0 && provider->GetQueryManager()->QueueSize() == 0; });
        std::size_t uploads = 0;
        for (const ReceivedRequest& r : server.Received()) uploads += r.action == "profile";
        EXPECT_EQ(uploads, c.uploads);
        if (uploads) {
            const ReceivedRequest profile = server.Received().back();
            EXPECT_TRUE(profile.parsed.contains("serv_user"));
        }
    }

    // Still not connected: the link update goes to the server all the same.
    server.ClearReceived();
    Start();
    // Start makes a new provider and Connect is not called, so the connection is still pending
    // while the link request goes out.
    ASSERT_TRUE(provider->OnConnect().IsPending());
    auto link = provider->RequestAny(
        std::make_shared<UpdateLinkOperation>(true, AccountIdentity{"u", "k", "m", "mk"}, std::string("android")), false);
    ASSERT_TRUE(PollUntil(*http, [&] {
        provider->UpdateNetwork();
        return !link.IsPending();
    }));
    ASSERT_EQ(server.ReceivedCount(), 1u);
    EXPECT_EQ(server.Received()[0].endpoint, "update_link.php");
}

TEST_F(OperationsLogTest, ARetiredProviderRejectsEverythingThatStillWaitsOnIt) {
    Start();
    ASSERT_TRUE(provider->OnConnect().IsPending());
    // The slow answer keeps the first request in flight and the second in the queue, so both kinds
    // of waiting request meet the retirement.
    server.Script("api.php", "info_server", ScriptedAnswer::Sleep(2000));
    QueryManager& queries = *provider->GetQueryManager();
    auto inFlight = queries.RequestAny(std::make_shared<ServerUserInfoOperation>(false), false);
    auto queued = queries.RequestAny(std::make_shared<ServerUserInfoOperation>(true), false);
    ASSERT_TRUE(PollUntil(*http, [&] { return server.ReceivedCount() == 1; }));
    Act(2);

    provider->Retire();
    for (auto* promise : {&inFlight, &queued}) {
        ASSERT_TRUE(promise->IsRejected());
        EXPECT_THROW(std::rethrow_exception(promise->Error()), CantSendException);
    }
    ASSERT_TRUE(provider->OnConnect().IsRejected()) << "a waiter on the connection is told";
    EXPECT_FALSE(provider->IsValid());
    // No LocalLateUpdate ran after the two actions, so these lines were written by Retire.
    const std::string journal = files.Read(dir / "logs.json.journal").value_or("");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 2) << "its log was written before it went";
    EXPECT_TRUE(provider->RequestAny(std::make_shared<SettingsSetOperation>(std::map<std::string, Json>{}), true).IsRejected());
}

TEST_F(OperationsLogTest, StoredStaticDataIsClearedOnceForANewerApplicationComparedPartByPart) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string application;
        bool cleared;
    };
    // Compared part by part, 1.9.5 is older than 2.0, though 195 is more than 20 with the dots
    // taken out. A missing part counts as zero, which makes 2.0 and 2.0.0 the same.
    const std::vector<Case> cases = {
        {"first start", std::nullopt, "2.0", true},
        {"older by parts, larger by number", std::string("1.9.5"), "2.0", true},
        {"the same", std::string("2.0"), "2.0.0", false},
        {"newer", std::string("2.0.1"), "2.0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.DeleteKey(MobileServiceProvider::VERSION_PREF);
        if (c.stored) prefs.SetString(MobileServiceProvider::VERSION_PREF, *c.stored);
        environment.version = c.application;
        Start().TryClearOldStaticData();
        // The clearing is seen through the stored version: it becomes the application's when data
        // was cleared and otherwise keeps its text, 2.0 and not 2.0.0. The stored value is read
        // only if nothing was cleared, so the first start, which has none, never dereferences it.
        EXPECT_EQ(prefs.GetString(MobileServiceProvider::VERSION_PREF), c.cleared ? c.application : *c.stored);
    }
}

TEST_F(OperationsLogTest, TheSocialChainFetchesOnlyTheBackendSettingsAndTheServerProfile) {
    LocalServiceProvider::Stores stores;
    stores.files = &files;
    stores.prefs = &prefs;
    stores.secrets = &secrets;
    stores.serverLog = [](const std::string&, const std::string&) {};
    SocialServiceProvider social(stores, MobileServiceProvider::Transport{http.get(), &network, nullptr});
    social.SetServer(server.BaseUrl());
    // Unlike in Start, the argument is true, and the chain runs by itself here, without Connect.
    social.Init(true);
    ASSERT_TRUE(PollUntil(*http, [&] {
        social.UpdateNetwork();
        return !social.OnConnect().IsPending();
    }));
    EXPECT_TRUE(social.OnConnect().IsResolved());
    std::vector<std::string> steps;
    // Requests without an action are named by their endpoint. The exact comparison checks the
    // order and also that nothing else was sent, such as a log batch.
    for (const ReceivedRequest& r : server.Received()) steps.push_back(r.action.empty() ? r.endpoint : r.action);
    EXPECT_EQ(steps, (std::vector<std::string>{"server", "info_server"}));
}

TEST(BackendAnswer, OnlyOneOrTheTextOneAsksForTheAccountDeletion) {
    // The number 1 and the text "1" count. A JSON true, the text "true" and another number do not,
    // and neither does a missing field.
    const std::vector<std::pair<const char*, bool>> cases = {
        {R"({"fb_delete":1})", true}, {R"({"fb_delete":"1"})", true}, {R"({"fb_delete":true})", false},
        {R"({"fb_delete":"true"})", false}, {R"({"fb_delete":2})", false}, {R"({})", false},
    };
    for (const auto& [json, expected] : cases) {
        GetServerResponse answer;
        ASSERT_TRUE(answer.ReadJson(json)) << json;
        EXPECT_EQ(answer.NeedFbDelete, expected) << json;
    }
}

} // namespace
} // namespace game::test

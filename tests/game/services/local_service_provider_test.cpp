/*
 * Checks how the local service provider loads, saves and deletes a profile and how it numbers and
 * answers operations. A profile may lie in the main file, the backup, the last-session file or a
 * preference. Committed operations only mark it for saving, and OnLateUpdate does the writing. The
 * fixture keeps files, preferences and secrets outside the provider, so destroying one and making
 * another acts as a restart. Two later tests put a MobileServiceProvider on the same stores to
 * check identity removal and routing before a connection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/PrefsHeadless.h"
#include "game/net/NetExceptions.h"
#include "game/net/logs/LogOperation.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/player/UserRegisterData.h"
#include "game/services/LocalServiceProvider.h"
#include "game/services/MobileServiceProvider.h"
#include "game/services/handlers/ProfileHandlers.h"
#include "support/engine/FilesFake.h"
#include "support/engine/LogCapture.h"
#include "support/engine/SecretStoreFake.h"
#include "support/engine/TempDir.h"

namespace game::test {
namespace {

// Returns a finished definition because the fixture needs one inside its initializer list.
engine::FilesDef DataDir(const std::string& path) {
    engine::FilesDef def;
    def.persistentDataPath = path;
    return def;
}

/// Books item changes in the local provider's record, as the game does.
class ChangeRecordEnvironment : public RecordsEnvironmentHeadless {
public:
    // Item changes are booked in the same static record the provider reads when it fills an
    // answer's ChangeItems; without this link the answers would carry no change.
    ServerItems* ChangeItems() const override { return &LocalServiceProvider::ChangeItems(); }
};

/// Takes a given amount of item 7 from the local items, or refuses when there is too little.
class TakeItemHandler : public OperationHandler<ItemUseOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    // The refusal returns before Commit, so a refused action is not marked for saving. On success
    // the commit comes before the answer is completed.
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override {
        if (!LocalData().GetItems().RemoveItem(request.id, request.cnt)) return Error(response, ErrorCodes::NO_ITEM(request.id));
        Commit();
        return Done(response);
    }
};

// Member order matters: the directory is declared before the files built on its path, and both
// outlive the providers, which the tests hold as locals.
class LocalProviderTest : public ::testing::Test {
public:
    LocalProviderTest() : files(DataDir(dir.Path())) {
        RecordsEnvironment::Set(&environment);
        // The change record is static, so entries left by another test would show up in the first
        // answer here.
        LocalServiceProvider::ChangeItems().clear();
    }
    ~LocalProviderTest() override {
        // The environment is a member of this fixture, so the global pointer to it must be dropped
        // before the object goes away.
        RecordsEnvironment::Set(nullptr);
        LocalServiceProvider::ChangeItems().clear();
    }

    // Registers the profile handlers and the small item handler above in place of the full set.
    // Each call reads the stores afresh, so what a new provider knows comes from them.
    std::unique_ptr<LocalServiceProvider> Make() {
        LocalServiceProvider::Stores stores;
        stores.files = &files;
        stores.prefs = &prefs;
        stores.secrets = &secrets;
        stores.serverLog = [this](const std::string& action, const std::string& text) { serverLogs.push_back(action + ": " + text); };
        stores.registerHandlers = [](LocalServiceProvider& provider) {
            RegisterProfileHandlers(provider);
            provider.Register<ItemUseOperation, TakeItemHandler>();
        };
        return std::make_unique<LocalServiceProvider>(stores);
    }
    // Goes through the same files object the provider uses, so these writes are counted too; tests
    // clear the list before they count.
    void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(files.WriteAtomic(dir / (name + ".json"), text)); }
    std::string Read(const std::string& name) const { return files.Read(dir / (name + ".json")).value_or("<none>"); }
    int WritesOf(const std::string& name) const {
        int n = 0;
        // Adds 1 for each recorded write whose full path matches, so repeated writes of one file
        // are counted separately.
        for (const std::string& path : files.writes) n += path == dir / (name + ".json");
        return n;
    }
    // The registration time serves as a mark that tells which copy was loaded; the 5 of item 7 are
    // what the item tests draw on.
    static std::string Profile(int regTm) { return R"({"user":{"reg_tm":)" + std::to_string(regTm) + R"(,"items":{"7":5}}})"; }
    // For operations expected to be settled at once; a rejected promise fails here, so the refusal
    // tests call RequestAny themselves.
    static std::shared_ptr<BaseResponse> Run(LocalServiceProvider& provider, std::shared_ptr<AbstractOperation> op) {
        auto promise = provider.RequestAny(std::move(op), true);
        EXPECT_TRUE(promise.IsResolved()) << "a local answer is settled inside the call";
        return promise.IsResolved() ? promise.Value() : nullptr;
    }
    static std::shared_ptr<SettingsSetOperation> Sett(const std::string& key, int value) {
        return std::make_shared<SettingsSetOperation>(std::map<std::string, foundation::fields::Json>{{key, value}});
    }

    ::test::TempDir dir;
    ::test::FilesFake files;
    engine::PrefsHeadless prefs;
    ::test::SecretStoreFake secrets;
    ChangeRecordEnvironment environment;
    std::vector<std::string> serverLogs;
};

TEST_F(LocalProviderTest, LoadsTheFirstUsableCopyAndRewritesTheMainFileFromABackup) {
    struct Case {
        const char* name;
        std::string main, back, last, prefsText;
        std::int64_t expectRegTm;  // 0: no user
        int noUdataLogs;
        bool rewritten;
    };
    // Twelve characters leave {"user":{"re, the start of a profile cut off in the middle of a key.
    const std::string truncated = Profile(1).substr(0, 12);
    // Each copy that yields no user adds one "no_udata" log. For the last session these are the
    // cut main file and a backup that parses but holds no user, so 2; a fresh device fails all
    // four. The main file is rewritten when a backup file was used, but not after the preference.
    const std::vector<Case> cases = {
        {"the main file", Profile(1), Profile(2), Profile(3), "", 1, 0, false},
        {"a truncated main file", truncated, Profile(2), Profile(3), "", 2, 1, true},
        {"the last session", truncated, R"({"tm":1})", Profile(3), "", 3, 2, true},
        {"the preference", "", "", "", Profile(4), 4, 3, false},
        {"a fresh device", "", "", "", "", 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one directory, so leftovers of the previous case are removed; an empty
        // text then means that the copy does not exist.
        for (const char* name : {"user_data", "user_data_back", "user_data_last_session"}) files.Remove(dir / (std::string(name) + ".json"));
        prefs.DeleteAll();
        if (!c.main.empty()) Write("user_data", c.main);
        if (!c.back.empty()) Write("user_data_back", c.back);
        if (!c.last.empty()) Write("user_data_last_session", c.last);
        if (!c.prefsText.empty()) prefs.SetString("user_data_prefs", c.prefsText);
        serverLogs.clear();
        files.writes.clear();

        auto provider = Make();
        // Counts from here on, so that the rewrite is seen where it belongs, in OnLateUpdate and
        // not during construction.
        files.writes.clear();
        EXPECT_EQ(provider->Data().User ? provider->Data().User->RegisterTime : 0, c.expectRegTm);
        EXPECT_TRUE(serverLogs.empty()) << "server logs wait for the end of the first frame";
        provider->OnLateUpdate();
        int noUdata = 0;
        // A search limited to position 0 tests whether the text starts with the prefix; the
        // comparison adds 1 when it does.
        for (const std::string& log : serverLogs) noUdata += log.rfind("no_udata", 0) == 0;
        EXPECT_EQ(noUdata, c.noUdataLogs);
        EXPECT_EQ(serverLogs.front(), "load_udata: user_data.json") << "the path stays relative to the data directory";
        EXPECT_EQ(WritesOf("user_data"), c.rewritten ? 1 : 0);
        if (c.rewritten) {
            // The rewritten file is parsed again to show that it holds the copy that was loaded.
            BaseApiResponse back;
            ASSERT_TRUE(back.ReadJson(Read("user_data")));
            ASSERT_TRUE(back.User);
            EXPECT_EQ(back.User->RegisterTime, c.expectRegTm);
        }
    }
}

// With the main file damaged the fixed order took the session's first save over a newer
// copy further down (money 140 became 100, the position reset).
TEST_F(LocalProviderTest, TheNewestReadableCopyLoadsAndTheLogSaysWhich) {
    struct Case {
        const char* name;
        std::string main, back, last, prefsText;
        std::int64_t expectRegTm;
        const char* logged;  // "" : none of the "Loaded data from" lines
        bool rewritten;
    };
    // Builds a copy from a mark and the time of its last action, the value by which copies are
    // ranked.
    auto at = [](int regTm, int time) {
        return R"({"user":{"reg_tm":)" + std::to_string(regTm) + R"(,"last_action_tm":)" + std::to_string(time) + "}}";
    };
    const std::string damaged = "{\"user\":";
    // The highest time wins: a preference at 150 beats a readable main file at 100. Equal times
    // fall back to the order main file, backup, last session, preference, so four copies at 100
    // load the main one, and the backup if the main one is damaged.
    const std::vector<Case> cases = {
        {"the preference is newest", damaged, at(2, 100), at(3, 50), at(4, 200), 4, "Loaded data from prefs user_data_prefs", false},
        {"the last session is newest", damaged, at(2, 100), at(3, 300), at(4, 200), 3, "Loaded data from last session", true},
        {"the backup is newest", damaged, at(2, 400), at(3, 300), at(4, 200), 2, "Loaded data from backup", true},
        {"the main file lags the preference", at(1, 100), at(2, 90), at(3, 50), at(4, 150), 4,
         "Loaded data from prefs user_data_prefs", false},
        {"a tie goes by the order", at(1, 100), at(2, 100), at(3, 100), at(4, 100), 1, "", false},
        {"a tie below a damaged main file", damaged, at(2, 100), at(3, 100), at(4, 100), 2, "Loaded data from backup", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.DeleteAll();
        Write("user_data", c.main);
        Write("user_data_back", c.back);
        Write("user_data_last_session", c.last);
        prefs.SetString("user_data_prefs", c.prefsText);
        ::test::LogCapture logs;
        auto provider = Make();
        files.writes.clear();
        ASSERT_TRUE(provider->Data().User);
        EXPECT_EQ(provider->Data().User->RegisterTime, c.expectRegTm);
        // An empty expected text means that no such line may appear at all, which is the case when
        // the main file itself is used.
        EXPECT_EQ(logs.Contains("Loaded data from"), *c.logged != '\0');
        if (*c.logged) {
            EXPECT_TRUE(logs.Contains(std::string("[LocalServiceProvider] ") + c.logged));
        }
        provider->OnLateUpdate();
        EXPECT_EQ(WritesOf("user_data"), c.rewritten ? 1 : 0);
    }
}

// "seq" was read as a 32-bit integer: 4294967297 came back as 1.
TEST_F(LocalProviderTest, AStoredSequenceOutOfRangeIsRefusedNotNarrowed) {
    // The values cover one past the 32-bit range, a negative, one above the largest signed 32-bit
    // number, a fraction and a text. All are refused, and numbering starts over, so the next
    // logged action gets 1.
    for (const char* text : {"4294967297", "-5", "2147483648", "1.5", "\"7\""}) {
        SCOPED_TRACE(text);
        prefs.DeleteAll();
        Write("seq", text);
        ::test::LogCapture logs;
        auto provider = Make();
        EXPECT_TRUE(logs.Contains("seq.json refused"));
        auto sett = Sett("a", 1);
        Run(*provider, sett);
        EXPECT_EQ(sett->Request()->Sequence, 1u);
    }
    prefs.DeleteAll();
    // One below the largest signed 32-bit number, so the next action takes 2147483647, the last
    // value in range.
    Write("seq", "2147483646");
    auto provider = Make();
    auto sett = Sett("a", 1);
    Run(*provider, sett);
    EXPECT_EQ(sett->Request()->Sequence, 2147483647u);
}

TEST_F(LocalProviderTest, OneWritePerFilePerFrameAndTheBackupIsOneSaveBehind) {
    Write("user_data", Profile(1));
    auto provider = Make();
    // Forgets the write made by the setup line above.
    files.writes.clear();
    Run(*provider, Sett("a", 1));
    Run(*provider, Sett("b", 2));
    EXPECT_EQ(WritesOf("user_data"), 0) << "a commit only marks the save";
    provider->OnLateUpdate();
    EXPECT_EQ(WritesOf("user_data"), 1);
    EXPECT_EQ(WritesOf("user_data_last_session"), 1);
    EXPECT_EQ(WritesOf("user_data_back"), 0) << "the first save of a process has nothing to back up";
    const std::string first = Read("user_data");

    Run(*provider, Sett("a", 3));
    provider->OnLateUpdate();
    // Nothing is marked for saving any more, so this call must leave the count at 2.
    provider->OnLateUpdate();  // nothing committed since
    EXPECT_EQ(WritesOf("user_data"), 2);
    EXPECT_EQ(WritesOf("user_data_last_session"), 1);
    // After the second save the backup holds the text of the first. The last-session file stays at
    // one write, as it is made with the first save of a process only.
    EXPECT_EQ(Read("user_data_back"), first);
    // The files end with a line break and the preference does not.
    EXPECT_EQ(prefs.GetString("user_data_prefs") + "\n", Read("user_data"));

    // The same key set twice keeps the second value, also after a restart.
    provider.reset();
    auto again = Make();
    ASSERT_TRUE(again->Data().User && again->Data().User->Settings);
    EXPECT_EQ((*again->Data().User->Settings)["a"], 3);
    EXPECT_EQ((*again->Data().User->Settings)["b"], 2);
}

// The saved text is the whole profile as the provider holds it, save after save, and the
// backup is always the file of the save just before: none carries a trace of an older one.
TEST_F(LocalProviderTest, EverySaveWritesTheWholeProfileAndBacksUpTheOneBefore) {
    Write("user_data", Profile(1));
    auto provider = Make();
    // The second key makes the text much longer than the save before it, and the last one
    // overwrites the value of "a", from 0 to 3, without adding a key.
    const std::string keys[] = {"a", "a_settings_key_longer_than_every_one_before_it", "b", "a"};
    std::string before;
    std::string firstSave;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Run(*provider, Sett(keys[i], i));
        provider->OnLateUpdate();
        const std::string expected = provider->Data().ToJson().dump();
        EXPECT_EQ(Read("user_data"), expected + "\n");
        EXPECT_EQ(prefs.GetString("user_data_prefs"), expected);
        // The backup is compared with the main file as read in the previous round; in the first
        // round there is no earlier save, so no backup exists.
        EXPECT_EQ(Read("user_data_back"), i == 0 ? "<none>" : before);
        if (i == 0) firstSave = Read("user_data");
        EXPECT_EQ(Read("user_data_last_session"), firstSave);
        // Updated last, after the backup has been compared with the older text.
        before = Read("user_data");
    }
}

TEST_F(LocalProviderTest, RefusedActionIsAnsweredWithItsErrorAndNotSaved) {
    Write("user_data", Profile(1));
    auto provider = Make();
    files.writes.clear();
    // Asks for 6 of item 7 where the profile holds 5.
    auto refused = Run(*provider, std::make_shared<ItemUseOperation>(7, 6.f));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->Error, std::optional<std::string>("Not enough item 7"));
    EXPECT_TRUE(refused->IsLocal);
    EXPECT_FALSE(refused->ChangeItems);
    // Gives a save the chance to happen, so that zero writes below means nothing was marked.
    provider->OnLateUpdate();
    EXPECT_EQ(WritesOf("user_data"), 0);
    EXPECT_DOUBLE_EQ(provider->Data().User->Items->GetCount(7), 5);
}

TEST_F(LocalProviderTest, LocalAnswersAreNumberedMarkedAndCarryTheNetItemChange) {
    Write("user_data", Profile(1));
    auto provider = Make();
    auto stats = std::make_shared<SaveUserInfoStatsOperation>(ServerUserInfo{});
    Run(*provider, stats);
    EXPECT_EQ(stats->Request()->Sequence, 0u) << "an unlogged action takes no number";

    // The first numbered action. Taking 2 of the 5 held gives a change of -2 and a new count of 3.
    auto take = std::make_shared<ItemUseOperation>(7, 2.f);
    auto answer = Run(*provider, take);
    EXPECT_EQ(take->Request()->Sequence, 1u);
    ASSERT_TRUE(answer && answer->ChangeItems);
    EXPECT_DOUBLE_EQ(*answer->ChangeItems->at(7).Change, -2);
    EXPECT_DOUBLE_EQ(*answer->ChangeItems->at(7).Count, 3);
    EXPECT_EQ(take->Response(), answer) << "the operation holds its answer";

    auto sett = Sett("a", 1);
    auto next = Run(*provider, sett);
    EXPECT_EQ(sett->Request()->Sequence, 2u);
    EXPECT_FALSE(next->ChangeItems) << "no items changed since the last answer";
    provider->OnLateUpdate();
    // The file keeps the last number handed out, so a restarted provider goes on with 3.
    EXPECT_EQ(Read("seq"), "2\n");

    provider.reset();
    prefs.DeleteAll();  // the number survives in the file alone
    auto again = Make();
    auto third = Sett("b", 1);
    Run(*again, third);
    EXPECT_EQ(third->Request()->Sequence, 3u);
}

TEST_F(LocalProviderTest, ClearingTheProfileRemovesFilesKeysAndStopsSaving) {
    Write("user_data", Profile(1));
    Write("register_data", R"({"uid":"5"})");
    secrets.Set("auth_key", "k1");
    secrets.Set("mauth_key", "k2");
    auto provider = Make();
    Run(*provider, Sett("a", 1));
    provider->OnLateUpdate();
    // Leaves an unsaved change pending when the deletion arrives; the following OnLateUpdate must
    // not write the profile back.
    Run(*provider, Sett("a", 2));
    Run(*provider, std::make_shared<DeleteProfileLocalOperation>());
    provider->OnLateUpdate();
    for (const char* name : {"user_data", "user_data_back", "user_data_last_session", "register_data", "seq"})
        EXPECT_FALSE(files.Exists(dir / (std::string(name) + ".json"))) << name;
    EXPECT_FALSE(prefs.HasKey("user_data_prefs"));
    EXPECT_FALSE(secrets.Get("auth_key"));
    EXPECT_FALSE(secrets.Get("mauth_key"));

    // Called directly because Run expects a resolved promise.
    auto refused = provider->RequestAny(Sett("a", 3), true);
    refused.Catch([](std::exception_ptr) {});
    ASSERT_TRUE(refused.IsRejected()) << "the deleted profile takes no more actions";
}

TEST_F(LocalProviderTest, DeletingTheProfileForgetsTheIdentityAndStopsBothProviders) {
    Write("user_data", Profile(1));
    Write("register_data", R"({"uid":"5","muid":"m5"})");
    secrets.Set("auth_key", "k1");
    secrets.Set("mauth_key", "k2");
    prefs.SetString("uid", "5");
    prefs.SetString("muid", "m5");
    // Plain copies in the preferences exist next to the ones in the secret store; deletion has to
    // remove both, or the next start could pick up the old keys.
    prefs.SetString("auth_key", "plain1");  // an old copy not yet moved to the secret store
    prefs.SetString("mauth_key", "plain2");
    prefs.SetInt("seq", 7);
    prefs.SetInt("grp", 3);
    prefs.SetString("locale", "en");
    LocalServiceProvider::Stores stores;
    stores.files = &files;
    stores.prefs = &prefs;
    stores.secrets = &secrets;
    stores.serverLog = [](const std::string&, const std::string&) {};
    MobileServiceProvider mobile(stores);
    mobile.Init(false);
    ASSERT_TRUE(mobile.IsValid());

    auto removed = mobile.RequestAny(std::make_shared<DeleteProfileLocalOperation>(), true);
    ASSERT_TRUE(removed.IsResolved());
    for (const char* key : {"uid", "muid", "auth_key", "mauth_key", "grp", "user_data_prefs"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    // The sequence is set to 0, not removed: the fallback of -1 would show if the key were
    // missing.
    EXPECT_EQ(prefs.GetInt("seq", -1), 0);
    EXPECT_EQ(prefs.GetString("locale"), "en") << "not part of the identity";
    EXPECT_FALSE(secrets.Get("auth_key"));
    EXPECT_FALSE(secrets.Get("mauth_key"));
    EXPECT_FALSE(mobile.IsValid());
    auto refused = mobile.RequestAny(Sett("a", 1), true);
    refused.Catch([](std::exception_ptr) {});
    EXPECT_TRUE(refused.IsRejected());
    // The refused action must not be queued for the server either.
    EXPECT_TRUE(mobile.Logs().empty());

    // A new start on the same device finds nobody.
    UserRegisterData next(nullptr, std::nullopt, {&prefs, &secrets, &files});
    // Reads the same preferences, secrets and files as before; leftovers in any of them could
    // bring the identity back.
    next.LoadUidAndAuthKey();
    EXPECT_FALSE(next.HasValidUid());
    EXPECT_EQ(next.AuthKey().value_or(""), "");
}

TEST_F(LocalProviderTest, StatisticsCopyOnlyTheCountersTheAnswerCarries) {
    Write("user_data", R"({"user":{"info":{"coll_cards":4,"league_score":9}}})");
    auto provider = Make();
    ServerUserInfo info;
    // Only this counter is set; the others stay empty optionals. So 9 becomes 11, while the stored
    // 4 of the other counter is kept.
    info.LeagueScore = 11;
    Run(*provider, std::make_shared<SaveUserInfoStatsOperation>(info));
    const ServerUserInfo& stored = *provider->Data().User->Info;
    EXPECT_EQ(stored.CollCards, std::optional<std::int32_t>(4));
    EXPECT_EQ(stored.LeagueScore, std::optional<std::int32_t>(11));
}

TEST_F(LocalProviderTest, RoutingBeforeTheConnectionLogsLocalActionsAndRefusesServerOnes) {
    Write("user_data", Profile(1));
    LocalServiceProvider::Stores stores;
    stores.files = &files;
    stores.prefs = &prefs;
    stores.secrets = &secrets;
    stores.serverLog = [](const std::string&, const std::string&) {};
    MobileServiceProvider mobile(stores);
    mobile.Init(false);
    // Init alone does not connect, and the rest of the test relies on that state.
    ASSERT_TRUE(mobile.OnConnect().IsPending());

    auto sett = Sett("a", 1);
    auto local = mobile.RequestAny(sett, true);
    ASSERT_TRUE(local.IsResolved());
    // The local action is answered at once and also logged as a request and answer pair, with its
    // sequence number and the mark that the answer is local.
    ASSERT_EQ(mobile.Logs().size(), 1u);
    EXPECT_EQ(mobile.Logs()[0]["req"]["action"], "sett");
    EXPECT_EQ(mobile.Logs()[0]["req"]["seq"], 1);
    EXPECT_EQ(mobile.Logs()[0]["res"]["is_local"], true);

    auto server = mobile.RequestAny(std::make_shared<ServerUserInfoOperation>(false), true);
    // A server operation cannot be answered on the device, so it is rejected at once and does not
    // wait for a connection.
    ASSERT_TRUE(server.IsRejected());
    EXPECT_THROW(std::rethrow_exception(server.Error()), NoInternetException);
    mobile.MultiRequest(std::make_shared<ServerUserInfoOperation>(false));
    EXPECT_EQ(mobile.Logs().size(), 1u) << "a server operation is dropped, not logged";

    // An unlogged local action is answered but stays out of the log.
    mobile.RequestAny(std::make_shared<SaveUserInfoStatsOperation>(ServerUserInfo{}), true);
    // Still the one entry from the settings action above.
    EXPECT_EQ(mobile.Logs().size(), 1u);
}

} // namespace
} // namespace game::test

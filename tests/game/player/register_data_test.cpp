/*
 * Checks where the uid and the account keys end up on disk by running UserRegisterData over real
 * files in a temporary directory. A test seeds a Device with preferences or a register file, or
 * leaves it empty, loads the data, then compares the getters with the stored text. Restart
 * rebuilds the preferences and the secret store on the same directory, so a second Load sees what
 * was really written. Stores hands out plain pointers to them, which end with a Restart, so the
 * data is loaded anew after one.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/FilesHeadless.h"
#include "engine/services/PrefsHeadless.h"
#include "engine/services/SecretStoreHeadless.h"
#include "game/player/UserData.h"
#include "game/player/UserRegisterData.h"
#include "support/engine/SecretStoreFake.h"
#include "support/engine/TempDir.h"
#include "support/game/LogCapture.h"

using game::UserRegisterData;

namespace {

// A file that cannot be opened gives an empty text, so a check that a key is absent also passes
// when the file is missing.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line runs.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// A device directory with its preferences, secret store and files, as the engine keeps them.
struct Device {
    ::test::TempDir dir;
    // Built from dir and pointed at by both stores below, so the order of these members matters:
    // the stores are destroyed first and the directory last.
    engine::FilesHeadless files{engine::FilesDef{.persistentDataPath = dir.Path(), .temporaryPath = {}, .resourcesPath = {}}};
    std::unique_ptr<engine::PrefsHeadless> prefs = std::make_unique<engine::PrefsHeadless>(&files, "prefs.json");
    std::unique_ptr<engine::SecretStoreHeadless> secrets =
        std::make_unique<engine::SecretStoreHeadless>(&files, "secrets.json");

    std::string Path(const std::string& name) const { return dir.Path() + "/" + name; }
    game::RegisterStores Stores() { return {prefs.get(), secrets.get(), &files}; }
    /// A new run of the application on the same directory.
    void Restart() {
        // Ends the old preferences before the new ones open prefs.json; plain assignment would
        // build the new object first, as happens with the secrets below.
        prefs.reset();
        prefs = std::make_unique<engine::PrefsHeadless>(&files, "prefs.json");
        secrets = std::make_unique<engine::SecretStoreHeadless>(&files, "secrets.json");
    }
    std::unique_ptr<UserRegisterData> Load() {
        auto data = std::make_unique<UserRegisterData>(nullptr, std::nullopt, Stores());
        data->InitCurrent();
        return data;
    }
};

} // namespace

TEST(UserRegisterData, AFreshDeviceWritesTheDefaultUidAndNoKey) {
    Device device;
    auto data = device.Load();

    EXPECT_EQ(data->Uid(), "-1");
    EXPECT_FALSE(data->HasValidUid());
    // Compared as exact text, so a stray auth_key field or a missing final newline fails too.
    EXPECT_EQ(ReadText(device.Path("register_data.json")), "{\"uid\":\"-1\"}\n");
    EXPECT_FALSE(device.files.Exists(device.Path("secrets.json"))) << "nothing secret to keep yet";
}

TEST(UserRegisterData, KeysFoundInPlainCopiesMoveToTheProtectedStoreOnce) {
    struct Case {
        const char* name;
        const char* registerFile;  // null: none
        std::vector<std::pair<const char*, const char*>> prefs;
    };
    // In the last case the fields are merged one by one: key-A from the file wins over old-A,
    // while muid is missing from the file and is still taken from the preferences as m77.
    const std::vector<Case> cases = {
        {"preferences", nullptr, {{"uid", "77"}, {"auth_key", "key-A"}, {"muid", "m77"}, {"mauth_key", "key-M"}}},
        {"register file", R"({"uid":"77","auth_key":"key-A","muid":"m77","mauth_key":"key-M"})", {}},
        {"both, the file's keys first", R"({"uid":"77","auth_key":"key-A","mauth_key":"key-M"})",
         {{"muid", "m77"}, {"auth_key", "old-A"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device;
        if (c.registerFile) WriteText(device.Path("register_data.json"), c.registerFile);
        for (const auto& [key, value] : c.prefs) device.prefs->SetString(key, value);
        device.prefs->Save();

        // Starts after the seeding, so the lines searched below come from the load.
        game::LogCapture log;
        auto data = device.Load();
        EXPECT_EQ(data->Uid(), "77");
        EXPECT_EQ(data->AuthKey(), "key-A");
        EXPECT_EQ(data->MobileUid(), "m77");
        EXPECT_EQ(data->MobileAuthKey(), "key-M");

        // Only the protected store keeps them now, and it is readable by its owner alone.
        const std::string registerFile = ReadText(device.Path("register_data.json"));
        const std::string prefsFile = ReadText(device.Path("prefs.json"));
        // old-A lost to the file's key in the last case, and it too must be gone from the plain
        // copies.
        for (const char* key : {"key-A", "key-M", "old-A"}) {
            EXPECT_EQ(registerFile.find(key), std::string::npos) << registerFile;
            EXPECT_EQ(prefsFile.find(key), std::string::npos) << prefsFile;
            for (const auto& [level, line] : log.Lines) EXPECT_EQ(line.find(key), std::string::npos) << line;
        }
        // Proves that the key moved; the absences above would also hold if it had been lost.
        EXPECT_NE(ReadText(device.Path("secrets.json")).find("key-A"), std::string::npos);
        struct stat info {};
        ASSERT_EQ(::stat(device.Path("secrets.json").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        // The next run finds them in the store, with nothing left to move.
        device.Restart();
        auto again = device.Load();
        EXPECT_EQ(again->AuthKey(), "key-A");
        EXPECT_EQ(again->MobileAuthKey(), "key-M");
        EXPECT_EQ(again->Uid(), "77");
    }
}

// With the store refusing, the load must still give out the key, keep it in the preferences and
// leave it out of the register file.
TEST(UserRegisterData, AStoreThatRefusesTheKeyLeavesThePlainCopyWhereItWas) {
    Device device;
    device.prefs->SetString("auth_key", "key-A");
    device.prefs->SetString("uid", "5");
    ::test::SecretStoreFake refusing;
    refusing.failWrites = true;
    game::RegisterStores stores = device.Stores();
    // Swaps this one pointer in a local copy; preferences and files stay the device's real ones.
    stores.Secrets = &refusing;
    UserRegisterData data(nullptr, std::nullopt, stores);
    data.InitCurrent();

    EXPECT_EQ(data.AuthKey(), "key-A");
    EXPECT_EQ(device.prefs->GetString("auth_key"), "key-A") << "a key is never dropped before it is kept elsewhere";
    EXPECT_EQ(ReadText(device.Path("register_data.json")).find("key-A"), std::string::npos);
}

TEST(UserRegisterData, ChangeUidTellsTheNewUidOnceFileStoreAndPreferencesHoldIt) {
    Device device;
    auto data = device.Load();
    std::vector<std::string> seen;
    // The checks run inside the callback because the order is what matters: after ChangeUid
    // returns, a notice sent too early would look the same.
    auto subscription = data->OnChangeUid().Subscribe([&](const std::string& uid) {
        seen.push_back(uid);
        EXPECT_NE(ReadText(device.Path("register_data.json")).find("\"uid\":\"900\""), std::string::npos);
        EXPECT_EQ(device.prefs->GetString("uid"), "900");
        EXPECT_EQ(device.secrets->Get("auth_key"), "key-900");
        EXPECT_FALSE(device.prefs->HasKey("auth_key"));
    });
    data->ChangeUid("900", "key-900");
    // Also shows that the callback ran, once; otherwise its checks would be skipped unnoticed.
    EXPECT_EQ(seen, std::vector<std::string>{"900"});
    EXPECT_TRUE(data->HasValidUid());

    device.Restart();
    auto again = device.Load();
    EXPECT_EQ(again->Uid(), "900");
    EXPECT_EQ(again->AuthKey(), "key-900");
}

TEST(UserRegisterData, RegisterStoresTheDeviceAccountAndAlwaysClearsTheConsent) {
    // Unset is a third answer beside true and false, and NeedShowGDPR must return it as unset.
    for (std::optional<bool> needShow : {std::optional<bool>{}, std::optional<bool>{true}, std::optional<bool>{false}}) {
        Device device;
        device.prefs->SetInt("gdpr", 1);
        auto data = device.Load();
        // Without a consent to begin with, the false after Register would prove nothing.
        ASSERT_TRUE(data->IsGDPRConfirmed());
        data->Register("m1", "key-M1", needShow);
        EXPECT_FALSE(data->IsGDPRConfirmed());
        EXPECT_EQ(data->NeedShowGDPR(), needShow);
        EXPECT_EQ(device.prefs->GetString("muid"), "m1");
        EXPECT_EQ(device.secrets->Get("mauth_key"), "key-M1");
        EXPECT_EQ(ReadText(device.Path("register_data.json")).find("key-M1"), std::string::npos);
    }
}

TEST(UserRegisterData, ADamagedRegisterFileIsRebuiltFromThePreferences) {
    Device device;
    // The uid 42 exists in the preferences alone, so finding it in the file afterwards means that
    // the file was written anew.
    WriteText(device.Path("register_data.json"), "{not json");
    device.prefs->SetString("uid", "42");
    game::LogCapture log;
    auto data = device.Load();
    EXPECT_EQ(data->Uid(), "42");
    EXPECT_EQ(ReadText(device.Path("register_data.json")), "{\"uid\":\"42\"}\n");
}

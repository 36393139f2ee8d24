#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/PrefsHeadless.h"
#include "foundation/random/Random.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/LocalServiceProvider.h"
#include "game/services/handlers/ProfileHandlers.h"
#include "support/engine/FilesFake.h"
#include "support/engine/TempDir.h"

namespace game::test {
namespace {

engine::FilesDef DataDir(const std::string& path) {
    engine::FilesDef def;
    def.persistentDataPath = path;
    return def;
}

LocalServiceProvider::Stores StoresOf(engine::Files& files, engine::Prefs& prefs) {
    LocalServiceProvider::Stores stores;
    stores.files = &files;
    stores.prefs = &prefs;
    stores.serverLog = [](const std::string&, const std::string&) {};
    return stores;
}

/// The counter "n" of the stored profile; -1 without a usable one.
int StoredCounter(LocalServiceProvider& provider) {
    const auto& user = provider.Data().User;
    if (!user || !user->Settings) return -1;
    auto it = user->Settings->find("n");
    return it == user->Settings->end() ? -1 : it->second.get<int>();
}

// A child counts up one action per frame and reports each finished save on a pipe; it
// is killed at a random moment. The next start must find the last save or the one before.
TEST(LocalStoreKill, RestartAfterAKillLoadsTheLastProfileOrTheOneBefore) {
    ::test::TempDir dir;
    foundation::Random random(20240611);
    {
        // A first profile with a user, written whole.
        ::test::FilesFake files(DataDir(dir.Path()));
        engine::PrefsHeadless prefs;
        LocalServiceProvider provider(StoresOf(files, prefs));
        provider.Data().GetUser().RegisterTime = 1;
        provider.Data().GetSettings()["n"] = 0;
        provider.Commit();
        provider.OnLateUpdate();
    }
    int saved = 0;
    for (int run = 0; run < 200; ++run) {
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            ::test::FilesFake files(DataDir(dir.Path()));
            engine::PrefsHeadless prefs;
            LocalServiceProvider provider(StoresOf(files, prefs));
            for (int n = StoredCounter(provider) + 1;; ++n) {
                provider.RequestAny(std::make_shared<SettingsSetOperation>(std::map<std::string, foundation::fields::Json>{{"n", n}}), true);
                provider.OnLateUpdate();
                if (::write(report[1], &n, sizeof n) != sizeof n) ::_exit(3);
            }
        }
        ::close(report[1]);
        ::usleep(static_cast<useconds_t>(random.Range(0, 3000)));
        ::kill(child, SIGKILL);
        int reported = saved;
        for (int n = 0; ::read(report[0], &n, sizeof n) == sizeof n;) reported = n;
        ::close(report[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "run " << run;

        ::test::FilesFake files(DataDir(dir.Path()));
        engine::PrefsHeadless prefs;
        LocalServiceProvider provider(StoresOf(files, prefs));
        const int loaded = StoredCounter(provider);
        // The save in flight may have reached the main file; nothing older than the one
        // before the last finished save may come back, and never no profile at all.
        ASSERT_GE(loaded, reported - 1) << "run " << run;
        ASSERT_LE(loaded, reported + 1) << "run " << run;
        ASSERT_EQ(provider.Data().User->RegisterTime, 1) << "run " << run;
        saved = loaded;
    }
}

} // namespace
} // namespace game::test

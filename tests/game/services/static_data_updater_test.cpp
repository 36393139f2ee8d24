/*
 * Runs the static data download inside a game joined to a loopback server and checks when the
 * start-up wait ends and what the download leaves in the stored files. Most tests script the
 * "getrawfiles" answer, start a wait or an update, step frames until it settles and then look at
 * the stored "units" version. Two clocks are in play: frames move the game's time on by Dt, while
 * the server answers in real time. So a test that needs an answer early steps frames of no time,
 * and one that needs it late holds it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/static/FileResourcesLoader.h"
#include "game/data/static/StaticData.h"
#include "game/player/IServerDataUpdater.h"
#include "game/services/StaticDataUpdater.h"
#include "support/game/LoopbackGameFixture.h"

namespace game::test {
namespace {

// A newer "units" of one record, in the raw form of the download: the model line, then
// per file "name;version;length" and the content.
const std::string UNITS = R"({"1":{"id":1,"#id":"Crab"}})";
// The length is computed from UNITS, so an edit of the record keeps the header right. The tests
// recognise this download by its version, 7.
const std::string FRESH_UNITS = "9;1700000000\nunits;7;" + std::to_string(UNITS.size()) + "\n" + UNITS;

class StaticDataUpdaterInGame : public ::testing::Test, public LoopbackGameFixture {
public:
    // The set is static and outlives the test. A group left in it would make the next test's
    // update skip its request.
    void TearDown() override { StaticDataUpdater::CheckedGroupsInCurrentSession.clear(); }

    /// Loaded and connected to the loopback server.
    void Online() {
        ASSERT_TRUE(StartServer());
        Make();
        ASSERT_TRUE(FramesUntil([&] { return Loaded() && Connected(); })) << ::testing::PrintToString(Steps());
    }
    /// Steps frames of no time until `done`: the loopback server answers in real time, so
    /// this lets an answer that is in time by the game's clock arrive however quickly the
    /// fake frames would run. False after ten seconds of real time.
    bool FramesOfNoTimeUntil(const std::function<bool()>& done) {
        // Real time, because the game's clock stands still while the frames take no time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine.Step(0);
        }
        return true;
    }
    // Looks the group up anew on each call, so it can be polled as a frame condition.
    std::int64_t StoredUnitsVersion() { return Game::StaticFiles()->GetGroup(Game::Static().Group()).GetFromFiles("units"); }
    /// Steps frames of fake time until `wait` settles; the seconds it took.
    double SecondsUntilSettled(const foundation::Promise<void>& wait, double limit = 20) {
        // Counts whole frames, so the result is a multiple of Dt. A promise that is already
        // settled gives 0, and one that never settles gives about `limit`, which the callers'
        // comparisons then reject.
        int frames = 0;
        while (wait.IsPending() && frames * Dt < limit) {
            Frames(1);
            ++frames;
        }
        return frames * Dt;
    }
};

TEST_F(StaticDataUpdaterInGame, WithoutAConnectionTheStartGoesOnAfterThreeSecondsPlusTheServersWait) {
    ASSERT_TRUE(StartServer());
    // Closed before the game is made, so that it never finds a server to connect to.
    server.ClosePort();
    Make();
    ASSERT_TRUE(FramesUntil([&] { return Loaded(); }));
    ASSERT_TRUE(Logged("Time out for load static data at start"));

    std::vector<float> progress;
    auto wait = Real->WaitForLoadOrContinue([&](float p) { progress.push_back(p); });
    Frames(static_cast<int>(2.9 / Dt));
    ASSERT_TRUE(wait.IsPending());
    // A backend answer arriving meanwhile may lengthen the wait.
    Real->WaitLoadModelTime = 1;
    // Now about 3.9 s in: past the plain three seconds but short of 3 + 1 = 4. The further 0.2 s
    // below make 4.1, so the wait must be over by then. The casts round down to whole frames,
    // which costs less than one frame per step.
    Frames(static_cast<int>(1.0 / Dt));
    EXPECT_TRUE(wait.IsPending());
    Frames(static_cast<int>(0.2 / Dt));
    EXPECT_TRUE(wait.IsResolved());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    const std::size_t reported = progress.size();
    Frames(5);
    EXPECT_EQ(progress.size(), reported) << "no progress after the wait ended";
}

TEST_F(StaticDataUpdaterInGame, FilesInTimeAreStoredBeforeTheStartGoesOn) {
    Online();
    server.ClearReceived();
    // Scripted before the wait begins, so that the request already finds this answer.
    server.Script("api.php", "getrawfiles", ScriptedAnswer::Json(FRESH_UNITS));
    auto wait = Real->WaitForLoadOrContinue({});
    // Also stops when the wait settles without the file, so the checks below fail at once instead
    // of after ten seconds.
    ASSERT_TRUE(FramesOfNoTimeUntil([&] { return StoredUnitsVersion() == 7 || !wait.IsPending(); }));
    // Under three seconds means that the files ended the wait, not its time limit.
    EXPECT_LT(SecondsUntilSettled(wait), 3.0);
    EXPECT_EQ(StoredUnitsVersion(), 7);

    ASSERT_EQ(Count("getrawfiles"), 1u);
    for (const ReceivedRequest& r : server.Received()) {
        if (r.action != "getrawfiles") continue;
        EXPECT_EQ(r.parsed["model_grp"], Game::Static().Group());
        bool listsUnits = false;
        // The order of the files is free: one "units" entry with an integer version is enough.
        for (const auto& file : r.parsed["files"]) listsUnits |= file["name"] == "units" && file["ver"].is_number_integer();
        EXPECT_TRUE(listsUnits) << r.json;
    }
}

TEST_F(StaticDataUpdaterInGame, ALateDownloadIsKeptForTheNextRead) {
    Online();
    // Held until the wait has ended, however slowly the frames run.
    ScriptedAnswer late = ScriptedAnswer::Sleep(10 * 60 * 1000);
    late.body = FRESH_UNITS;
    server.Script("api.php", "getrawfiles", late);
    auto wait = Real->WaitForLoadOrContinue({});
    const double waited = SecondsUntilSettled(wait);
    // The end of the wait is seen only at a frame's end, hence the tolerance of two frames.
    EXPECT_NEAR(waited, 3.0, 2 * Dt);
    EXPECT_NE(StoredUnitsVersion(), 7) << "the wait ended before the answer";
    // Released after the check above, so the answer is certain to come after the wait.
    server.ReleaseSleeping();

    ASSERT_TRUE(FramesUntil([&] { return StoredUnitsVersion() == 7; }));
    EXPECT_TRUE(Logged("[StaticDataUpdater] All files updated"));
    // Read after the files are stored; the single record of UNITS must be what the game now sees.
    auto read = Game::Static().GetStaticData();
    ASSERT_TRUE(FramesUntil([&] { return !read.IsPending(); }));
    ASSERT_TRUE(read.IsResolved());
    EXPECT_EQ(Game::Static().Units().Size(), 1u);
}

TEST_F(StaticDataUpdaterInGame, AFailedOrUnreadableDownloadResolvesFalse) {
    Online();
    // The last answer promises 999 characters but carries the two of "{}", so the text ends before
    // its file does.
    const std::vector<ScriptedAnswer> answers = {
        ScriptedAnswer::Error("no files"), ScriptedAnswer::Of(Fault::Status500), ScriptedAnswer::Of(Fault::NotJson),
        ScriptedAnswer::Json("9;1\nunits;7;999\n{}")};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        server.Script("api.php", "getrawfiles", answers[i]);
        // The updater is a temporary that ends with this statement, so the promise has to settle
        // without it.
        auto update = StaticDataUpdater().Update();
        ASSERT_TRUE(FramesUntil([&] { return !update.IsPending(); }));
        ASSERT_TRUE(update.IsResolved());
        // A failure is told by the value false, not by a rejected promise.
        EXPECT_FALSE(update.Value());
        EXPECT_NE(StoredUnitsVersion(), 7);
    }
}

TEST_F(StaticDataUpdaterInGame, AGroupCheckedInThisSessionIsNotAskedForAndTheWaitEndsAtOnce) {
    Online();
    server.ClearReceived();
    StaticDataUpdater::CheckedGroupsInCurrentSession = {Game::Static().Group()};
    auto update = StaticDataUpdater().Update();
    // No frame has been stepped since the call: the promise comes back already resolved.
    ASSERT_TRUE(update.IsResolved());
    EXPECT_FALSE(update.Value());
    auto wait = Real->WaitForLoadOrContinue({});
    EXPECT_LE(SecondsUntilSettled(wait), Dt);
    EXPECT_EQ(Count("getrawfiles"), 0u);
}

TEST_F(StaticDataUpdaterInGame, AMoveToAnotherGroupAsksForThatGroupsFiles) {
    Online();
    server.ClearReceived();
    BaseApiResponse response;
    response.NeedGroup = 2;
    // An answer that names group 2 is enough to start the download; the test never calls
    // StaticDataUpdater itself.
    Game::ServerDataUpdater().Update(response);
    ASSERT_TRUE(FramesUntil([&] { return Count("getrawfiles") == 1; }));
    for (const ReceivedRequest& r : server.Received()) {
        if (r.action == "getrawfiles") {
            EXPECT_EQ(r.parsed["model_grp"], 2);
        }
    }
}

} // namespace
} // namespace game::test

/*
 * Drives SoundManager with a headless audio engine, a clock moved by hand and a clip loader whose
 * promises wait until the test settles them. A request therefore has two halves, the call and the
 * arrival of its clip, and several tests change the state between them. Results are read from the
 * recorded plays, the list of requested paths and the number of audio sources.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioHeadless.h"
#include "game/data/sound/SoundManager.h"
#include "support/game/LogCapture.h"

namespace game {
namespace {

struct SwitchesFake final : ISoundSwitches {
    bool settings = true;
    bool music = true;
    bool sound = true;
    bool HasSettings() const override { return settings; }
    bool MusicOn() const override { return music; }
    bool SoundOn() const override { return sound; }
};

// Clips of the given lengths; loads settle when the test says so.
struct ClipsFake {
    std::map<std::string, double> lengths;
    // Each entry holds a copy of the promise the manager received, so resolving it here delivers
    // the clip there.
    std::vector<std::pair<std::string, foundation::Promise<SoundManager::Clip>>> pending;
    std::vector<std::string> loads;

    SoundManager::ClipLoader Loader() {
        // The loader keeps a pointer to this object, which must stay alive for as long as the
        // manager may load.
        return [this](const std::string& path) {
            loads.push_back(path);
            foundation::Promise<SoundManager::Clip> p;
            pending.emplace_back(path, p);
            return p;
        };
    }
    void Settle() {
        // The list is emptied before anything is resolved, because a callback may ask for another
        // clip. Such a request waits for the next Settle.
        auto all = std::move(pending);
        pending.clear();
        for (auto& [path, p] : all) {
            auto it = lengths.find(path);
            // A path without a length resolves with an empty clip and is not rejected. That is how
            // these tests present a missing file.
            p.Resolve(it == lengths.end() ? SoundManager::Clip{}
                                          : std::make_shared<const engine::AudioClip>(engine::AudioClip{path, it->second}));
        }
    }
};

struct SoundFixture : ::testing::Test {
    double now = 10.0;
    engine::AudioHeadless audio{[this] { return now; }};
    ClipsFake clips;
    SwitchesFake switches;
    LogCapture logs;
    // Declared last because it is built from the members above. They are also destroyed after it.
    SoundManager sound{audio, clips.Loader(), [this] { return now; }, switches};

    void SetUp() override {
        clips.lengths = {{"sound/sfx/bm_tap0", 0.5}, {"sound/sfx/fx", 1.0},    {"sound/ms_level_music", 60},
                         {"sound/ms_boss", 60},      {"sound/sfx/engine", 2.0}};
        sound.Start();
    }
    std::vector<double> PlayTimes(const std::string& clip) const {
        std::vector<double> out;
        for (const auto& p : audio.Plays)
            if (p.clip == clip) out.push_back(p.time);
        return out;
    }
    void Advance(double seconds) {
        // The clock moves before Update, so the manager works with the new time.
        now += seconds;
        sound.Update();
    }
};

TEST_F(SoundFixture, PlaysTheSameEffectOnceWithinATenthOfASecond) {
    sound.PlayBasicButtonClick();
    clips.Settle();
    // The second click comes 0.05 s after the first start and is dropped. The third comes at 0.1 s
    // and plays, although the clip lasts 0.5 s.
    now += 0.05;
    sound.PlayBasicButtonClick();
    clips.Settle();
    EXPECT_EQ(PlayTimes("sound/sfx/bm_tap0").size(), 1u);
    now += 0.05;
    sound.PlayBasicButtonClick();
    clips.Settle();
    EXPECT_EQ(PlayTimes("sound/sfx/bm_tap0").size(), 2u) << "0.1 s after the start it plays again";
}

TEST_F(SoundFixture, RepeatsAnEffectAtItsLengthLessATenth) {
    sound.PlaySound("fx", 3);
    clips.Settle();
    // Thirty steps carry the clock from 10 to about 13, past the expected starts near 10.0, 10.9
    // and 11.8.
    for (int i = 0; i < 30; ++i) Advance(0.1);
    auto times = PlayTimes("sound/sfx/fx");
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.9, 1e-6);
    EXPECT_NEAR(times[2] - times[1], 0.9, 1e-6);
    // The clock is set back by hand to 1.85 s after the first start, where a new request is
    // refused. At 1.95 s it is accepted and asks for the clip.
    now = 10.0 + 1.85;
    sound.PlaySound("fx");
    EXPECT_EQ(clips.pending.size(), 0u) << "counts as playing for 1.9 s";
    now = 10.0 + 1.95;
    sound.PlaySound("fx");
    EXPECT_EQ(clips.pending.size(), 1u);
}

TEST_F(SoundFixture, LoadsAndPlaysNothingWhileSoundIsOff) {
    switches.sound = false;
    sound.PlayBasicButtonClick();
    sound.PlayLoopSound("engine");
    // With sound off the clips are not even requested, so the list of loads stays empty.
    EXPECT_TRUE(clips.loads.empty());
    switches.settings = false;
    switches.sound = true;
    EXPECT_TRUE(sound.IsSoundOff()) << "no player settings count as off";
}

TEST_F(SoundFixture, NeverStartsALoopStoppedWhileItLoads) {
    sound.PlayLoopSound("engine");
    // The stop arrives while the clip is still loading. The late clip must not start a loop that
    // nobody would stop.
    sound.StopLoopSound("engine");
    clips.Settle();
    EXPECT_TRUE(audio.Plays.empty());
    // Two sources is the count without any loop, so the stopped loop has left none behind.
    EXPECT_EQ(audio.SourceCount(), 2u);

    sound.PlayLoopSound("engine");
    clips.Settle();
    ASSERT_EQ(audio.Plays.size(), 1u);
    EXPECT_TRUE(audio.Plays[0].loop);
    sound.ChangeSound(false);
    EXPECT_EQ(audio.SourceCount(), 2u) << "switching sound off removes the loop sources";
}

TEST_F(SoundFixture, DropsTheClipOfASupersededMusicChange) {
    sound.PlayMusic("ms_boss");
    sound.PlayMusic();
    ASSERT_EQ(clips.pending.size(), 2u);
    // The newer change settles first, the older one late.
    auto older = clips.pending[0];
    clips.pending.erase(clips.pending.begin());
    clips.Settle();
    older.second.Resolve(std::make_shared<const engine::AudioClip>(engine::AudioClip{"sound/ms_boss", 60}));
    // The single play belongs to the newer request. The boss clip arrives last and must not
    // replace it.
    ASSERT_EQ(audio.Plays.size(), 1u);
    EXPECT_EQ(audio.Plays[0].clip, "sound/ms_level_music");
    EXPECT_EQ(audio.Get(sound.MusicSource())->clip->name, "sound/ms_level_music");
    EXPECT_FLOAT_EQ(audio.Get(sound.MusicSource())->volume, 0.75f);
}

TEST_F(SoundFixture, StartsTheSameMusicAgainOnlyAfterAnInstantStop) {
    sound.PlayMusic();
    clips.Settle();
    sound.PlayMusic();
    // Asking for the music that already plays does not load it again. After the instant stop the
    // same call loads it anew.
    EXPECT_TRUE(clips.pending.empty());
    sound.StopMusic(true);
    EXPECT_FALSE(audio.Get(sound.MusicSource())->playing);
    sound.PlayMusic();
    EXPECT_EQ(clips.pending.size(), 1u);
}

TEST_F(SoundFixture, WarnsAboutAMissingClipAndStaysSilent) {
    sound.BossAttack(2);
    // boss_2 has no length in the fixture, so its load ends with an empty clip.
    clips.Settle();
    EXPECT_TRUE(audio.Plays.empty());
    EXPECT_TRUE(logs.Contains("Can't load sound/sfx/boss_2\nCheck: 1) File exist? 2) Addressable selected?"));
}

TEST_F(SoundFixture, TheBossAttackDrawsEachOfItsFourSounds) {
    std::set<std::string> asked;
    // If the four sounds are equally likely, the chance that 200 draws miss one of them is
    // negligible.
    for (int i = 0; i < 200; ++i) {
        clips.loads.clear();
        sound.BossAttack();
        // The clock stands still here, yet each call makes a new request: the boss clips arrive
        // empty, so none counts as playing.
        ASSERT_EQ(clips.loads.size(), 1u);
        asked.insert(clips.loads.front());
        clips.Settle();
    }
    EXPECT_EQ(asked, (std::set<std::string>{"sound/sfx/boss_0", "sound/sfx/boss_1", "sound/sfx/boss_2",
                                            "sound/sfx/boss_3"}));
}

} // namespace
} // namespace game

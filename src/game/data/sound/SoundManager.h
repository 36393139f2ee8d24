#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "foundation/promise/Promise.h"
#include "foundation/random/Random.h"

namespace game {

/// The player's music and sound switches; without player settings both count as off.
class ISoundSwitches {
public:
    virtual ~ISoundSwitches() = default;
    virtual bool HasSettings() const = 0;
    virtual bool MusicOn() const = 0;
    virtual bool SoundOn() const = 0;
};

/// Background music and sound effects by name, loaded on demand from "sound/" and
/// "sound/sfx/". Main thread only; `Update` runs every frame.
class SoundManager {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;
    /// Loads and caches a clip; resolves with nothing when there is none.
    using ClipLoader = std::function<foundation::Promise<Clip>(const std::string& path)>;

    static constexpr const char* DefaultMusic = "ms_level_music";
    static constexpr float MinVolume = 0.f;
    static constexpr float MaxVolume = 1.f;
    static constexpr double LoopSoundLengthOffset = 0.1;
    static constexpr double MinDelayBetweenSameSounds = 0.1;

    /// `frameTime`: the engine's frame clock in seconds.
    SoundManager(engine::Audio& audio, ClipLoader loader, std::function<double()> frameTime, ISoundSwitches& switches);
    ~SoundManager();

    /// Creates the music and effects sources.
    void Start();
    /// Plays the repeats that are due.
    void Update();
    void Init() {}

    void PlayMusic(const std::string& soundClass = {});
    void StopMusic(bool doItInstantly);
    void PlaySound(const std::string& soundClass, int repeats = 1, float volumeScale = 1.f,
                   bool playOnlyIfNotPlaying = true);
    void PlayLoopSound(const std::string& soundClass);
    void StopLoopSound(const std::string& soundClass);
    void StopAllLoopedSounds();
    void StopAllPlayingSounds();
    void ChangeMusic(bool isMusic);
    void ChangeSound(bool isSound);
    void OnActivate();
    void OnDeactivate();
    bool IsMusicOff() const { return !_switches.HasSettings() || !_switches.MusicOn(); }
    bool IsSoundOff() const { return !_switches.HasSettings() || !_switches.SoundOn(); }

    void PlayBasicButtonClick() { PlaySound("bm_tap0"); }
    void PlayPurchase() { PlaySound("mc_purchase"); }
    void OnCollectInMain() { PlaySound("coc_unit_upgrade"); }
    void WinOpen() { PlaySound("coc_window_open"); }
    void WinClose() { PlaySound("coc_window_close"); }
    void ConsumeUnit() { PlaySound("bm_object_drop"); }
    void RepairStart() { PlaySound("construction_process_loop"); }
    void RewardWindowOpened() { PlaySound("prilet_xp3"); }
    /// One of the four boss-attack sounds, "boss_0" to "boss_3", at random.
    void BossAttack() { BossAttack(_random.Range(0, BOSS_ATTACK_VARIANTS)); }
    void BossAttack(int variant) { PlaySound("boss_" + std::to_string(variant)); }
    static constexpr int BOSS_ATTACK_VARIANTS = 4;
    void BossDie() { PlaySound("mmooough"); }

    const std::string& CurrentMusic() const { return _currentMusic; }
    engine::Audio::SourceId MusicSource() const { return _musicSource; }
    engine::Audio::SourceId EffectsSource() const { return _effectsSource; }

private:
    struct Repeat {
        double at;
        Clip clip;
        int left;
        double interval;
    };

    void Load(const std::string& path, std::function<void(const Clip&)> onClip);
    bool IsPlaying(const std::string& soundClass) const;
    void PlayClip(const std::string& soundClass, const Clip& clip, int repeats, float volumeScale);

    engine::Audio& _audio;
    ClipLoader _loader;
    std::function<double()> _now;
    ISoundSwitches& _switches;
    float _limitedMusicVolume = 0.75f;
    engine::Audio::SourceId _musicSource = 0;
    engine::Audio::SourceId _effectsSource = 0;
    std::string _currentMusic;
    // Bumped by every music change and instant stop: a late clip of an older change is dropped.
    int _musicGeneration = 0;
    std::set<std::string> _loadingLoops;
    std::map<std::string, double> _playingUntil;
    std::map<std::string, engine::Audio::SourceId> _loopSources;
    std::vector<Repeat> _repeats;
    foundation::Random _random{std::random_device{}()};
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace game

/*
 * Plays one music track, one-shot effects and named loops on top of an audio engine. Clips arrive
 * through promises, so a request only notes what is wanted, and the callback checks whether that
 * still holds before it touches a source. Music and one-shots use the two sources made by Start,
 * while each loop owns a source of its own. Repeats of an effect wait in a queue that Update works
 * off by the frame clock, and the player's switches are asked again at each stage.
 */
#include "game/data/sound/SoundManager.h"

#include "foundation/log/LogSink.h"

namespace game {

// The audio engine and the switches are kept as references and must outlive the manager, whose
// destructor still uses the engine.
SoundManager::SoundManager(engine::Audio& audio, ClipLoader loader, std::function<double()> frameTime,
                           ISoundSwitches& switches)
    : _audio(audio), _loader(std::move(loader)), _now(std::move(frameTime)), _switches(switches) {}

SoundManager::~SoundManager() {
    StopAllLoopedSounds();
    if (_musicSource) _audio.DestroySource(_musicSource);
    if (_effectsSource) _audio.DestroySource(_effectsSource);
}

void SoundManager::Start() {
    // Id 0 means no source yet, so a second Start keeps the existing ones. Music begins silent and
    // gets its volume when a clip arrives.
    if (!_musicSource) _musicSource = _audio.CreateSource(0.f, true);
    if (!_effectsSource) _effectsSource = _audio.CreateSource(1.f, false);
}

void SoundManager::Load(const std::string& path, std::function<void(const Clip&)> onClip) {
    // The callbacks hold a raw this pointer. The weak pointer expires with the manager, so a clip
    // that arrives later is dropped before onClip can run.
    std::weak_ptr<int> alive = _alive;
    _loader(path)
        .Then([alive, path, onClip = std::move(onClip)](const Clip& clip) {
            if (alive.expired()) return;
            if (!clip) {
                foundation::LogSink::Warning("Can't load " + path + "\nCheck: 1) File exist? 2) Addressable selected?");
                return;
            }
            onClip(clip);
        })
        .Catch([](std::exception_ptr e) {
            // Rethrowing is the way to reach the text inside an exception_ptr. Errors thrown by
            // onClip also land here, so callers of Load get no failure signal.
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                foundation::LogSink::Warning(ex.what());
            } catch (...) {
                foundation::LogSink::Warning("unknown error");
            }
        });
}

void SoundManager::PlayMusic(const std::string& soundClass) {
    foundation::LogSink::Info(std::string("Play music. Enabled = ") + (IsMusicOff() ? "False" : "True"));
    if (IsMusicOff()) return;
    std::string name = soundClass.empty() ? DefaultMusic : soundClass;
    if (name == _currentMusic) return;
    // Set before the clip arrives, so asking for the same track again during loading does not
    // start a second load.
    _currentMusic = name;
    foundation::LogSink::Info("Play music sound/" + name);
    // If track A takes number 1 and track B number 2, a late clip of A compares 1 with 2 and
    // leaves the source alone.
    int generation = ++_musicGeneration;
    auto source = _musicSource;
    _audio.SetVolume(source, 0.f);
    float volume = _limitedMusicVolume;
    Load("sound/" + name, [this, generation, source, volume](const Clip& clip) {
        // A newer change or an instant stop came first: this one must not touch the source.
        if (generation != _musicGeneration) return;
        _audio.SetClip(source, clip);
        _audio.Play(source);
        _audio.SetVolume(source, volume);
    });
}

void SoundManager::StopMusic(bool doItInstantly) {
    foundation::LogSink::Info("StopMusic " + std::to_string(_musicSource));
    if (!_musicSource) return;
    _audio.SetVolume(_musicSource, 0.f);
    (void)doItInstantly;  // fades take no time, so both forms end the same way
    _audio.Stop(_musicSource);
    // Makes a clip still loading outdated, so music cannot start after the stop. Clearing the name
    // below lets the same track be requested again.
    ++_musicGeneration;
    _currentMusic.clear();
}

bool SoundManager::IsPlaying(const std::string& soundClass) const {
    auto it = _playingUntil.find(soundClass);
    return it != _playingUntil.end() && it->second > _now();
}

void SoundManager::PlaySound(const std::string& soundClass, int repeats, float volumeScale, bool) {
    if (IsSoundOff() || repeats <= 0 || soundClass.empty()) return;
    if (IsPlaying(soundClass)) return;
    Load("sound/sfx/" + soundClass, [this, soundClass, repeats, volumeScale](const Clip& clip) {
        // Two requests made while the clip loads both pass the first check; the second to arrive
        // is stopped here.
        if (IsPlaying(soundClass)) return;
        PlayClip(soundClass, clip, repeats, volumeScale);
    });
}

void SoundManager::PlayClip(const std::string& soundClass, const Clip& clip, int repeats, float volumeScale) {
    double interval = clip->length - LoopSoundLengthOffset;
    double now = _now();
    // The blocked time ends 0.1 s after the start of the last repeat. A clip of 1.1 s played 3
    // times has an interval of 1.0, starts at 0, 1 and 2 s, and blocks new requests for 2.1 s; a
    // single play blocks for 0.1 s.
    _playingUntil[soundClass] = now + MinDelayBetweenSameSounds + interval * (repeats - 1);
    if (IsSoundOff()) return;
    if (repeats == 1) {
        _audio.PlayOneShot(_effectsSource, clip, volumeScale);
        return;
    }
    _audio.PlayOneShot(_effectsSource, clip, 1.f);
    _repeats.push_back(Repeat{now + interval, clip, repeats - 1, interval});
}

void SoundManager::Update() {
    double now = _now();
    for (std::size_t i = 0; i < _repeats.size();) {
        auto& r = _repeats[i];
        // A loop, because a long frame can make several repeats due at once. The small tolerance
        // absorbs rounding in the sums of intervals.
        while (r.left > 0 && r.at <= now + 1e-9) {
            // Repeats that fall due while sound is off are used up silently, not postponed.
            if (!IsSoundOff()) _audio.PlayOneShot(_effectsSource, r.clip, 1.f);
            --r.left;
            // Counted from the planned time and not from now, so late frames do not shift the
            // rhythm.
            r.at += r.interval;
        }
        if (r.left == 0) {
            // The next entry moves into this index, so i stays as it is.
            _repeats.erase(_repeats.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

void SoundManager::PlayLoopSound(const std::string& soundClass) {
    if (IsSoundOff() || soundClass.empty() || _loadingLoops.count(soundClass)) return;
    foundation::LogSink::Info("Play loop sound sound/sfx/" + soundClass);
    _loadingLoops.insert(soundClass);
    Load("sound/sfx/" + soundClass, [this, soundClass](const Clip& clip) {
        // StopLoopSound removes the name while the clip loads, and its absence here keeps a
        // cancelled loop from starting.
        if (IsSoundOff() || !clip || !_loadingLoops.count(soundClass)) return;
        _loadingLoops.erase(soundClass);
        // A loop of this name that already plays is replaced, so there is one source per name.
        if (auto it = _loopSources.find(soundClass); it != _loopSources.end()) {
            _audio.Stop(it->second);
            _audio.DestroySource(it->second);
            _loopSources.erase(it);
        }
        auto source = _audio.CreateSource(1.f, true);
        _audio.SetClip(source, clip);
        _audio.Play(source);
        _loopSources[soundClass] = source;
    });
}

void SoundManager::StopLoopSound(const std::string& soundClass) {
    // Comes before the lookup because a loop still loading has no source yet and would otherwise
    // escape the stop.
    if (!soundClass.empty()) _loadingLoops.erase(soundClass);
    auto it = _loopSources.find(soundClass);
    if (it == _loopSources.end()) {
        foundation::LogSink::Info("Has not looped sound to stop: " + soundClass);
        return;
    }
    _audio.Stop(it->second);
    _audio.DestroySource(it->second);
    _loopSources.erase(it);
    foundation::LogSink::Info("Stop loop sound: " + soundClass);
}

void SoundManager::StopAllLoopedSounds() {
    for (auto& [name, source] : _loopSources) {
        _audio.Stop(source);
        _audio.DestroySource(source);
    }
    _loopSources.clear();
    foundation::LogSink::Info("All looped sounds stopped.");
}

void SoundManager::StopAllPlayingSounds() {
    if (_effectsSource) _audio.Stop(_effectsSource);
    // Without this, Update would go on playing the queued repeats after the source was stopped.
    _repeats.clear();
}

void SoundManager::ChangeMusic(bool isMusic) {
    if (isMusic) {
        PlayMusic(DefaultMusic);
    } else {
        StopMusic(true);
    }
}

void SoundManager::ChangeSound(bool isSound) {
    // Switching sound on starts nothing by itself; effects play at their next request.
    if (isSound) return;
    StopAllLoopedSounds();
    StopAllPlayingSounds();
}

void SoundManager::OnActivate() {
    // Without settings the current state is left alone.
    if (!_switches.HasSettings()) return;
    ChangeMusic(_switches.MusicOn());
    ChangeSound(_switches.SoundOn());
}

void SoundManager::OnDeactivate() {
    // Stops everything whatever the switches say. StopMusic forgets the track name, so OnActivate
    // can start the default track afresh.
    ChangeMusic(false);
    ChangeSound(false);
}

} // namespace game

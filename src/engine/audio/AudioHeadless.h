/*
 * Keeps audio sources in a map and logs each started sound in Plays, so code written against Audio
 * runs without a sound device. CreateSource hands out the id that the other calls look up; an
 * unknown id is ignored. Volume, loop flag and time are copied into the log when a sound starts,
 * so later changes to the source leave old records as they were.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

/// Plays nothing and records what would play, with the time from `now` (seconds).
class AudioHeadless : public Audio {
public:
    struct Played {
        std::string clip;
        float volume = 0.f;
        bool loop = false;
        double time = 0.0;
    };
    struct Source {
        float volume = 0.f;
        bool loop = false;
        // Set by Play and cleared by Stop; the end of a clip does not clear it, and PlayOneShot
        // leaves it alone.
        bool playing = false;
        std::shared_ptr<const AudioClip> clip;
    };

    explicit AudioHeadless(std::function<double()> now = {}) : _now(std::move(now)) {}

    SourceId CreateSource(float volume, bool loop) override {
        // Ids are not reused after DestroySource, so an old id cannot reach a newer source.
        _sources[++_nextId] = Source{volume, loop, false, nullptr};
        return _nextId;
    }
    void DestroySource(SourceId source) override { _sources.erase(source); }
    void SetClip(SourceId source, std::shared_ptr<const AudioClip> clip) override {
        if (auto s = Find(source)) s->clip = std::move(clip);
    }
    void SetVolume(SourceId source, float volume) override {
        if (auto s = Find(source)) s->volume = volume;
    }
    void Play(SourceId source) override {
        auto s = Find(source);
        // Without a clip nothing is logged and the source does not count as playing.
        if (!s || !s->clip) return;
        s->playing = true;
        Plays.push_back({s->clip->name, s->volume, s->loop, Now()});
    }
    void Stop(SourceId source) override {
        if (auto s = Find(source)) s->playing = false;
    }
    void PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) override {
        auto s = Find(source);
        if (!s || !clip) return;
        // A source at 0.5 with a scale of 0.5 is logged at 0.25, and never as looped.
        Plays.push_back({clip->name, s->volume * volumeScale, false, Now()});
    }

    // The pointer stays valid while other sources come and go, until this one is destroyed.
    const Source* Get(SourceId source) const {
        auto it = _sources.find(source);
        return it == _sources.end() ? nullptr : &it->second;
    }
    std::size_t SourceCount() const { return _sources.size(); }

    std::vector<Played> Plays;

private:
    Source* Find(SourceId id) {
        auto it = _sources.find(id);
        return it == _sources.end() ? nullptr : &it->second;
    }
    // Without a clock every record gets time 0.
    double Now() const { return _now ? _now() : 0.0; }

    std::function<double()> _now;
    std::map<SourceId, Source> _sources;
    SourceId _nextId = 0;
};

} // namespace engine

#pragma once

#include <memory>
#include <string>

namespace engine {

/// A loaded sound; its length in seconds.
struct AudioClip {
    std::string name;
    double length = 0.0;
};

/// Audio sources of the game: music, effects, looped effects. Main thread only.
class Audio {
public:
    using SourceId = int;

    virtual ~Audio() = default;
    /// A 2D source with that volume (0..1) and loop flag; ids from 1.
    virtual SourceId CreateSource(float volume, bool loop) = 0;
    virtual void DestroySource(SourceId source) = 0;
    virtual void SetClip(SourceId source, std::shared_ptr<const AudioClip> clip) = 0;
    virtual void SetVolume(SourceId source, float volume) = 0;
    virtual void Play(SourceId source) = 0;
    virtual void Stop(SourceId source) = 0;
    /// Plays `clip` once over whatever the source plays, at volume × volumeScale.
    virtual void PlayOneShot(SourceId source, std::shared_ptr<const AudioClip> clip, float volumeScale) = 0;
};

} // namespace engine

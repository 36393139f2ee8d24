#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where the frames' time goes, by section: the engine's own steps, each frame hook by its
/// name, each component's updates by its type name and the physics step's stages. Nothing
/// is timed unless an engine is given one (`Engine::SetFrameProfile`); the sections add up
/// over the frames until `Clear`. Main thread only.
class FrameProfile {
public:
    using Clock = std::chrono::steady_clock;
    struct Section {
        std::string name;
        double seconds = 0;
        std::uint64_t calls = 0;
    };

    void Add(std::string_view name, Clock::duration elapsed);
    /// In the order first met.
    const std::vector<Section>& Sections() const { return _sections; }
    /// 0 for a section never met.
    double Seconds(std::string_view name) const;
    void Clear() { _sections.clear(); }

private:
    std::vector<Section> _sections;
};

/// Times its own lifetime into a profile; does nothing without one.
class ProfileScope {
public:
    ProfileScope(FrameProfile* profile, std::string_view name) : _profile(profile), _name(name) {
        if (_profile) _start = FrameProfile::Clock::now();
    }
    ~ProfileScope() {
        if (_profile) _profile->Add(_name, FrameProfile::Clock::now() - _start);
    }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    FrameProfile* _profile;
    std::string_view _name;
    FrameProfile::Clock::time_point _start{};
};

} // namespace engine

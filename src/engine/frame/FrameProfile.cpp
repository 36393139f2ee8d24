/*
 * Sums time and calls per name in a list searched from the front, so the first call for a name
 * fixes its place and later ones raise its totals.
 */
#include "engine/frame/FrameProfile.h"

namespace engine {

void FrameProfile::Add(std::string_view name, Clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    for (Section& s : _sections) {
        if (s.name == name) {
            s.seconds += seconds;
            ++s.calls;
            return;
        }
    }
    _sections.push_back(Section{std::string(name), seconds, 1});
}

double FrameProfile::Seconds(std::string_view name) const {
    for (const Section& s : _sections)
        if (s.name == name) return s.seconds;
    return 0;
}

} // namespace engine

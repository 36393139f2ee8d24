#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/data/static/JsonText.h"

namespace game {

/// One group of the registration table: its number and its weight in the draw.
struct GroupProbability {
    std::int32_t Id = 0;
    std::int32_t Probability = 0;  // "ver"
};

/// The registration table "reg_groups": a JSON object of any key → {"id", "ver"}, which
/// places a new device in a data group by weight.
class GroupsProbability {
public:
    static constexpr const char* NAME = "reg_groups";

    GroupsProbability() = default;
    explicit GroupsProbability(std::vector<GroupProbability> groups) : _groups(std::move(groups)) {}

    /// Throws on a shape other than an object of records.
    static GroupsProbability FromJson(const Json& json);

    const std::vector<GroupProbability>& Groups() const { return _groups; }

    /// Draws a group; `random01` gives a uniform number from 0 to 1, both included.
    /// An empty table gives group 1.
    std::int32_t GetRandomGroup(const std::function<double()>& random01) const;

private:
    std::vector<GroupProbability> _groups;
};

} // namespace game

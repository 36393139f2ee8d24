/*
 * Reads the group table from JSON and draws one group id, with each group's chance proportional to
 * its weight.
 */
#include "game/data/static/GroupsProbability.h"

#include <stdexcept>

namespace game {

GroupsProbability GroupsProbability::FromJson(const Json& json) {
    if (!json.is_object()) throw std::runtime_error("reg_groups must be a JSON object");
    std::vector<GroupProbability> groups;
    for (const auto& [key, record] : json.items()) {
        if (!record.is_object()) throw std::runtime_error("reg_groups: record '" + key + "' is not an object");
        GroupProbability g;
        // A missing "id" or "ver" leaves 0.
        if (auto it = record.find("id"); it != record.end()) g.Id = it->get<std::int32_t>();
        if (auto it = record.find("ver"); it != record.end()) g.Probability = it->get<std::int32_t>();
        groups.push_back(g);
    }
    return GroupsProbability(std::move(groups));
}

std::int32_t GroupsProbability::GetRandomGroup(const std::function<double()>& random01) const {
    if (_groups.empty()) return 1;
    double total = 0;
    for (const auto& g : _groups) total += g.Probability;
    const double r = random01() * total;
    double sum = 0;
    for (const auto& g : _groups) {
        sum += g.Probability;
        // Strictly greater, so a zero weight is not picked here. Weights 1 and 3 with a draw of
        // 0.25 give r = 1, which selects the second group.
        if (sum > r) return g.Id;
    }
    // Reached when the draw is exactly 1, as the sum then only equals `r`.
    return _groups.back().Id;
}

} // namespace game

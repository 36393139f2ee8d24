/*
 * Keeps the latest known map of shown offer windows and answers time questions from it.
 */
#include "game/player/UserWindows.h"

#include <algorithm>

#include "game/core/time/GameTime.h"

namespace game {

void UserWindows::Update(const Data* data) {
    if (data) _data = *data;
}

std::int64_t UserWindows::GetTimeWindowOppened(const std::string& type, std::int32_t id) const {
    if (!_data) return 0;
    auto it = _data->find(type);
    if (it == _data->end() || it->second.first != id) return 0;
    return it->second.second;
}

std::int64_t UserWindows::GetTimeSinceLastOpen(const std::string& type, std::int32_t id) const {
    // No matching entry counts as time 0, so the whole clock value comes back.
    return std::max<std::int64_t>(0, GameTime::Now() - GetTimeWindowOppened(type, id));
}

} // namespace game

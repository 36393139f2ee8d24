#pragma once

#include "game/net/records/DailyServerQuests.h"
#include "game/player/ProfileSection.h"

namespace game {

/// The daily quests ("daily_quests").
class UserDailyQuests {
public:
    explicit UserDailyQuests(ProfileSection<DailyServerQuests> data) : _section(std::move(data)), Data(_section.Get()) {}

private:
    ProfileSection<DailyServerQuests> _section;

public:
    DailyServerQuests& Data;
};

} // namespace game

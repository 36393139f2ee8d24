#pragma once

#include "game/net/records/ServerUnitQuests.h"
#include "game/player/ProfileSection.h"

namespace game {

/// The unit quests ("unit_quests").
class UserUnitQuests {
public:
    explicit UserUnitQuests(ProfileSection<ServerUnitQuests> data) : _section(std::move(data)), Data(_section.Get()) {}

private:
    ProfileSection<ServerUnitQuests> _section;

public:
    ServerUnitQuests& Data;
};

} // namespace game

#pragma once

#include "game/net/records/ServerQuests.h"
#include "game/player/ProfileSection.h"

namespace game {

/// The main and ship quests ("quests").
class UserQuests {
public:
    explicit UserQuests(ProfileSection<ServerQuests> data) : _section(std::move(data)), Data(_section.Get()) {}
    /// Leaves the upgrade event.
    void Dispose() { _disposed = true; }
    bool IsDisposed() const { return _disposed; }

private:
    ProfileSection<ServerQuests> _section;

public:
    ServerQuests& Data;

private:
    bool _disposed = false;
};

} // namespace game

#pragma once

namespace game {

class BaseApiResponse;

/// The one place where a server or local answer is applied to the player model
/// (`ServerDataUpdater`, reached as `Game.ServerDataUpdater`; kept across reloads).
class IServerDataUpdater {
public:
    virtual ~IServerDataUpdater() = default;
    virtual void Update(const BaseApiResponse& response) = 0;
};

/// No player model to apply to yet: only the checks of the central object run (a newer
/// required application version, another running copy's session key, the debug-console
/// switch), a required data group is stored, and the per-user server block goes to the
/// server data holder.
class ServerDataUpdaterHeadless : public IServerDataUpdater {
public:
    void Update(const BaseApiResponse& response) override;
};

} // namespace game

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

/// Applies nothing: there is no player model to apply to yet.
class ServerDataUpdaterHeadless : public IServerDataUpdater {
public:
    void Update(const BaseApiResponse&) override {}
};

} // namespace game

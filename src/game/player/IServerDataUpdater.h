#pragma once

#include <string>

#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"

namespace game {

class BaseApiResponse;
class Game;
class ServerUser;

/// The central object's checks on every answer: false, after raising the version or the
/// session-key error, when the answer must not be applied.
bool CheckVersionAndSessionKey(const BaseApiResponse& response, const Game& game);

/// One applied player record: `Record` is null when the answer carried none; it lives
/// only while the event is delivered. `ByServer` is false for records of local answers.
struct UpdatedUserEvent {
    std::string Uid;
    const ServerUser* Record = nullptr;
    bool ByServer = true;
};

/// The one place where a server or local answer is applied to the player model
/// (`ServerDataUpdater`, reached as `Game.ServerDataUpdater`; kept across reloads).
class IServerDataUpdater {
public:
    virtual ~IServerDataUpdater() = default;
    virtual void Update(const BaseApiResponse& response) = 0;
    /// Raised once per applied player record; the player models listen to it.
    virtual foundation::Observable<UpdatedUserEvent> UpdatedUser() const = 0;
};

/// No player model to apply to yet: only the checks of the central object run (a newer
/// required application version, another running copy's session key, the debug-console
/// switch), a required data group is stored, and the per-user server block goes to the
/// server data holder.
class ServerDataUpdaterHeadless : public IServerDataUpdater {
public:
    void Update(const BaseApiResponse& response) override;
    /// Applies no player records yet: never raised here.
    foundation::Observable<UpdatedUserEvent> UpdatedUser() const override { return _updatedUser.AsObservable(); }

protected:
    foundation::Subject<UpdatedUserEvent> _updatedUser;
};

} // namespace game

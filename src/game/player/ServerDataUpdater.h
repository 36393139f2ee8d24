#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "game/player/IServerDataUpdater.h"

namespace game {

/// Applies every answer, from the server, the push channel or a local handler, to the
/// player state: guards the session, switches the data group, raises `UpdatedUser` and
/// routes the server block, adverts, profiles, messages, commands and credited payments.
/// One per central object, kept across reloads. Main thread only.
class ServerDataUpdater : public IServerDataUpdater {
public:
    ServerDataUpdater();

    void Update(const BaseApiResponse& response) override;
    foundation::Observable<UpdatedUserEvent> UpdatedUser() const override { return _updatedUser.AsObservable(); }

    /// Releases a held payment lock and holds a new one.
    void LockPaymentPromise();
    /// Releases the held payment lock, if any.
    void UnlockPaymentPromise();
    /// Holds a new payment lock that is released when `promise` settles, either way.
    void LockPaymentByPromise(foundation::Promise<void> promise);
    /// The held payment lock, or a resolved promise.
    foundation::Promise<void> WaitToUnlockPayment() const;
    /// Resolved once the last credited payment was shown (every window closed).
    foundation::Promise<void> PaymentPromise() const { return _paymentPromise; }
    /// Asks the server to reset the moves and applies its answer.
    void ResetMoves();

    /// The arguments of a server command: words after the command, quoted pieces whole.
    static std::vector<std::string> CommandArguments(const std::vector<std::string>& words);

private:
    void ApplyUsers(const BaseApiResponse& response, const std::string& currentUid);
    void ApplyMessage(const BaseApiResponse& response);
    void ApplyPayment(const BaseApiResponse& response);

    foundation::Subject<UpdatedUserEvent> _updatedUser;
    std::optional<foundation::Promise<void>> _lockPaymentPromise;
    foundation::Promise<void> _paymentPromise;
};

} // namespace game

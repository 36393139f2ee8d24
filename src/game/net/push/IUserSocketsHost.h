#pragma once

#include <cstdint>

namespace game {

class BaseApiResponse;

/// What the push channel needs of the rest of the game: the server data updater, the
/// network mode, the server logs, the reloader and the game clock.
class IUserSocketsHost {
public:
    virtual ~IUserSocketsHost() = default;
    /// A pushed record, applied like an HTTP answer.
    virtual void UpdateServerData(const BaseApiResponse& response) = 0;
    virtual void OnHaveInternet() = 0;
    virtual void OnNoInternet() = 0;
    virtual void LogSocketConnect() = 0;
    /// -1 for a reason without a type.
    virtual void LogSocketDisconnect(int type) = 0;
    /// Asks the reloader to fetch the server user info.
    virtual void GetServerUserInfo() = 0;
    /// Game-clock Unix seconds.
    virtual std::int64_t Now() const = 0;
};

} // namespace game

#include "game/core/GameReloader.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/log/LogSink.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/IServiceProvider.h"

// Apart from GameReloader.cpp: the operation's records and the event bus there both
// declare a game::Event, so one translation unit cannot see both.

using foundation::LogSink;

namespace game {

void GameReloader::SendServerUserInfo(std::uint64_t refresh) {
    // One request at a time: a mode flapping back to online while it is out sends no other.
    if (_userInfoRequestOut) return;
    IServiceProvider* provider = _host->ServiceProvider();
    if (!provider) {
        LogSink::Warning(fmt::format("{0} User info refresh failed: no service provider", TAG));
        EndRefresh();
        return;
    }
    _userInfoRequestOut = true;
    foundation::Promise<std::shared_ptr<BaseApiResponse>> answer;
    try {
        answer = provider->RequestPromise(std::make_shared<ServerUserInfoOperation>(true), false);
    } catch (const std::exception& e) {
        // A provider that refuses outright ends the refresh as a failed answer would.
        LogSink::Warning(fmt::format("{0} User info refresh failed: {1}", TAG, e.what()));
        EndRefresh();
        return;
    }
    answer.Then(
            [this, life = Lifetime(), refresh](const std::shared_ptr<BaseApiResponse>& response) {
                if (!life.IsAlive() || refresh != _refresh) return;
                try {
                    if (response) _host->UpdateServerData(*response);
                } catch (...) {
                    EndRefresh();
                    throw;
                }
                EndRefresh();
            },
            [this, life = Lifetime(), refresh](std::exception_ptr error) {
                if (!life.IsAlive() || refresh != _refresh) return;
                LogSink::Warning(
                    fmt::format("{0} User info refresh failed: {1}", TAG, foundation::DescribeException(error)));
                EndRefresh();
            });
}

} // namespace game

#pragma once

#include <chrono>
#include <functional>

#include "foundation/http/IHttpClient.h"

namespace game::test {

/// Pumps the client until `done` holds or `limit` of wall time passed; true when done.
/// Each round waits for network activity at most 10 ms, so nothing sleeps.
inline bool PollUntil(foundation::IHttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        client.Poll(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace game::test

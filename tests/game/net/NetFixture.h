#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/http/HttpClientCurl.h"
#include "game/net/GameNetwork.h"
#include "game/net/QueryManager.h"
#include "server/GameTestServer.h"
#include "support/NetFakes.h"

namespace game::test {

/// A request manager talking to a loopback game server, with recording doubles of the
/// game's locks, overlay and windows.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));
    /// Pumps until nothing runs and nothing is queued.
    bool Drain();

    template <class T>
    static bool Settled(const foundation::Promise<T>& p) {
        return !p.IsPending();
    }

    static std::string Message(const std::exception_ptr& error);

    NetEnvironmentFake environment;
    GameTestServer server;
    std::unique_ptr<foundation::HttpClientCurl> http = std::make_unique<foundation::HttpClientCurl>();
    GameNetwork network;
    QueryManagerHostFake host;
    std::unique_ptr<QueryManager> manager;
};

} // namespace game::test

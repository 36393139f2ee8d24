#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "GameTestServer.h"
#include "foundation/http/HttpClientCurl.h"
#include "game/net/GameNetwork.h"
#include "game/net/QueryManager.h"
#include "support/NetFakes.h"
#include "support/PollUntil.h"

namespace game::test {

/// A request manager talking to a loopback game server, with recording doubles of the
/// game's locks, overlay and windows.
class NetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Start());
        manager = std::make_unique<QueryManager>(*http, network, &host);
        manager->SetServer(server.BaseUrl());
    }
    void TearDown() override {
        manager.reset();
        http.reset();  // closes the keep-alive connections before the server stops
        server.Stop();
    }

    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return game::test::PollUntil(*http, done, limit);
    }
    /// Pumps until nothing runs and nothing is queued.
    bool Drain() {
        return PollUntil([&] { return !manager->InProcess() && manager->QueueSize() == 0 && http->ActiveCount() == 0; });
    }

    template <class T>
    static bool Settled(const foundation::Promise<T>& p) {
        return !p.IsPending();
    }

    static std::string Message(const std::exception_ptr& error) { return foundation::DescribeException(error); }

    NetEnvironmentFake environment;
    GameTestServer server;
    std::unique_ptr<foundation::HttpClientCurl> http = std::make_unique<foundation::HttpClientCurl>();
    GameNetwork network;
    QueryManagerHostFake host;
    std::unique_ptr<QueryManager> manager;
};

} // namespace game::test

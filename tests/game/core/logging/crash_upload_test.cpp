/*
 * Sends one crash log over real HTTP to a local test server and checks what arrives. An error
 * written to the log sink is caught by the GameLogger, which hands its text to a QueryManager made
 * by the environment's factory, and that posts it through the curl client. The test polls the
 * client until the server has the request, then checks the endpoint, query, content type and text.
 */
#include <gtest/gtest.h>

#include <regex>

#include "GameTestServer.h"
#include "foundation/http/HttpClientCurl.h"
#include "foundation/log/LogSink.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/GameNetwork.h"
#include "game/net/QueryManager.h"
#include "support/NetFakes.h"
#include "support/PollUntil.h"
#include "support/game/ServiceProviderFake.h"

namespace game {
namespace {

TEST(CrashUpload, ReachesTheCrashLogServerGzippedWithItsQuery) {
    test::NetEnvironmentFake environment;
    environment.uid = "42";
    environment.socialNetwork = "vk";
    test::GameTestServer server;
    ASSERT_TRUE(server.Start());
    // Held by pointer so that the client can be destroyed before the server stops.
    auto http = std::make_unique<foundation::HttpClientCurl>();
    GameNetwork network;
    test::ServiceProviderFake provider;
    // The clock stands still, so no time passes between the crash and the line logged about its
    // upload.
    double monotonic = 10;

    {
        GameLogger::Environment env;
        env.IsAlive = [] { return true; };
        env.CanSendCrashLog = [] { return true; };
        // Offered to the logger so that the test can show it is left unused once the logger has a
        // manager of its own.
        env.ServiceProvider = [&] { return &provider; };
        env.CreateQueryManager = [&]() -> std::unique_ptr<IServiceProvider> {
            return std::make_unique<QueryManager>(*http, network);
        };
        env.MonotonicSeconds = [&] { return monotonic; };
        env.Files = []() -> engine::Files* { return nullptr; };
        GameLogger logger(env);
        logger.StartLogging();
        logger.Init(20, server.BaseUrl());
        ASSERT_TRUE(logger.HasQueryManager());

        foundation::LogSink::Error("[Test] boom");
        // Waits for the client to finish too, as the server may have the request before the client
        // has the answer.
        const bool arrived = test::PollUntil(*http, [&] { return server.ReceivedCount() == 1 && http->ActiveCount() == 0; });
        // Comes before the assertion, which would return from the test with the logger still
        // attached.
        logger.StopLogging();
        ASSERT_TRUE(arrived);

        const auto received = server.Received();
        EXPECT_EQ(received[0].endpoint, "crash_log.php");
        EXPECT_EQ(received[0].contentType, "application/octet-stream");
        // Only rnd varies between runs, so the other values are matched exactly.
        EXPECT_TRUE(std::regex_match(received[0].rawQuery, std::regex("uid=42&sn=vk&ver=1\\.2\\.3&rnd=[0-9]+")))
            << received[0].rawQuery;
        EXPECT_NE(received[0].logText.find("Current Log: "), std::string::npos);
        EXPECT_NE(received[0].logText.find("[Test] boom"), std::string::npos);
        EXPECT_NE(received[0].body, received[0].logText);  // sent compressed
        EXPECT_TRUE(provider.logs.empty());  // the log server's manager, not the game's, sent it
        // The manager's own line about the upload went through the crash path, throttled.
        EXPECT_EQ(logger.CurCrashesForSession(), 2);
    }
    http.reset();
    server.Stop();
}

} // namespace
} // namespace game

/*
 * Checks how server blocks in an answer reach the game, and how drops are adjusted to what the
 * player already owns. The fixture sends a real HTTP request through a QueryManager to a local
 * test server with a scripted answer; the last test works on a response object alone, without any
 * network.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameTestServer.h"
#include "foundation/http/HttpClientCurl.h"
#include "game/net/GameNetwork.h"
#include "game/net/QueryManager.h"
#include "game/net/operations/ProfileOperations.h"
#include "support/NetFakes.h"
#include "support/PollUntil.h"
#include "support/game/ItemsFixture.h"

namespace game::test {
namespace {

/// A request manager on a loopback server, with item tables and a player who owns coins.
class ServerDropAnswer : public ItemsFixture {
protected:
    // The server has to be running before its base URL is handed to the manager.
    void SetUp() override {
        Load();
        player.Amounts["Money1"] = 3;
        ASSERT_TRUE(server.Start());
        // This uid matches the "42" block of the scripted answer and so decides whose drops are
        // replaced.
        host.uid = "42";
        manager = std::make_unique<QueryManager>(*http, network, &host);
        manager->SetServer(server.BaseUrl());
    }
    // The manager was built on a reference to the HTTP client, so it goes first, then the client,
    // and the server stops last.
    void TearDown() override {
        manager.reset();
        http.reset();
        server.Stop();
    }

    NetEnvironmentFake environment;
    GameTestServer server;
    std::unique_ptr<foundation::HttpClientCurl> http = std::make_unique<foundation::HttpClientCurl>();
    GameNetwork network;
    QueryManagerHostFake host;
    std::unique_ptr<QueryManager> manager;
};

// The player owns coins, so item 1 with count 5 turns into its alternative, item 2 with count 9.
// Item 4 also has an alternative but is not owned, so it stays. An entry without a "drop" list is
// kept with no items.
TEST_F(ServerDropAnswer, AGoodAnswerGivesTheCurrentPlayersOwnedDropItemsAsTheirAlternatives) {
    server.Script("api.php", "info_server", ScriptedAnswer::Json(R"({"serv":{
        "42":{"drop":[{"action":"gift","drop":[{"id":1,"cnt":5,"alt":{"id":2,"cnt":9}},
                                              {"id":4,"cnt":1,"alt":{"id":2,"cnt":1}}]},
                      {"action":"empty"}]},
        "7":{"drop":[{"drop":[{"id":1,"cnt":5,"alt":{"id":2,"cnt":9}}]}]}}})"));
    auto answer = manager->RequestPromise(std::make_shared<ServerUserInfoOperation>(false), false);
    // Polling drives the client until the promise settles; the resolved state is checked
    // separately, so a rejection is not mistaken for success.
    ASSERT_TRUE(PollUntil(*http, [&] { return !answer.IsPending(); }));
    ASSERT_TRUE(answer.IsResolved());
    const BaseApiResponse& response = *answer.Value();
    ASSERT_TRUE(response.Server);

    const ServerServer* mine = response.GetServerForUserOrDefault("42");
    ASSERT_TRUE(mine && mine->Drop && mine->Drop->size() == 2);
    const auto& items = (*mine->Drop)[0].Items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].ItemId, 2) << "owned coins become their alternative";
    EXPECT_EQ(items[0].Count, 9);
    EXPECT_EQ(items[1].ItemId, 4) << "an item the player lacks stays";
    EXPECT_TRUE((*mine->Drop)[1].Items.empty());

    const ServerServer* other = response.GetServerForUserOrDefault("7");
    ASSERT_TRUE(other && other->Drop);
    EXPECT_EQ((*other->Drop)[0].Items[0].ItemId, 1) << "another player's block is left alone";
    EXPECT_EQ(response.GetServerForUserOrDefault("99"), nullptr);
}

// Reading a user's block that does not exist returns null and leaves Server unset, whereas
// GetServerDrop creates the missing levels on the way. Using the creating accessor just to look
// would therefore change what ToJson writes.
TEST(ServerBlock, KeepsItsWireFormAndGrowsOnlyThroughTheCreatingAccessors) {
    BaseApiResponse response;
    const std::string text = R"({"serv":{"42":{"actions":{"3":{"a":1}},"drop":[{"action":"x","drop":[{"id":1,"cnt":2}],"hide":true}],"msg":[{"action":"cheat"}]}}})";
    ASSERT_TRUE(response.ReadJson(text));
    EXPECT_EQ(response.ToJson(), foundation::fields::Json::parse(text));

    BaseApiResponse empty;
    EXPECT_EQ(empty.GetServerForUserOrDefault("42"), nullptr);
    EXPECT_FALSE(empty.Server) << "the reading accessor creates nothing";
    empty.GetServerDrop("42").push_back(ServerDrop{"gift", {}, false, true});
    EXPECT_EQ(empty.ToJson()["serv"]["42"]["drop"][0]["action"], "gift");
}

} // namespace
} // namespace game::test

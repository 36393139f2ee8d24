/*
 * Builds the operations named by a table of rows and compares what each would put on the wire, and
 * how it reports its flags, with that row. The table is joined from three lists of rows, and one
 * loop runs over the result. A second test covers members whose JSON form needs an exact value, by
 * calling the operations directly. A fake environment supplies the social network.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue_rows.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/OfferOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "support/NetFakes.h"

namespace game::test {
namespace {

using foundation::fields::Json;

using catalogue::Row;

std::vector<Row> Catalogue() {
    std::vector<Row> rows = catalogue::ProfileRows();
    for (auto part : {catalogue::OfferRows(), catalogue::AccountRows()}) {
        // `part` is a copy of the list element, so its rows can be moved out.
        for (Row& row : part) rows.push_back(std::move(row));
    }
    return rows;
}

TEST(OperationCatalogue, EveryOperationWritesItsActionMembersAndFlags) {
    NetEnvironmentFake environment;
    environment.socialNetwork = "android";
    for (const Row& row : Catalogue()) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<AbstractOperation> operation = row.make();
        // A failed ASSERT ends the whole test, so later rows go unchecked; the EXPECTs below let
        // the loop go on.
        ASSERT_TRUE(operation->RequestObject());
        operation->RequestObject()->PrepareToSend();
        Json json = operation->RequestObject()->ToJson();
        // A row with an empty action makes no claim about that member.
        if (!row.action.empty()) {
            EXPECT_EQ(json.value("action", std::string()), row.action);
        }
        for (const std::string& key : row.present) EXPECT_TRUE(json.contains(key)) << key << " in " << json.dump();
        for (const std::string& key : row.absent) EXPECT_FALSE(json.contains(key)) << key << " in " << json.dump();
        EXPECT_EQ(operation->NeedCheckInternet(), row.checkInternet);
        EXPECT_EQ(operation->NeedShowWindowError(), row.showWindow);
        EXPECT_TRUE(operation->NeedSendRequestOnErrorClose());
        EXPECT_EQ(operation->NeedLog(), row.log);
        EXPECT_EQ(operation->GetRequestFile(), row.file);
        EXPECT_EQ(row.make.answeredLocally, row.local);
    }
}

TEST(OperationCatalogue, WireFormsOfSpecialMembers) {
    NetEnvironmentFake environment;
    environment.socialNetwork = "vk";
    EXPECT_EQ(AddMetaPaymentOperation(MetaPaymentIds{"prod", 7}).Request()->ToJson()["data"],
              Json::parse(R"({"product_id":"prod","bank_id":7})"));
    auto cheat = std::make_shared<PassCheatRequest>();
    cheat->CheatAction = PassCheatRequest::ActionType::Active;
    // The enum value travels as the number 3, not as a name.
    EXPECT_EQ(PassCheatOperation(cheat).Request()->ToJson()["CheatAction"], 3);
    // Without a second argument the network comes from the environment, here vk; an explicit one
    // wins.
    EXPECT_EQ(GetSnUidsOperation({"a"}).Request()->ToJson()["fsocnet"], "vk");
    EXPECT_EQ(GetSnUidsOperation({"a"}, "ok").Request()->ToJson()["fsocnet"], "ok");
    Json uname = UserNameOperation(std::make_shared<UserNameRequest>()).Request()->ToJson();
    EXPECT_TRUE(uname["avatar_id"].is_null());
    EXPECT_TRUE(uname["frame_id"].is_null());
    EXPECT_EQ(DailyQuestGetRewardOperation(4).Request()->ToJson()["qid"], 4);
}

} // namespace
} // namespace game::test

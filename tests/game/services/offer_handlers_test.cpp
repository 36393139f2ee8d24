/*
 * Sends the offer operations to the local handlers of a loaded game and compares three places: the
 * offers kept in the profile, the offers carried by the answer, and the operations log. Tests seed
 * or read the profile through Stored, take the answer's part through Answered, and build offers
 * that run or have ended with Record. An ended offer leaves the profile but stays in the answer,
 * which Game::ServerDataUpdater then applies to the player model.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/time/GameTime.h"
#include "game/net/operations/OfferOperations.h"
#include "game/player/UserData.h"
#include "game/player/UserOffers.h"
#include "game/player/UserWindows.h"
#include "game/services/LocalServiceProvider.h"
#include "support/game/LocalGameFixture.h"
#include "game/player/IServerDataUpdater.h"
#include "game/services/MobileServiceProvider.h"

namespace game::test {
namespace {

using foundation::fields::Json;

class OfferHandlersTest : public LocalGameFixture {
public:
    void SetUp() override { Load(); }

    // Gives the bare promise, for tests that expect a rejection; Run is for operations that must
    // resolve.
    foundation::Promise<std::shared_ptr<BaseResponse>> Send(std::shared_ptr<AbstractOperation> operation) {
        return Game::ServiceProvider()->RequestAny(std::move(operation), true);
    }
    std::shared_ptr<BaseApiResponse> Run(std::shared_ptr<AbstractOperation> operation) {
        auto promise = Send(std::move(operation));
        EXPECT_TRUE(promise.IsResolved());
        return promise.IsResolved() ? std::static_pointer_cast<BaseApiResponse>(promise.Value()) : nullptr;
    }
    // Gives a reference into the live profile, creating the remote data on first use, so a test
    // can write offers through it as well as read them.
    IdMap<Json>& Stored() {
        if (!Local().RemoteData) Local().RemoteData.emplace();
        return Local().RemoteData->GetOffers();
    }
    // The pointer leads into the response and is valid while that lives. Null means that the user,
    // its remote data or its offers are absent.
    static const IdMap<Json>* Answered(const BaseApiResponse& response) {
        if (!response.User || !response.User->RemoteData) return nullptr;
        return response.User->RemoteData->Offers ? &*response.User->RemoteData->Offers : nullptr;
    }
    // The time is absolute: with a clock at 1000, 100 seconds gives 1100, an offer still running,
    // and -5 gives 995, one already over.
    Json Record(const std::string& type, double seconds) const {
        return Json{{"type", type}, {"tm", static_cast<double>(GameTime::Now()) + seconds}};
    }
    std::string SavedProfile() {
        // The profile is written at the end of a frame, so one must pass before the file is read.
        Frames(1);
        return Real->Local().Files().Read(Real->Local().FilePath(LocalServiceProvider::DATA_FILE_NAME)).value_or("");
    }
};

TEST_F(OfferHandlersTest, AnUpdateStoresAsSentAndAnEndedOfferIsStillAnswered) {
    const Json sent = Json::parse(R"({"type":"choose","tm":4102444800,"extra":{"kept":[1,2]}})");
    auto response = Run(std::make_shared<OfferUpdateOperation>(40, sent));
    ASSERT_NE(response, nullptr);
    ASSERT_NE(Stored().Find(40), nullptr);
    EXPECT_EQ(*Stored().Find(40), sent) << "no updater: stored exactly as sent";
    EXPECT_TRUE(response->IsLocal);
    EXPECT_TRUE(Logged("offer_update").empty()) << "not logged";

    response = Run(std::make_shared<OfferUpdateOperation>(40, Record("choose", -5)));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(Stored().contains(40)) << "a past time leaves the profile";
    const IdMap<Json>* answered = Answered(*response);
    ASSERT_NE(answered, nullptr);
    EXPECT_TRUE(answered->contains(40)) << "the answer still carries it, so the model sees it end";

    const Json untyped = Json{{"tm", static_cast<double>(GameTime::Now()) + 50}};
    Run(std::make_shared<OfferUpdateOperation>(41, untyped));
    EXPECT_EQ(*Stored().Find(41), untyped);

    auto empty = Send(std::make_shared<OfferUpdateOperation>(42, Json()));
    ASSERT_TRUE(empty.IsRejected());
    std::string message;
    empty.Catch([&](const std::exception_ptr& error) { message = foundation::DescribeException(error); });
    EXPECT_NE(message.find("offer id=42 data was empty"), std::string::npos) << message;
    EXPECT_FALSE(Stored().contains(42));
}

TEST_F(OfferHandlersTest, TheAnswerReachesThePlayerModelsOffers) {
    auto response = Run(std::make_shared<OfferUpdateOperation>(7, Record("noads", 600)));
    Game::ServerDataUpdater().Update(*response);
    ASSERT_NE(Player->Offers()->GetById(7), nullptr);
    // The same id again, now in the past: applying the answer must remove the offer the model
    // already has.
    response = Run(std::make_shared<OfferUpdateOperation>(7, Record("noads", -1)));
    Game::ServerDataUpdater().Update(*response);
    EXPECT_EQ(Player->Offers()->GetById(7), nullptr);
}

TEST_F(OfferHandlersTest, AMultiUpdateWithAnEmptyEntryChangesNothing) {
    Stored().insert_or_assign(1, Record("noads", 100));
    const std::string before = foundation::fields::ToJson(Stored()).dump();
    // Entry 1 would end its offer and comes first in the map; entry 2 is empty. Leaving the
    // profile untouched requires checking the whole set before applying any of it.
    auto rejected = Send(std::make_shared<OfferMultiUpdateOperation>(
        std::map<std::int32_t, Json>{{1, Record("noads", -5)}, {2, Json()}, {3, Record("choose", 100)}}));
    ASSERT_TRUE(rejected.IsRejected());
    rejected.Catch([](const std::exception_ptr&) {});
    EXPECT_EQ(foundation::fields::ToJson(Stored()).dump(), before) << "no entry changed, the first one neither";

    auto response = Run(std::make_shared<OfferMultiUpdateOperation>(
        std::map<std::int32_t, Json>{{1, Record("noads", -5)}, {3, Record("choose", 100)}}));
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(Stored().contains(1));
    EXPECT_TRUE(Stored().contains(3));
    ASSERT_NE(Answered(*response), nullptr);
    EXPECT_TRUE(Answered(*response)->contains(3));
}

TEST_F(OfferHandlersTest, AWindowShownTwiceKeepsTheLatest) {
    Run(std::make_shared<OfferWindowShowedOperation>("choose", 3));
    // The clock moves so that the time check below can tell the second showing from the first.
    Advance(5000);
    auto response = Run(std::make_shared<OfferWindowShowedOperation>("choose", 4));
    ASSERT_TRUE(Local().OppenedWindows);
    ASSERT_EQ(Local().OppenedWindows->size(), 1u);
    const auto& entry = Local().OppenedWindows->at("choose");
    EXPECT_EQ(entry.first, 4);
    EXPECT_EQ(entry.second, GameTime::Now());
    ASSERT_NE(response, nullptr);
    ASSERT_TRUE(response->User && response->User->OppenedWindows);
    EXPECT_EQ(response->User->OppenedWindows->at("choose").first, 4);
    // Both showings are logged although one entry is kept per window type.
    EXPECT_EQ(Logged("offer_win").size(), 2u);
}

TEST_F(OfferHandlersTest, ClosingAnOfferIsSaved) {
    Run(std::make_shared<ActionCloseOperation>(77, "one_time"));
    EXPECT_FALSE(Stored().contains(77)) << "an unknown id changes nothing";

    Stored().insert_or_assign(77, Record("one_time", 100));
    auto response = Run(std::make_shared<ActionCloseOperation>(77, "one_time"));
    ASSERT_NE(response, nullptr);
    // The offer stays stored and is marked closed, not removed as an ended one is.
    EXPECT_EQ(Stored().Find(77)->value("closed", false), true);
    ASSERT_NE(Answered(*response), nullptr);
    const std::string saved = SavedProfile();
    EXPECT_NE(saved.find("\"closed\":true"), std::string::npos) << "written at the end of the frame";
}

} // namespace
} // namespace game::test

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdsGameFixture.h"
#include "game/ads/partners/SocialAdvertising.h"
#include "game/core/Locker.h"
#include "game/platform/ISocialNetwork.h"
#include "game/platform/web/RecordingPage.h"
#include "game/platform/web/SocialActions.h"

namespace game::test {
namespace {

using foundation::fields::Json;
using foundation::Promise;
using State = AbstractMobileAdvertising::State;

/// The social front of a page-hosted build as far as adverts go: each advertising action
/// waits for the test's answer.
class AdvertSocial : public SocialNetworkHeadless {
public:
    // Records the request and keeps a copy of its promise. Answering that copy settles the one
    // handed to the partner, so the two must share their result. Actions other than adverts are
    // rejected at once and leave no trace in the lists.
    Promise<Json> Request(const SocialAction& action) override {
        auto* advert = dynamic_cast<const Advertising*>(&action);
        if (!advert) return Promise<Json>::Rejected(std::make_exception_ptr(std::runtime_error("not an advert")));
        states.push_back(advert->State);
        params.push_back(advert->OtherParams);
        Promise<Json> promise;
        pending.push_back(promise);
        return promise;
    }
    /// Answers every waiting request: a value, or a rejection for null.
    void AnswerAll(const Json& answer) {
        // The waiting list is moved out first because an answer may lead the partner to make a new
        // request. That one lands in the emptied list and waits for the next call, and the loop is
        // not disturbed.
        std::vector<Promise<Json>> answering = std::move(pending);
        pending.clear();
        for (Promise<Json>& p : answering) {
            // Null cannot be given as a value, since it selects the rejection.
            if (answer.is_null()) p.TryReject(std::make_exception_ptr(std::runtime_error("page error")));
            else p.TryResolve(answer);
        }
    }
    std::vector<std::string> states;
    std::vector<Json> params;
    std::vector<Promise<Json>> pending;
};

class SocialPartner : public AdsGame {
public:
    // The factory is set in the constructor so that it is in place before a test calls Load.
    SocialPartner() {
        Services.Social = [this]() -> std::unique_ptr<ISocialNetwork> {
            auto social = std::make_unique<AdvertSocial>();
            // The game takes ownership, and the fixture keeps a plain pointer for the tests. Each
            // run of the factory replaces it, so after another Load it refers to the new object.
            Social = social.get();
            return social;
        };
    }
    /// Loads the game with a social partner whose first check found an advert.
    void LoadReady() {
        Load();
        Social->states.clear();
        partner = std::make_shared<SocialAdvertising>();
        Controller->RegisterPartner(SocialAdvertising::SOCIAL, partner);
        partner->UpdateData({});
        Social->AnswerAll(true);
        Social->states.clear();
        Social->params.clear();
    }
    // A game without a locker counts as not locked.
    bool Locked() const { return Game::Locker() && Game::Locker()->IsLocked.Value(); }

    AdvertSocial* Social = nullptr;
    std::shared_ptr<SocialAdvertising> partner;
    RecordingPage page;
    Received received;
};

TEST_F(SocialPartner, OneReadyPageAdvertLoadsTheThreeFormats) {
    Load();
    partner = std::make_shared<SocialAdvertising>();
    Controller->RegisterPartner(SocialAdvertising::SOCIAL, partner);
    Social->states.clear();
    partner->UpdateData({});
    partner->UpdateData({});  // once only
    EXPECT_TRUE(partner->Inited());
    // Two requests in total, although UpdateData ran twice: the second call adds none. The two
    // answers are enough for the three formats checked below.
    ASSERT_EQ(Social->states, (std::vector<std::string>{Advertising::PREPARE, Advertising::PREPARE}));
    EXPECT_EQ(Social->params[0]["ref"], "AdvPrepare");
    EXPECT_TRUE(Social->params[0].contains("loc"));
    Social->AnswerAll(true);
    Settle();
    EXPECT_TRUE(partner->IsRewardLoaded());
    EXPECT_TRUE(partner->IsRewardedInterstitialLoaded());
    EXPECT_TRUE(partner->IsInterstitialLoadedReactive.Value());
}

TEST_F(SocialPartner, NoAdvertOrAFailedCheckKeepsRewardedAdvertsPossibleAndRetries) {
    // The answers cover a page without an advert, a rejected request, and a value that is neither
    // true nor false. The text "yes" must not pass for a found advert.
    for (const Json& answer : {Json(false), Json(nullptr), Json("yes")}) {
        Load();
        partner = std::make_shared<SocialAdvertising>();
        Controller->RegisterPartner(SocialAdvertising::SOCIAL, partner);
        const std::map<std::string, std::string> settings{{AbstractMobileAdvertising::LOADING_ERROR_TIMEOUT, "5"}};
        partner->UpdateServerSettings(&settings);
        partner->UpdateData(settings);
        Social->AnswerAll(answer);
        Settle();
        EXPECT_EQ(partner->CurrentRewardState.Value(), State::LOADING) << answer;
        EXPECT_TRUE(partner->IsRewardPossible()) << answer;
        EXPECT_FALSE(partner->IsInterstitialLoadedReactive.Value()) << answer;
        // Forgets the first checks, so that an entry after 6 s can only come from the retry due
        // after 5 s.
        Social->states.clear();
        Seconds(6);
        EXPECT_FALSE(Social->states.empty()) << "the error time-out checks again: " << answer;
        Social->AnswerAll(true);
    }
}

TEST_F(SocialPartner, AWatchedRewardCompletesAfterThePageAndTheFifthOfASecond) {
    LoadReady();
    ASSERT_TRUE(partner->ShowRewardAd(4, received.Complete(), received.Close()));
    ASSERT_EQ(Social->states, std::vector<std::string>{Advertising::SHOW});
    EXPECT_EQ(Social->params[0]["ref"], "AdvShow");
    // Page and input change with the show call itself, before the network has answered.
    EXPECT_EQ(page.Count("hideGame"), 1u);
    EXPECT_TRUE(Locked());
    // The answer brings the game back and frees the input at once, while the reward follows later.
    Social->AnswerAll(true);
    EXPECT_EQ(page.Count("showGame"), 1u);
    EXPECT_FALSE(Locked());
    Settle();
    EXPECT_EQ(received.completions, 0) << "not before the delay";
    // The delay is a fifth of a second, 0.2 s, so 0.25 s is just past it.
    Seconds(0.25);
    Settle();
    EXPECT_EQ(received.completions, 1);
    EXPECT_EQ(received.closes, 0);
    EXPECT_FALSE(partner->IsAdShowing());
}

TEST_F(SocialPartner, APageAdvertShownAsInterstitialCompletesThroughItsClose) {
    LoadReady();
    bool failed = false;
    // The close callback only sets a flag, which must stay false: a watched page advert reports
    // through the completion.
    partner->ShowInterstitial(2, received.Complete(), [&failed] { failed = true; });
    Settle();
    ASSERT_EQ(Social->states, std::vector<std::string>{Advertising::SHOW});
    Social->AnswerAll(true);
    Seconds(0.25);
    Settle();
    EXPECT_EQ(received.completions, 1);
    // The completion must carry a description, and that description must be empty.
    EXPECT_TRUE(received.params && received.params->empty());
    EXPECT_FALSE(failed);
}

// Both ways of not watching, a false answer and a rejection, are tried for both rewarded formats.
// Each has to end its view with one close and no completion.
TEST_F(SocialPartner, AnAdvertNotWatchedEndsTheViewOfItsFormatAndFreesTheInput) {
    struct Case {
        const char* what;
        Json answer;  // null: the request is rejected
        bool rewardedInterstitial;
    };
    const Case cases[] = {
        {"rewarded, page says false", false, false},
        {"rewarded, rejected", nullptr, false},
        {"rewarded interstitial, page says false", false, true},
        {"rewarded interstitial, rejected", nullptr, true},
    };
    for (const Case& c : cases) {
        LoadReady();
        received = {};
        if (c.rewardedInterstitial) ASSERT_TRUE(partner->ShowRewardedInterstitialAd(4, received.Complete(), received.Close())) << c.what;
        else ASSERT_TRUE(partner->ShowRewardAd(4, received.Complete(), received.Close())) << c.what;
        EXPECT_TRUE(Locked()) << c.what;
        Social->AnswerAll(c.answer);
        // No settling before these checks: the unlock, the end of the view and the close callback
        // have to happen while the answer is being given.
        EXPECT_FALSE(Locked()) << c.what;
        EXPECT_FALSE(partner->IsAdShowing()) << c.what;
        EXPECT_EQ(received.closes, 1) << c.what;
        // Well beyond the 0.2 s delay of a watched reward, so a completion that was wrongly
        // scheduled would have arrived.
        Seconds(1);
        EXPECT_EQ(received.completions, 0) << c.what;
        // The page object serves all the cases, so its counts are compared with each other and not
        // with 1. Each hide needs its show.
        EXPECT_EQ(page.Count("showGame"), page.Count("hideGame")) << c.what;
    }
}

TEST_F(SocialPartner, TheControllerMakesItOnlyWhenAPageAdapterIsCurrent) {
    Load();
    EXPECT_EQ(MakeBuildPartner(SocialAdvertising::SOCIAL), nullptr);
    EXPECT_EQ(MakeBuildPartner("other"), nullptr);
    Controller->UpdatePartner(SocialAdvertising::SOCIAL, {});
    // A partner that could not be made must not leave an entry behind, not even an empty one.
    EXPECT_EQ(Controller->Partners().count(SocialAdvertising::SOCIAL), 0u);
}

} // namespace
} // namespace game::test

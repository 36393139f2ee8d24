/*
 * Drives a BasicButton with pointer events and simulated frames to check when a tap counts as a
 * click, and how locks, confirmation clicks, advert mode and attached particles change that.
 * ButtonFixture builds one button under a parent with a CanvasGroup and counts clicks and sounds
 * through callbacks. Tests send events straight to the button through Press, Release and Tap, then
 * move time with game.Frames, where 60 frames make one second. The particle tests build a second
 * button from a template instead, because the effects are bound there by child name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/WorldComponents.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BasicButton.h"
#include "game/ui/FloatingText.h"
#include "support/game/BootCanvas.h"
#include "support/game/GameFakes.h"

using game::BasicButton;

namespace {

// 150 frames are 2.5 seconds. The count must cover the whole load chain, or its last steps would
// run in the middle of a test.
constexpr int LOAD_FRAMES = 150;

class ButtonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        game.Make();
        // The load chain runs to its end here: its per-frame steps must not outlive the test.
        game.Frames(LOAD_FRAMES);
        parent = &game.Engine.CreateObject("Panel");
        parent->AddComponent<engine::ui::RectTransform>();
        // The group sits on the parent, not on the button, so a test can check that the button
        // heeds a group above it.
        parentGroup = &parent->AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& object = parent->CreateChild("Button");
        object.AddComponent<engine::ui::RectTransform>();
        button = &object.AddComponent<BasicButton>();
        // Sounds and clicks are counted apart, so a test notices a sound without a click as well
        // as a click without a sound.
        button->SetSound([this] { ++sounds; });
        button->SetOnClick([this] { ++clicks; });
    }

    void Press() { button->OnPointerDown(data); }
    // The flag is written at each release, so a drag reported once does not carry over to the next
    // Release. A Press in between still sees the old value, because both share one data object.
    void Release(bool dragging = false) {
        data.dragging = dragging;
        button->OnPointerUp(data);
    }
    void Tap() {
        Press();
        Release();
    }
    // The squash is read from the x scale: 0.95 while pressed, 1 at rest.
    float ScaleX() const { return button->GetTransform().LocalScale().x; }

    game::test::GameFixture game;
    // These pointers are borrowed. The engine inside game owns the objects, so a pointer is good
    // until its object is destroyed.
    engine::GameObject* parent = nullptr;
    engine::ui::CanvasGroup* parentGroup = nullptr;
    BasicButton* button = nullptr;
    engine::ui::PointerEventData data;
    int clicks = 0;
    int sounds = 0;
};

TEST_F(ButtonFixture, LockAndTouchabilityDecideWhetherATapClicks) {
    struct Case {
        const char* name;
        // touchable matters just while lock is true: the first row passes false for both and still
        // clicks. The clicks column is also the expected number of sounds.
        bool plainLockFirst, lock, touchable, clicks;
    };
    const Case cases[] = {
        {"unlocked", false, false, false, true},
        {"locked but touchable", false, true, true, true},
        {"locked and dead", false, true, false, false},
        // The plain flag first must not make the real lock a no-op.
        {"plain lock then lock", true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one button, so each starts by unlocking it and clearing the counters.
        button->SetLock(false, false);
        clicks = sounds = 0;
        if (c.plainLockFirst) button->Locked = true;
        button->SetLock(c.lock, c.touchable);
        // Enabled follows the lock and not the touchability: the "locked but touchable" row is not
        // enabled, yet its tap clicks.
        EXPECT_EQ(button->Enabled(), !c.lock);
        Tap();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        EXPECT_EQ(sounds, c.clicks ? 1 : 0);
    }
    button->SetLock(false, false);
    button->Locked = true;  // the plain flag alone
    // Setting the field does not block touches by itself; that takes SetLock(true, false).
    EXPECT_TRUE(button->Touchable());
}

TEST_F(ButtonFixture, PressOutAndReleaseUndoesTheSquashWithoutAClick) {
    Press();
    game.Frames(10);
    EXPECT_NEAR(ScaleX(), 0.95f, 1e-4);
    // Leaving the button undoes the squash at once: no frame runs between this event and the scale
    // check.
    button->OnPointerExit(data);
    EXPECT_NEAR(ScaleX(), 1.f, 1e-4);
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, 0);

    // Coming back before the release makes the press count again. The counters were still 0, so 1
    // is this press alone.
    Press();
    button->OnPointerExit(data);
    button->OnPointerEnter(data);
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1);
}

TEST_F(ButtonFixture, ADragOrANonInteractableGroupGivesNoClickAndLeavesNoSquash) {
    Press();
    game.Frames(10);
    // The scale is checked with no frame in between, so a release that ends a drag must restore it
    // immediately, even though it gives no click.
    Release(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, 0);
    EXPECT_NEAR(ScaleX(), 1.f, 1e-4);

    // The button itself is unlocked here, so the missing click comes from the parent's group. The
    // counters are not reset, so 0 covers both halves of the test.
    parentGroup->SetInteractable(false);
    Press();
    game.Frames(10);
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(sounds, 0);
    EXPECT_NEAR(ScaleX(), 1.f, 1e-4);
}

TEST_F(ButtonFixture, ConfirmationFormsActOnTheSecondClickWithinTwoSeconds) {
    // actions is shared by forms A and B: it stands at 1 after A's confirmed pair and reaches 2
    // with B's.
    int actions = 0, firsts = 0, doubleEvents = 0;
    button->OnDoubleClickButton.AddListener([&] { ++doubleEvents; });

    // Form A; the first click plays the sound once.
    button->SetOnDoubleClick([&] { ++actions; }, std::string("again"));
    Tap();
    EXPECT_EQ(sounds, 1);
    EXPECT_TRUE(button->DoubleClickOpen());
    // No frame runs between the two taps, so this one falls inside the open window and confirms.
    Tap();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(doubleEvents, 1);
    EXPECT_EQ(clicks, 0) << "the plain listener went with the form";
    // Two clicks further apart than the window are two first clicks.
    Tap();
    game.Frames(150);  // 2.5 s
    EXPECT_FALSE(button->DoubleClickOpen());
    Tap();
    EXPECT_EQ(actions, 1);

    // Form B.
    button->ResetDoubleClick();
    // The last tap of form A left a window open. It was reset above, so the next tap is a first
    // click of form B and not a confirmation.
    button->SetOnClickAndDoubleClick([&](game::FloatingText*) { ++firsts; }, [&] { ++actions; });
    Tap();
    EXPECT_EQ(firsts, 1);
    Tap();
    EXPECT_EQ(actions, 2);

    // Form C: the action runs at the second press, before its release.
    button->ResetDoubleClick();
    button->SetOnClick({});
    int downs = 0;
    button->SetOnDoubleDownCallback([&] { ++downs; });
    Tap();
    EXPECT_EQ(downs, 0);
    Press();
    EXPECT_EQ(downs, 1);
    Release();
    // The second press used up the window, so a further click would be a first click again.
    EXPECT_FALSE(button->DoubleClickOpen());
}

TEST_F(ButtonFixture, ArrivalsKeepTheDropParticlesPlayingUntilASecondAfterTheLast) {
    // The template names its components by type string, so the world components are registered
    // before it is parsed.
    engine::RegisterWorldComponents();
    std::string error;
    const engine::Template* t = game.Engine.ParseTemplate(
        R"({"name": "Host", "components": [{"type": "RectTransform"}, {"type": "BasicButton", "drop_particle_system": "Drop"}],
            "children": [{"name": "Drop", "components": [{"type": "ParticleSystem", "loop": true}]}]})",
        "Test/DropButton", &error);
    ASSERT_NE(t, nullptr) << error;
    engine::GameObject* copy = game.Engine.Instantiate(*t);
    auto* b = copy->GetComponent<BasicButton>();
    engine::GameObject* drop = copy->FindChild("Drop");
    // The template does not mark the child inactive; the button puts it away when the copy is
    // made.
    EXPECT_FALSE(drop->ActiveSelf());
    // Arrivals come at frames 0, 30 and 60, and each one starts the second again. The loop ends 30
    // frames after the last; 25 more make 55 frames, about 0.92 s, and the drop still plays. Ten
    // more make 65, about 1.08 s, and it is gone.
    for (int i = 0; i < 3; ++i) {
        b->OnItemDropArrival();
        EXPECT_TRUE(drop->ActiveSelf());
        game.Frames(30);  // 0.5 s
    }
    EXPECT_TRUE(drop->ActiveSelf());
    game.Frames(25);
    EXPECT_TRUE(drop->ActiveSelf());
    game.Frames(10);
    EXPECT_FALSE(drop->ActiveSelf());
}

TEST_F(ButtonFixture, AdvertModeHidesWithoutARewardAndShowsItWithinASecond) {
    game::test::AdvertisingFake* ads = game.Ads;
    ASSERT_NE(ads, nullptr);
    // The point exists but has no reward yet. The test then turns on IsAvailableReward and
    // IsLoadedReward in turn, which moves the button from Hidden through Loading to Active.
    ads->adPoints[5] = {.Exists = true, .IsAvailableReward = false, .IsLoadedReward = false};
    std::vector<game::UserAdType> rewarded;
    int fails = 0;
    button->SetupAdRewardButton(
        5, [&](const game::AdOptions& o) { rewarded.push_back(o.Adp_id); }, [&] { ++fails; });
    EXPECT_EQ(button->AdState(), BasicButton::AdButtonState::Hidden);
    // Hiding works through the group's alpha and raycast flag, while the object itself stays
    // active.
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(button->Group()->Alpha(), 0.f);
    EXPECT_FALSE(button->Group()->BlocksRaycasts()) << "an invisible button must not take taps";
    // Tap calls the handlers directly and passes by the raycast flag, so the button must also
    // refuse on its own while hidden.
    Tap();
    EXPECT_TRUE(ads->shownAdPoints.empty());

    ads->adPoints[5].IsAvailableReward = true;
    // 61 frames are one more than a second, enough for the next availability check to run.
    game.Frames(61);
    EXPECT_EQ(button->AdState(), BasicButton::AdButtonState::Loading);
    EXPECT_FLOAT_EQ(button->Group()->Alpha(), 1.f);
    EXPECT_TRUE(button->Group()->BlocksRaycasts());
    EXPECT_TRUE(button->Locked);
    Tap();
    EXPECT_TRUE(ads->shownAdPoints.empty());

    ads->adPoints[5].IsLoadedReward = true;
    game.Frames(61);
    EXPECT_EQ(button->AdState(), BasicButton::AdButtonState::Active);
    EXPECT_FALSE(button->Locked);
    Tap();
    EXPECT_EQ(ads->shownAdPoints, std::vector<game::UserAdType>{5});
    EXPECT_EQ(rewarded, std::vector<game::UserAdType>{5});
    // The fake now fails its adverts, so the same tap ends in the failure callback instead of the
    // reward one.
    ads->failAds = true;
    Tap();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(clicks, 0) << "the plain listener went with the mode";

    button->StopRewardAdButton();
    // With the points gone, a check that still ran would find nothing for point 5. The state
    // staying Active shows that checking has stopped.
    ads->adPoints.clear();
    game.Frames(61);
    EXPECT_EQ(button->AdState(), BasicButton::AdButtonState::Active) << "no more checks";
}

TEST_F(ButtonFixture, FormBHandsTheFirstClickItsFloatingTextAndASoundOnce) {
    std::string error;
    // The parsed result is just tested for null, since the engine keeps the template under the
    // given name, from which the button makes its floating text.
    ASSERT_NE(game.Engine.ParseTemplate(game::test::AssetText("UI/FloatingText.json"), "UI/FloatingText", &error),
              nullptr)
        << error;
    std::vector<game::FloatingText*> shown;
    int actions = 0;
    button->SetOnClickAndDoubleClick([&](game::FloatingText* t) { shown.push_back(t); }, [&] { ++actions; },
                                     std::string("tap again"));
    Tap();
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(shown[0], nullptr);
    EXPECT_EQ(shown[0]->Text(), "tap again");
    EXPECT_EQ(shown[0]->GetGameObject().Parent(), &button->GetGameObject()) << "made on the button";
    EXPECT_EQ(sounds, 1);
    Tap();
    EXPECT_EQ(actions, 1);
    // The confirming click makes no second floating text, but it does play its own sound.
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_EQ(sounds, 2);
}

TEST_F(ButtonFixture, TheClickStreamFollowsItsSubscriptionAndSurvivesTheButton) {
    int values = 0;
    foundation::Disposable token =
        game::RXBasicButtonExtension::OnClickAsObservable(*button).Subscribe([&](const foundation::Unit&) { ++values; });
    Tap();
    EXPECT_EQ(values, 1);
    EXPECT_EQ(clicks, 1) << "other listeners stay";
    token.Dispose();
    Tap();
    EXPECT_EQ(values, 1);
    EXPECT_EQ(clicks, 2);

    foundation::Disposable late =
        game::RXBasicButtonExtension::OnClickAsObservable(*button).Subscribe([&](const foundation::Unit&) { ++values; });
    // The button pointer must not be used after this. The subscription is left open on purpose, so
    // that it is disposed after its source has gone.
    game.Engine.DestroyImmediate(button->GetGameObject());
    late.Dispose();  // the button is gone: nothing to remove, no fault
    EXPECT_EQ(values, 1);
}

TEST_F(ButtonFixture, TheEffectShowsWithTheButtonAndGoesWhenItHides) {
    engine::RegisterWorldComponents();
    std::string error;
    // play_on_awake is off, so a playing Glow must have been started by the button and not by its
    // own activation.
    const engine::Template* t = game.Engine.ParseTemplate(
        R"({"name": "Host", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}, {"type": "BasicButton", "effect": "Glow"}],
            "children": [{"name": "Glow", "components": [{"type": "ParticleSystem", "loop": true, "play_on_awake": false}]}]})",
        "Test/EffectButton", &error);
    ASSERT_NE(t, nullptr) << error;
    engine::GameObject* copy = game.Engine.Instantiate(*t);
    auto* b = copy->GetComponent<BasicButton>();
    engine::ParticleSystem* glow = b->Effect();
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf()) << "hidden at creation";

    // Hiding the button first shows that ShowEffect brings back the button as well as the effect.
    b->SetVisible(false);
    b->ShowEffect();
    EXPECT_TRUE(b->IsVisible());
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_TRUE(glow->GetGameObject().ActiveSelf());
    EXPECT_TRUE(glow->IsPlaying());

    b->AppearDisappear(false, true, 0.25f);  // a hide never shows the effect
    // No frame runs before this check: the effect goes down when the hide starts, not when its
    // 0.25 s are over.
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf());
    b->AppearDisappear(true, true, 0.25f);
    EXPECT_TRUE(glow->GetGameObject().ActiveSelf());
    copy->SetActive(false);  // deactivating the button takes the effect down too
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf());
    copy->SetActive(true);
    b->SetEffect(false);
    EXPECT_FALSE(glow->GetGameObject().ActiveSelf());
}

} // namespace

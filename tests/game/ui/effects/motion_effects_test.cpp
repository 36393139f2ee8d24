/*
 * Runs the small motion effects on rectangles under one test canvas and checks where they stand at
 * chosen moments. A test sets an effect's fields, lets hundredth-second frames run, then reads the
 * position, scale, mask padding or animator state; several also hide and show the object to see
 * what is restarted, restored or stopped. Linear easing is chosen where a value is checked
 * partway, so that it follows directly from the elapsed time. The tween engine and the main
 * container are global and are cleared after a test.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectMask.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/util/Utils.h"
#include "game/ui/effects/MotionEffects.h"
#include "support/engine/UiFixture.h"

using namespace game;
using engine::ui::RectTransform;
using foundation::TweenEngine;

namespace {

// An empty component, there only because the main container has to be some component on a living
// object.
class Host : public engine::Component {};

class MotionEffects : public ::testing::Test {
protected:
    MotionEffects() : canvas(ui.MakeCanvas("Canvas")) {
        TweenEngine::Default().Reset();
        Utils::SetMainContainer(&canvas.GetGameObject().AddComponent<Host>());
    }
    ~MotionEffects() override {
        // The host belongs to this fixture's canvas, so the global pointer is cleared before the
        // canvas goes.
        Utils::SetMainContainer(nullptr);
        TweenEngine::Default().Reset();
    }
    // Anchors and pivot sit in the middle, so the given position is also the local position under
    // the canvas, as the wiggler test relies on.
    RectTransform& Rect(const std::string& name, glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100}) {
        return test::UiFixture::MakeRect(canvas.GetGameObject(), name, glm::vec2(0.5f), glm::vec2(0.5f),
                                         glm::vec2(0.5f), position, size);
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame. Without it, a product such as 0.6 * 100 that
        // fell just below 60 would be cut to 59 frames.
        for (int i = 0, n = static_cast<int>(seconds * 100.f + 0.5f); i < n; ++i) ui.Engine.Step(0.01);
    }

    test::UiFixture ui;
    // Bound from the ui member in the constructor, so ui has to stay declared above it.
    engine::ui::Canvas& canvas;
};

} // namespace

TEST_F(MotionEffects, MoveRollEffectShownTwiceRestartsFromTheOffsetAndEndsAtItsFirstPlace) {
    RectTransform& rect = Rect("slide", {10, 20});
    // Hidden first, so that the offset and the ease are set before the effect sees its first show.
    rect.GetGameObject().SetActive(false);
    auto& roll = rect.GetGameObject().AddComponent<MoveRollEffect>();
    roll._startPosition = {100, 0};
    roll._ease = foundation::Ease::Linear;
    EXPECT_TRUE(roll.IsEnded());
    rect.GetGameObject().SetActive(true);
    EXPECT_FALSE(roll.IsEnded());
    // The first place 10 plus the offset 100, already applied before a frame has run.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(110, 20));
    Run(0.25f);
    EXPECT_LT(rect.AnchoredPosition().x, 110.f);

    // Hidden and shown again mid-slide: the first slide is killed (and ends), the new one
    // starts from the first place plus the offset, not from where the first had got to.
    rect.GetGameObject().SetActive(false);
    rect.GetGameObject().SetActive(true);
    EXPECT_FALSE(roll.IsEnded());
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(110, 20));
    // Had the second show taken the current position as home, this would be a point on the way and
    // the slide would end off its place.
    EXPECT_EQ(roll.InitPosition(), glm::vec2(10, 20));
    Run(0.6f);
    EXPECT_TRUE(roll.IsEnded());
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(10, 20));
}

TEST_F(MotionEffects, SizeRollEffectMaskMovesTheVisibleEdgeFromLeftToRight) {
    struct Case {
        bool hide;
        glm::vec4 start, middle, end;  // left, bottom, right, top
    };
    const Case cases[] = {
        // Reveal: covered from the right, the cover shrinks towards the right edge.
        {false, {0, 0, 200, 0}, {0, 0, 100, 0}, {0, 0, 0, 0}},
        // Hide: the cover grows in from the left.
        {true, {0, 0, 0, 0}, {100, 0, 0, 0}, {200, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hide ? "hide" : "reveal");
        RectTransform& rect = Rect("masked", {0, 0}, {100, 50});
        // The padding counts the scale: a width of 100 at scale 2 gives the 200 used as the full
        // cover in the cases.
        rect.SetLocalScale({2.f, 1.f, 1.f});
        auto& mask = rect.GetGameObject().AddComponent<engine::ui::RectMask>();
        auto& effect = rect.GetGameObject().AddComponent<SizeRollEffectMask>();
        effect.maskMoveDirection = {1, 0};
        effect.maskMoveHide = c.hide;
        effect.ease = foundation::Ease::Linear;
        effect.delay = 0.1f;
        effect.duration = 1.f;
        ui.Engine.Step(0.01);
        EXPECT_EQ(mask.Padding(), c.start);
        Run(0.1f);
        EXPECT_EQ(mask.Padding(), c.start);  // still waiting out the delay
        // About half of the one-second move has passed. The cover changes by 2 units a frame, so
        // the tolerance of 3 allows for one frame more or less.
        Run(0.5f);
        EXPECT_NEAR(mask.Padding().x, c.middle.x, 3.f);
        EXPECT_NEAR(mask.Padding().z, c.middle.z, 3.f);
        Run(0.6f);
        EXPECT_EQ(mask.Padding(), c.end);
    }
}

TEST_F(MotionEffects, IconCircleWigglerAtSpeedZeroNeverMovesAndOtherwiseStaysOnItsCircle) {
    RectTransform& still = Rect("still", {5, 5});
    auto& stillWiggle = still.GetGameObject().AddComponent<IconCircleWiggler>();
    // The component is still there and running; zero speed alone has to keep the icon in place.
    stillWiggle.MoveSpeed = 0.f;
    Run(1.f);
    EXPECT_EQ(still.LocalPosition(), glm::vec3(5, 5, 0));

    RectTransform& moving = Rect("moving", {5, 5});
    auto& wiggle = moving.GetGameObject().AddComponent<IconCircleWiggler>();
    wiggle.Radius = 10.f;
    wiggle.MoveSpeed = 1000.f;
    for (int i = 0; i < 20; ++i) {
        ui.Engine.Step(0.01);
        const glm::vec3 target = wiggle.LastPoint();
        // Checks the point the icon is heading for, not the icon: it has to lie 10 from the
        // starting place (5, 5) in all 20 frames. The high speed makes the icon leave its start
        // within them.
        EXPECT_NEAR(glm::length(glm::vec2(target.x - 5.f, target.y - 5.f)), 10.f, 1e-3f);
    }
    EXPECT_NE(moving.LocalPosition(), glm::vec3(5, 5, 0));
}

TEST_F(MotionEffects, ElementAppearAnimWithADelayWaitsAtScaleZeroThenPlaysOpenAndRests) {
    engine::AnimatorControllerDef def;
    // Idle loops and is the default state, so finding Open later proves that the effect started
    // it. Open lasts 0.3 s and does not loop, which lets the animator come to rest.
    def.layers.push_back({"Base", {{"Idle", 1.f, true, "", ""}, {"Open", 0.3f, false, "", ""}}, "Idle"});
    RectTransform& rect = Rect("appear");
    rect.GetGameObject().SetActive(false);
    auto& animator = rect.GetGameObject().AddComponent<engine::Animator>(def);
    auto& appear = rect.GetGameObject().AddComponent<ElementAppearAnim>();
    appear.Delay = 0.5f;
    rect.GetGameObject().SetActive(true);
    ui.Engine.Step(0.01);
    EXPECT_EQ(rect.LocalScale(), glm::vec3(0.f));
    EXPECT_FALSE(animator.Enabled());
    Run(0.4f);
    EXPECT_EQ(rect.LocalScale(), glm::vec3(0.f));
    // Brings the total to about 0.56 s, just past the delay of 0.5 but well inside the 0.3 s of
    // Open, so the animation is caught while playing.
    Run(0.15f);
    EXPECT_EQ(rect.LocalScale(), glm::vec3(1.f));
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortNameHash, engine::Animator::StringToHash("Open"));
    Run(0.5f);
    EXPECT_FALSE(animator.Enabled());  // rests in the last pose
}

TEST_F(MotionEffects, BlinkScaleTweenerPulsesWhileShownAndStopsWhenHidden) {
    RectTransform& rect = Rect("blink");
    rect.GetGameObject().SetActive(false);
    auto& blink = rect.GetGameObject().AddComponent<BlinkScaleTweener>();
    blink.Ease = foundation::Ease::Linear;
    rect.GetGameObject().SetActive(true);
    Run(0.25f);
    EXPECT_NEAR(rect.LocalScale().x, 1.25f, 0.02f);
    Run(1.0f);  // one full pulse and a quarter of the next: it repeats
    EXPECT_NEAR(rect.LocalScale().x, 1.25f, 0.02f);
    rect.GetGameObject().SetActive(false);
    const glm::vec3 hidden = rect.LocalScale();
    // The count of killed tweens is 0 because hiding has already stopped the pulse; nothing is
    // left running on the rectangle.
    EXPECT_EQ(TweenEngine::Default().KillTarget(&rect), 0);
    Run(0.3f);
    EXPECT_EQ(rect.LocalScale(), hidden);
    rect.GetGameObject().SetActive(true);
    // Read before a frame runs: showing puts the scale back to 1 at once instead of going on from
    // where the pulse was stopped.
    EXPECT_EQ(rect.LocalScale(), glm::vec3(1.f));
}

TEST_F(MotionEffects, AnimSequenceHelperRestartsOnShowAndRewindsOnHideOnlyOnceSetUp) {
    RectTransform& rect = Rect("seq");
    auto& helper = rect.GetGameObject().AddComponent<AnimSequenceHelper>();
    int calls = 0;
    helper.Append(engine::DOLocalMoveX(rect, 100.f, 1.f).SetEase(foundation::Ease::Linear)).AppendCallback([&] { ++calls; });
    // Set on the sequence as well as on the move inside it; an eased sequence would bend the time
    // and spoil the halfway check below.
    helper.Seq().SetEase(foundation::Ease::Linear);
    // Not marked done: showing and hiding leave the sequence alone.
    rect.GetGameObject().SetActive(false);
    rect.GetGameObject().SetActive(true);
    Run(1.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(helper.Seq().IsActive());  // kept after completion for replays
    // Kept to show at the end that the same sequence is replayed and not built anew.
    const auto sequence = helper.Seq();

    // From here on hiding rewinds the sequence and showing restarts it.
    helper.Done();
    rect.GetGameObject().SetActive(false);
    EXPECT_FLOAT_EQ(rect.LocalPosition().x, 0.f);  // rewound to its start
    rect.GetGameObject().SetActive(true);
    Run(0.5f);
    // Half a second of a linear one-second move to 100 gives 50; the tolerance of 2 is worth two
    // frames.
    EXPECT_NEAR(rect.LocalPosition().x, 50.f, 2.f);
    Run(0.6f);
    // The second full run passes the callback once more, so the rewind itself must not have called
    // it.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(helper.Seq(), sequence);
}

/*
 * Checks how animation controllers are chosen for an object and how they report the end of what
 * they play. The tests go through the factory, call the abstract controller, then advance the
 * engine by hand and look at both the returned promise and the animator's real state. Time moves
 * only with those steps, so anything asserted right after a call was done inside that call. Most
 * animator tests share one door object whose states last 0.5 s, 0.3 s and a looping 1 s, and the
 * durations passed to Run are chosen around those lengths. The last test covers the controller
 * given to an object with neither animator nor skeleton.
 */
#include <typeinfo>

#include "AnimationFixture.h"
#include "engine/rendering/Renderers.h"
#include "game/world/animation/AnimationController.h"
#include "game/world/animation/AnimationControllerFactory.h"
#include "game/world/animation/AnimatorAnimationController.h"
#include "game/world/animation/SkeletonAnimationControllers.h"

using namespace game;
using Promise = foundation::Promise<void>;

namespace {

const AnimationData OPEN("open");
const AnimationData CLOSE("close");
const AnimationData IDLE("idle");
// Names no state of the door, so it exercises the path where the animator has nothing to enter.
const AnimationData MISSING("fly");
// Used as the name of a boolean parameter, not of a state to play.
const AnimationData WALK("walk");

// Each test starts with an active door in its idle state and a controller on which nothing has
// been played yet.
class AnimatorControllerTest : public test::AnimationFixture {
protected:
    // The animator has to be added before the factory is called, because the factory picks the
    // controller type from the components it finds at that moment.
    AnimatorControllerTest() : door(engine.CreateObject("Door")) {
        animator = &door.AddComponent<engine::Animator>(DoorStates());
        controller = AnimationControllerFactory::CreateAnimationController(door);
    }
    // Reads the state from the animator itself, so a test can tell what really plays from what the
    // controller has recorded.
    std::int32_t StateHash() const { return animator->GetCurrentAnimatorStateInfo(0).shortNameHash; }

    engine::GameObject& door;
    engine::Animator* animator = nullptr;
    AbstractAnimationController* controller = nullptr;
};

} // namespace

TEST(AnimationDataTest, EqualByHashAndUnequalToAbsent) {
    EXPECT_EQ(AnimationData("open"), AnimationData("open"));
    // The hash must be the animator's own, since a state is recognised by comparing it with
    // shortNameHash.
    EXPECT_EQ(AnimationData("open").GetHashCode(), engine::AnimatorModel::StringToHash("open"));
    EXPECT_FALSE(AnimationData("open") == AnimationData("close"));
    EXPECT_NE(AnimationRef(OPEN), AnimationRef());
    EXPECT_EQ(AnimationRef(), AnimationRef());
}

TEST_F(AnimatorControllerTest, FactoryChoosesByTheObjectsOwnComponents) {
    struct Case {
        const char* name;
        bool animator, world, ui, inChild;
        const std::type_info& expected;
    };
    // The order of precedence is animator, then world skeleton, then UI skeleton, then the sprite
    // fallback. The "world skeleton" row sets both skeleton flags to show that the world one wins.
    const Case cases[] = {
        {"animator", true, false, false, false, typeid(AnimatorAnimationController)},
        {"animator wins over a skeleton", true, true, false, false, typeid(AnimatorAnimationController)},
        {"world skeleton", false, true, true, false, typeid(SkeletonAnimationController)},
        {"ui skeleton", false, false, true, false, typeid(SkeletonUiAnimationController)},
        {"nothing", false, false, false, false, typeid(AnimationController)},
        {"children do not count", true, true, true, true, typeid(AnimationController)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& go = engine.CreateObject(c.name);
        // With inChild set, all the components go one level down and the object itself stays bare,
        // which is why the last row expects the fallback.
        engine::GameObject& holder = c.inChild ? go.CreateChild("child") : go;
        if (c.animator) holder.AddComponent<engine::Animator>(DoorStates());
        if (c.world) holder.AddComponent<engine::SkeletonAnimation>(Hero());
        if (c.ui) holder.AddComponent<engine::SkeletonGraphic>(Hero());
        AbstractAnimationController* made = AnimationControllerFactory::CreateAnimationController(go);
        ASSERT_NE(made, nullptr);
        // Dereferencing the pointer makes typeid give the dynamic type, and the match is exact: a
        // class derived from the expected one would fail.
        EXPECT_EQ(typeid(*made), c.expected);
        EXPECT_EQ(&made->GetGameObject(), &go);
        // A controller already there is kept, whatever its kind.
        EXPECT_EQ(AnimationControllerFactory::CreateAnimationController(go), made);
        EXPECT_EQ(go.GetComponents<AbstractAnimationController>().size(), 1u);
    }
    // The sprite fallback plays nothing and resolves at once.
    engine::GameObject& plain = engine.CreateObject("Plain");
    auto* fallback = AnimationControllerFactory::CreateAnimationController(plain);
    EXPECT_TRUE(fallback->Play(OPEN, false).IsResolved());
    EXPECT_FALSE(fallback->HasAnimation(OPEN));
}

TEST_F(AnimatorControllerTest, FactorySearchesTheTargetAndAttachesToTheObject) {
    engine::GameObject& view = engine.CreateObject("View");
    // The third argument is the object searched for an animator, while the controller is attached
    // to the first.
    auto* made = AnimationControllerFactory::CreateAnimationController(view, false, &door);
    // The door already has one, but the view has none: a new one, driving the door's animator.
    ASSERT_EQ(typeid(*made), typeid(AnimatorAnimationController));
    EXPECT_EQ(&made->GetGameObject(), &view);
    EXPECT_EQ(static_cast<AnimatorAnimationController*>(made)->GetAnimator(), animator);
    EXPECT_TRUE(animator->KeepStateOnDisable());
}

TEST_F(AnimatorControllerTest, NonLoopingPlayResolvesAtTheEndOfTheState) {
    Promise p = controller->Play(OPEN, false);
    EXPECT_TRUE(p.IsPending());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(OPEN));
    EXPECT_EQ(controller->LastPlayingAnimation(), AnimationRef(OPEN));
    EXPECT_TRUE(controller->PlayOnInvisible());
    // 0.4 s is short of the 0.5 s state and the next run brings the total to 0.6 s, so neither
    // check falls on the frame where the state ends.
    Run(0.4f);
    EXPECT_TRUE(p.IsPending());
    Run(0.2f);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef());
    EXPECT_EQ(controller->LastPlayedAnimation(), AnimationRef(OPEN));
}

TEST_F(AnimatorControllerTest, RepeatedPlayKeepsWatchingAndTheStateCanBePlayedAgain) {
    Promise first = controller->Play(OPEN, false);
    Run(0.2f);
    Promise second = controller->Play(OPEN, false);
    EXPECT_TRUE(second == first);
    EXPECT_TRUE(first.IsPending());  // not resolved early, not restarted
    // After 0.2 s of 0.5 s the normalized time is about 0.4; a restart would have put it back to
    // 0.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f);
    // This brings the total to 0.6 s. Had the second call restarted the state, only 0.4 s of it
    // would have passed and the promise would still be pending.
    Run(0.4f);
    EXPECT_TRUE(first.IsResolved());
    // Once ended, the same state plays again.
    Promise third = controller->Play(OPEN, false);
    EXPECT_TRUE(third.IsPending());
    EXPECT_EQ(StateHash(), OPEN.Hash());
    // A finished state has to be rewound, otherwise the replay would stand at its end and resolve
    // too early.
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f);
    Run(0.6f);
    EXPECT_TRUE(third.IsResolved());
}

TEST_F(AnimatorControllerTest, AnotherPlayResolvesThePendingOneFirst) {
    Promise open = controller->Play(OPEN, false);
    Run(0.1f);
    bool openDoneBeforeClose = false;
    // The callback runs inside the next Play call, while the animator has not yet entered "close".
    // Code waiting on the old animation therefore still sees the old state.
    open.Then([&] { openDoneBeforeClose = StateHash() != CLOSE.Hash(); });
    Promise close = controller->Play(CLOSE, false);
    EXPECT_TRUE(open.IsResolved());
    EXPECT_TRUE(openDoneBeforeClose);
    EXPECT_TRUE(close.IsPending());
    Run(0.4f);
    EXPECT_TRUE(close.IsResolved());
}

TEST_F(AnimatorControllerTest, LoopingPlayResolvesAtOnceAndStaysCurrent) {
    // Starting from false makes the restore visible, as a non-looping play leaves this flag true
    // while it runs.
    controller->SetPlayOnInvisible(false);
    Promise p = controller->Play(IDLE, true);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(IDLE));
    EXPECT_FALSE(controller->PlayOnInvisible());  // restored at once
    Run(2.f);
    EXPECT_TRUE(controller->Play(IDLE, true) == p);  // again: nothing changes
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(IDLE));
}

// Play itself does not report an unknown state: the promise comes back pending, and one step
// settles it, so a caller is not left waiting forever.
TEST_F(AnimatorControllerTest, MissingStateResolvesAtTheFirstFrameCheck) {
    Promise p = controller->Play(MISSING, false);
    EXPECT_TRUE(p.IsPending());
    engine.Step(0.02);
    EXPECT_TRUE(p.IsResolved());
    EXPECT_FALSE(controller->HasAnimation(MISSING));
    EXPECT_TRUE(controller->HasAnimation(CLOSE));
}

TEST_F(AnimatorControllerTest, InactiveObjectPlaysNothingAndRecordsNothingAsCurrent) {
    door.SetActive(false);
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        Promise p = controller->Play(loop ? IDLE : OPEN, loop);
        EXPECT_TRUE(p.IsResolved());
        EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef());
        // The skipped animation still counts as last played, although it never became current.
        EXPECT_EQ(controller->LastPlayedAnimation(), AnimationRef(loop ? IDLE : OPEN));
    }
    door.SetActive(true);
    // Nothing was recorded, so the looping state really plays now.
    EXPECT_TRUE(controller->Play(IDLE, true).IsResolved());
    // The door starts in idle, so the state is moved to "close" first; without that, the idle
    // check below would pass even if Play did nothing.
    controller->Play(CLOSE, false);
    EXPECT_EQ(StateHash(), CLOSE.Hash());
    controller->Play(IDLE, true);
    EXPECT_EQ(StateHash(), IDLE.Hash());
}

// The value is not queued: activating the object later does not apply it, and the caller has to
// set it again.
TEST_F(AnimatorControllerTest, ParametersAreDroppedOnAnInactiveObject) {
    door.SetActive(false);
    controller->SetBoolean(WALK, true);
    door.SetActive(true);
    EXPECT_FALSE(animator->GetBool(WALK.Hash()));
    controller->SetBoolean(WALK, true);
    EXPECT_TRUE(animator->GetBool(WALK.Hash()));
}

TEST_F(AnimatorControllerTest, PlaySequencePlaysInOrderAndLoopsTheLastWhenAsked) {
    std::vector<AnimationData> list{OPEN, CLOSE, OPEN};
    Promise once = controller->PlaySequence(list, false);
    EXPECT_EQ(StateHash(), OPEN.Hash());
    // The states end at 0.5, 0.8 and 1.3 s in all, and the checks come at 0.55, 0.9 and 1.45 s,
    // which leaves some frames for each hand-over.
    Run(0.55f);
    EXPECT_EQ(StateHash(), CLOSE.Hash());
    Run(0.35f);
    EXPECT_EQ(StateHash(), OPEN.Hash());
    EXPECT_TRUE(once.IsPending());
    Run(0.55f);
    EXPECT_TRUE(once.IsResolved());

    std::vector<AnimationData> looped{OPEN, CLOSE, IDLE};
    Promise loopLast = controller->PlaySequence(looped, true);
    // The caller's list may be cleared while the sequence runs: it plays on as asked.
    looped.clear();
    Run(0.55f);
    EXPECT_EQ(StateHash(), CLOSE.Hash());
    EXPECT_TRUE(loopLast.IsPending());
    Run(0.35f);
    EXPECT_TRUE(loopLast.IsResolved());  // the last one has started
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(IDLE));
    // An empty list has nothing to wait for, so it resolves at once even when looping is asked
    // for.
    EXPECT_TRUE(controller->PlaySequence({}, true).IsResolved());
}

TEST_F(AnimatorControllerTest, DestroyingTheObjectResolvesThePendingPlay) {
    Promise p = controller->Play(OPEN, false);
    engine.Destroy(door);
    // One step is run before the check, and the promise must be resolved by then so that code
    // waiting on it can go on after the object is gone.
    engine.Step(0.02);
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(AnimatorControllerTest, HalfAlphaStopsTheAnimatorAndItsParticles) {
    auto& sprite = door.CreateChild("Body").AddComponent<engine::SpriteRenderer>();
    auto& sparks = door.CreateChild("Sparks").AddComponent<engine::ParticleSystem>(1.f, true);
    // 1 on a fresh controller is skipped: nothing on the object changes.
    sparks.Stop();
    // Setting 1 further down starts the particles again, so the stopped particles serve as the
    // probe here: had this call done its work, they would be playing.
    controller->SetAlpha(1.f);
    EXPECT_FALSE(sparks.IsPlaying());

    controller->SetAlpha(0.5f);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.5f);
    controller->SetAlpha(1.f);
    EXPECT_TRUE(animator->Enabled());
    EXPECT_TRUE(sparks.IsPlaying());
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 1.f);
}

// With nothing played through the controller, the promise follows the animator's current state,
// and a change made directly on the animator resolves it.
TEST_F(AnimatorControllerTest, OnCompleteWithoutAPlayWaitsForAChangeOfState) {
    Promise changed = controller->OnCompleteCurrentAnimation();
    Run(0.2f);
    EXPECT_TRUE(changed.IsPending());
    animator->Play(CLOSE.Hash());
    engine.Step(0.02);
    EXPECT_TRUE(changed.IsResolved());
}

TEST_F(AnimatorControllerTest, BonesAreChildrenOfTheAnimator) {
    door.CreateChild("Hinge").GetTransform().SetLocalPosition({2, 3, 4});
    EXPECT_TRUE(controller->HasBone("Hinge"));
    // The z of 4 is dropped, as the result has two components.
    EXPECT_EQ(controller->GetBoneLocalPosition("Hinge"), glm::vec2(2, 3));
    EXPECT_FALSE(controller->HasBone("Nope"));
    // An unknown bone gives the origin, the same as a real bone placed there; HasBone tells the
    // two apart.
    EXPECT_EQ(controller->GetBoneLocalPosition("Nope"), glm::vec2(0, 0));
    // These names are not the ones passed to Play: the state played as "open" is listed as
    // "door_open".
    EXPECT_EQ(controller->GetAnimations(), (std::vector<std::string>{"idle", "door_open", "door_close"}));
}

using SpriteFallbackTest = test::AnimationFixture;

TEST_F(SpriteFallbackTest, TintsSpritesAndTileMapsBelow) {
    engine::GameObject& sign = engine.CreateObject("Sign");
    auto& sprite = sign.AddComponent<engine::SpriteRenderer>();
    // Two levels down, so the tint and the bone lookup must reach all descendants and not just
    // direct children.
    auto& tiles = sign.CreateChild("Deep").CreateChild("Tiles").AddComponent<engine::Tilemap>();
    auto& smoke = sign.CreateChild("Smoke").AddComponent<engine::ParticleSystem>(1.f, true);
    auto* controller = AnimationControllerFactory::CreateAnimationController(sign);
    controller->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(tiles.GetColor().a, 0.25f);
    EXPECT_FALSE(smoke.IsPlaying());
    controller->SetColor({1, 0, 0, 0.75f});
    EXPECT_EQ(tiles.GetColor(), (foundation::Color{1, 0, 0, 0.75f}));
    // The colour's own alpha of 0.75 reaches the tiles, yet the controller still reports the 0.25
    // set before: SetColor does not update the stored alpha.
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.25f);
    EXPECT_TRUE(controller->HasBone("Tiles"));
    EXPECT_FALSE(controller->Enabled());
}

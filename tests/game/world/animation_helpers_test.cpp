/*
 * Checks that fades, colour changes and animation lists reach the controllers in a scene, and that
 * the asset manager hands out controllers ready for use. HelpersTest builds its objects directly,
 * sets them up while inactive when waking matters, and moves time with Run before it looks at
 * alpha or the animator's state. CreatorsTest writes JSON resources into a temporary directory and
 * puts a fake source behind the loader. There the order is fixed: request, Pump to deliver the
 * queued loads, then read the results.
 */
#include <filesystem>
#include <fstream>

#include "AnimationFixture.h"
#include "engine/WorldComponents.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "foundation/reactive/FramePump.h"
#include "game/data/assets/AssetsLoader.h"
#include "game/data/assets/AssetsManager.h"
#include "game/ui/UtilsVisual.h"
#include "game/world/animation/AnimationControllerFactory.h"
#include "game/world/animation/AnimationHelper.h"
#include "game/world/animation/AnimatorAnimationController.h"
#include "game/world/animation/SkeletonAnimationControllers.h"
#include "support/engine/TempDir.h"

using namespace game;

namespace {

const AnimationData OPEN("open");
const AnimationData CLOSE("close");
const AnimationData IDLE("idle");

class HelpersTest : public test::AnimationFixture {
protected:
    // An inactive door with an animator, so that components can be set up before waking.
    engine::GameObject& Door() {
        engine::GameObject& door = engine.CreateObject("Door");
        door.SetActive(false);
        animator = &door.AddComponent<engine::Animator>(DoorStates());
        return door;
    }
    std::int32_t StateHash() const { return animator->GetCurrentAnimatorStateInfo(0).shortNameHash; }

    engine::Animator* animator = nullptr;
};

} // namespace

TEST_F(HelpersTest, FadeOverATreeDrivesTheControllerInPlaceOfItsSkeleton) {
    engine::GameObject& root = engine.CreateObject("Root");
    auto& sprite = root.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& hero = root.CreateChild("Hero");
    auto& skeleton = hero.AddComponent<engine::SkeletonAnimation>(Hero());
    auto* controller = AnimationControllerFactory::CreateAnimationController(hero);
    // Fades towards alpha 0 over one second. The two runs add up to 1.05 s, so the checks fall
    // mid-fade and just past the end.
    auto done = Utils::Fade(&root, 0.f, 1.f);
    Run(0.5f);
    EXPECT_GT(controller->Alpha(), 0.f);
    EXPECT_LT(controller->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(controller->Alpha(), sprite.GetColor().a);
    Run(0.55f);
    EXPECT_TRUE(done.IsResolved());
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.f);
    EXPECT_FLOAT_EQ(skeleton.Skeleton().GetColor().a, 0.f);

    Utils::SetAlpha(&root, 0.5f);
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.5f);
    Utils::SetColor(&root, {1, 0, 0, 0.25f});
    EXPECT_EQ(skeleton.Skeleton().GetColor(), (foundation::Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(sprite.GetColor(), (foundation::Color{1, 0, 0, 0.25f}));
}

TEST_F(HelpersTest, FadeOfAnAnimatorTreeStopsTheAnimatorBelowFullAlpha) {
    engine::GameObject& door = Door();
    door.SetActive(true);
    auto& sparks = door.CreateChild("Sparks").AddComponent<engine::ParticleSystem>(1.f, true);
    AnimationControllerFactory::CreateAnimationController(door);
    // A duration of zero applies the target at once: no Run follows, yet the animator and the
    // child's particles are already expected to have stopped.
    Utils::Fade(&door, 0.5f, 0.f);
    EXPECT_FALSE(animator->Enabled());
    EXPECT_FALSE(sparks.IsPlaying());
}

TEST_F(HelpersTest, CustomControllerPlaysEachOnceAndTheLastLooping) {
    engine::GameObject& door = Door();
    // The list is given while the door is inactive, so it is there when SetActive(true) wakes the
    // component; the first state is checked without any time passing.
    door.AddComponent<CustomAnimationController>().SetAnimations({"open", "close", "idle"});
    door.SetActive(true);
    auto* controller = door.GetComponent<AbstractAnimationController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(StateHash(), OPEN.Hash());
    // By 0.55 s "open" has given way to "close", and by 0.9 s in total "close" has given way to
    // "idle".
    Run(0.55f);
    EXPECT_EQ(StateHash(), CLOSE.Hash());
    Run(0.35f);
    EXPECT_EQ(StateHash(), IDLE.Hash());
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(IDLE));
    Run(3.f);
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(IDLE));
}

TEST_F(HelpersTest, AnimationHelperWaitsTransparentAndStopsWhenHidden) {
    engine::GameObject& door = Door();
    auto* controller = AnimationControllerFactory::CreateAnimationController(door);
    auto& helper = door.AddComponent<AnimationHelper>();
    helper.SetStartDelay(0.5f);
    helper.SetAnimations({"open", "idle"});
    door.SetActive(true);
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.f);
    Run(0.2f);
    // Hidden 0.2 s into the 0.5 s delay. Had the countdown gone on, the next run would bring it to
    // 0.7 s and the list would have started.
    door.SetActive(false);
    Run(0.5f);
    EXPECT_FLOAT_EQ(controller->Alpha(), 0.f);
    EXPECT_EQ(controller->LastPlayedAnimation(), AnimationRef());

    door.SetActive(true);  // shown again: the delay starts over, then the list plays
    Run(0.55f);
    EXPECT_FLOAT_EQ(controller->Alpha(), 1.f);
    EXPECT_EQ(StateHash(), OPEN.Hash());
    // The run before spent 0.5 s on the delay and about 0.05 s on "open"; after roughly 0.6 s of
    // "open" the list has moved on.
    Run(0.55f);
    EXPECT_EQ(controller->CurrentPlayingAnimation(), AnimationRef(IDLE));
}

namespace {

// Serves templates and skeleton files from the engine's resources, one frame later.
class ResourceSourceFake final : public IAssetSource {
public:
    explicit ResourceSourceFake(engine::Engine& engine) : _engine(engine) {}
    bool CanLocate(const std::string&, std::type_index) const override { return false; }
    // Queues the request and returns before calling done, so callers go through their pending
    // state. The job copies path, type and done because it runs after this call has returned.
    int Load(const std::string& path, std::type_index type, Progress, Done done) override {
        _pending.push_back([this, path, type, done] {
            if (type == typeid(engine::SkeletonDataAsset)) {
                done(engine::SkeletonDataAsset::Load(_engine, path));
                return;
            }
            const engine::Template* t = _engine.LoadTemplate(path);
            // An aliasing shared_ptr with an empty owner: it points at the template but never
            // deletes it. The cast is needed because the void here is not const.
            done(t ? std::shared_ptr<void>(std::shared_ptr<void>{}, const_cast<engine::Template*>(t)) : nullptr);
        });
        return 0;
    }
    void Release(int) override {}
    void Pump() {
        // The queue is moved out before any job runs. A callback that asks for another asset then
        // appends to the fresh queue, not to the vector being walked, and that load waits for the
        // next Pump.
        auto p = std::move(_pending);
        _pending.clear();
        for (auto& f : p) f();
    }

private:
    engine::Engine& _engine;
    std::vector<std::function<void()>> _pending;
};

// The second bone stands at 50, 200, and the icon made from this skeleton is expected to measure
// 50 x 200.
constexpr const char* HERO = R"({
  "bones": [{"name": "root"}, {"name": "top", "parent": 0, "position": {"x": 50, "y": 200}}],
  "slots": [{"name": "body", "bone": 0, "attachment": "body"}],
  "animations": [{"name": "idle", "duration": 1}],
  "atlases": [{"name": "hero", "materials": [{"name": "hero_Material", "shader": "Spine/Skeleton"}]}]
})";

class CreatorsTest : public ::testing::Test {
protected:
    CreatorsTest() : engine2({.resourcesDir = dir.Path()}), source(engine2), loader(source, source), manager(engine2, loader) {
        engine::RegisterWorldComponents();
        foundation::FramePump::Default().Reset();
        Write("Skeletons/Hero.json", HERO);
        Write("Prefabs/Door.json", R"({"name": "Door", "components": [{"type": "SpriteRenderer"}],
            "children": [{"name": "Art", "active": false, "components": [{"type": "SkeletonAnimation", "data": "Skeletons/Hero"}]}]})");
    }
    // Makes the folders first, since ofstream creates none. The stream is a temporary, so the text
    // is flushed and the file closed when the statement ends, before a load can read it.
    void Write(const std::string& name, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(dir.Path()) / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The body runs before the members are destroyed, so the shared default pump is reset while
    // the engine and manager still exist.
    ~CreatorsTest() override { foundation::FramePump::Default().Reset(); }

    // The declaration order is the construction order and must stay: the engine takes the
    // directory's path, the source the engine, the loader the source, the manager the engine and
    // loader.
    test::TempDir dir;
    engine::Engine engine2;
    ResourceSourceFake source;
    AssetsLoader loader;
    AssetsManager manager;
};

} // namespace

TEST_F(CreatorsTest, SkeletonCreatorsResolveWithReadyControllers) {
    engine::GameObject& canvas = engine2.CreateObject("Canvas");
    auto& parentRect = canvas.AddComponent<engine::ui::RectTransform>();
    // For a 50 x 200 icon the width allows a scale of (110 - 5) / 50 = 2.1 and the height (210 -
    // 5) / 200 = 1.025; the smaller one fits on both axes.
    parentRect.SetSizeDelta({110, 210});
    auto ui = manager.CreateSpineGraphic("Skeletons/Hero", &parentRect, "idle", true);
    engine::GameObject& holder = engine2.CreateObject("Holder");
    auto world = manager.CreateSpineAnimation("Skeletons/Hero", &holder);
    auto missing = manager.CreateSpineAnimation("Skeletons/None", &holder);
    EXPECT_TRUE(ui.IsPending());
    // One Pump answers all three requests, the unknown path included: that one resolves with a
    // null controller instead of staying pending.
    source.Pump();

    ASSERT_TRUE(ui.IsResolved());
    auto* uiController = ui.Value().Get();
    ASSERT_NE(uiController, nullptr);
    EXPECT_NE(dynamic_cast<SkeletonUiAnimationController*>(uiController), nullptr);
    EXPECT_EQ(uiController->CurrentPlayingAnimation(), AnimationRef(IDLE));
    engine::GameObject& icon = uiController->GetGameObject();
    EXPECT_EQ(icon.Name(), "Skeletons/Hero");
    EXPECT_EQ(icon.Layer(), 5);
    auto* rect = icon.GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(50, 200));
    // Fitted into 110 x 210 less the border of 5: the height decides.
    EXPECT_FLOAT_EQ(rect->LocalScale().x, 205.f / 200.f);
    EXPECT_FLOAT_EQ(rect->LocalScale().z, 1.f);

    ASSERT_TRUE(world.IsResolved());
    auto* worldController = dynamic_cast<SkeletonAnimationController*>(world.Value().Get());
    ASSERT_NE(worldController, nullptr);
    EXPECT_EQ(worldController->GetGameObject().GetTransform().Parent(), &holder.GetTransform());
    EXPECT_TRUE(worldController->HasAnimation(IDLE));
    ASSERT_TRUE(missing.IsResolved());
    EXPECT_EQ(missing.Value().Get(), nullptr);
}

TEST_F(CreatorsTest, AnimatedTemplateGetsItsControllerAndShadersAreFixed) {
    auto made = manager.CreateAnimation("Prefabs/Door", nullptr);
    source.Pump();
    ASSERT_TRUE(made.IsResolved());
    AbstractAnimationController* controller = made.Value().Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->Play(OPEN, false).IsResolved());  // a plain sprite object

    engine::GameObject& door = controller->GetGameObject();
    auto* art = door.FindChild("Art")->GetComponent<engine::SkeletonAnimation>();
    art->GetGameObject().SetActive(true);  // wakes and loads its skeleton file
    door.GetComponent<engine::SpriteRenderer>()->SetMaterial(std::make_shared<engine::Material>("m", "Sprites/Default"));
    AssetsLoader::FixSpritesShaders(door);
    ASSERT_EQ(art->CustomMaterialOverride().size(), 1u);
    EXPECT_EQ(art->CustomMaterialOverride()[0].second->Shader(), "Spine/Skeleton");
    EXPECT_EQ(door.GetComponent<engine::SpriteRenderer>()->GetMaterial()->Shader(), "Sprites/Default");
}

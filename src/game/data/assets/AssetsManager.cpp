/*
 * Turns loaded assets into scene objects: template instances, skeletons with an animation
 * controller, and sprites. The asynchronous methods ask the loader for the asset and finish in a
 * continuation; parents travel there as handles, because they may be destroyed in the meantime. A
 * missing asset comes out as an empty handle or a null sprite. CreateAnimation builds on Create,
 * while CreateSync uses only the built-in resources and needs no promise. The asynchronous loads
 * name no owner, so their paths are held by the loader's shared owner.
 */
#include "game/data/assets/AssetsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/common.hpp>
#include <limits>

#include "engine/animation/SkeletonComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "foundation/log/LogSink.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/ui/effects/ScreenFitting.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/animation/AnimationControllerFactory.h"

namespace game {

namespace {

constexpr int UI_LAYER = 5;  // the engine's built-in layer "UI"
constexpr float FIT_BORDER = 5.f;

// The skeleton's extent from its bones; a skeleton without bones keeps the given size.
void FitToBounds(engine::ui::RectTransform& rect, const engine::SkeletonData& data) {
    if (data.Bones().empty()) return;
    // Both corners start at the opposite extreme, so the first bone sets them. lowest() is needed
    // because min() is a tiny positive float and would be wrong for all-negative positions. Bones
    // at (-40, 0) and (60, 150) give a size of 100 by 150; a single bone gives zero.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& bone : data.Bones()) {
        lo = glm::min(lo, bone.position);
        hi = glm::max(hi, bone.position);
    }
    rect.SetSizeDelta(hi - lo);
}

} // namespace

foundation::Promise<engine::Handle<engine::GameObject>> AssetsManager::Create(const std::string& path,
                                                                              engine::GameObject* parent,
                                                                              bool needCache) {
    using Result = engine::Handle<engine::GameObject>;
    // Tells "no parent was asked for" from "the parent is gone", since the handle is null in both
    // cases. Without it, an instance whose parent was destroyed would appear as a root.
    bool hadParent = parent != nullptr;
    Result parentHandle(parent);
    if (path.empty()) {
        foundation::LogSink::Error(fmt::format("[ERROR] path null: {0} loader null: {1}", "True", "False"));
        return foundation::Promise<Result>::Resolved(Result{});
    }
    // The flag decides only whether the template stays in the loader's cache; each call still
    // makes a new instance.
    auto load = needCache ? _loader.LoadAndCache<const engine::Template>(path)
                          : _loader.Load<const engine::Template>(path);
    return load.Then([this, hadParent, parentHandle](const std::shared_ptr<const engine::Template>& original) {
        if (!original) return Result{};
        // The parent may have gone while the template loaded.
        if (hadParent && !parentHandle.IsValid()) return Result{};
        return Result(_engine.Instantiate(*original, hadParent ? parentHandle.Get() : nullptr));
    });
}

// The parent is used before this returns, so a plain pointer is enough here.
engine::GameObject* AssetsManager::CreateSync(const std::string& path, engine::GameObject* parent) {
    if (path.empty()) return nullptr;
    std::shared_ptr<const engine::Template> original = _loader.LoadSync<const engine::Template>(path);
    if (!original) return nullptr;
    return _engine.Instantiate(*original, parent);
}

foundation::Promise<AssetsManager::ControllerHandle> AssetsManager::CreateSpineGraphic(
    const std::string& path, engine::ui::RectTransform* parent, const std::string& animation, bool fit) {
    engine::Handle<engine::ui::RectTransform> parentHandle(parent);
    const bool hadParent = parent != nullptr;
    return _loader.Load<engine::SkeletonDataAsset>(path).Then(
        [this, path, parentHandle, hadParent, animation, fit](const std::shared_ptr<engine::SkeletonDataAsset>& asset) {
            // Checked before anything is created, so a failure leaves no half-built object in the
            // scene.
            if (!asset || !asset->skeletonData || (hadParent && !parentHandle.IsValid())) return ControllerHandle{};
            // Null here only when no parent was asked for; a destroyed one has already ended the
            // call above.
            engine::ui::RectTransform* parentRect = parentHandle.Get();
            engine::GameObject& go =
                parentRect ? parentRect->GetGameObject().CreateChild(path) : _engine.CreateObject(path);
            auto& rect = go.AddComponent<engine::ui::RectTransform>();
            auto& graphic = go.AddComponent<engine::SkeletonGraphic>();
            graphic.SetSkeletonDataAsset(asset);
            // Without base prefabs the graphic keeps the material it has.
            if (BasePrefabs* prefabs = Game::FindBasePrefabs()) graphic.SetMaterial(prefabs->DefaultSkeletonMaterial.Renderer);
            AbstractAnimationController* controller = AnimationControllerFactory::CreateAnimationController(go);
            if (!animation.empty()) {
                const AnimationData data(animation);
                // An animation the skeleton lacks is skipped, and the controller is still
                // returned, just not told to play.
                if (controller->HasAnimation(data)) controller->Play(data, true);
            }
            // The rectangle takes the skeleton's size before it is scaled into the parent. With no
            // parent there is nothing to fit into, so the fit flag has no effect.
            FitToBounds(rect, *asset->skeletonData);
            if (fit && parentRect) RectFitter::FitRectTransformScale(&rect, parentRect, FIT_BORDER);
            controller->GetGameObject().SetLayer(UI_LAYER);
            return ControllerHandle(controller);
        });
}

foundation::Promise<AssetsManager::ControllerHandle> AssetsManager::CreateSpineAnimation(const std::string& path,
                                                                                         engine::GameObject* parent) {
    engine::Handle<engine::GameObject> parentHandle(parent);
    return _loader.Load<engine::SkeletonDataAsset>(path).Then(
        [this, path, parentHandle](const std::shared_ptr<engine::SkeletonDataAsset>& asset) {
            if (!asset || !asset->skeletonData) return ControllerHandle{};
            engine::GameObject& go = _engine.CreateObject(path);
            go.AddComponent<engine::SkeletonAnimation>().SetSkeletonDataAsset(asset);
            // Unlike in CreateSpineGraphic, a parent destroyed during the load does not cancel the
            // call: the skeleton is made anyway and stays a root. The zero local position puts it
            // at the origin of a parent that is still alive.
            if (engine::GameObject* p = parentHandle.Get()) {
                go.GetTransform().SetParent(&p->GetTransform(), false);
                go.GetTransform().SetLocalPosition({0.f, 0.f, 0.f});
            }
            return ControllerHandle(AnimationControllerFactory::CreateAnimationController(go));
        });
}

foundation::Promise<AssetsManager::ControllerHandle> AssetsManager::CreateAnimation(const std::string& path,
                                                                                    engine::GameObject* parent) {
    // Each failure in Create arrives as an empty handle, so the one null check below covers a
    // missing template and a lost parent alike. The template is not cached.
    return Create(path, parent, false).Then([](const engine::Handle<engine::GameObject>& instance) {
        engine::GameObject* go = instance.Get();
        if (!go) return ControllerHandle{};
        return ControllerHandle(AnimationControllerFactory::CreateAnimationController(*go));
    });
}

foundation::Promise<engine::ui::SpritePtr> AssetsManager::CreateSprite(const std::string& path, bool needCache) {
    // An empty path is answered without asking the loader, so no hold is recorded; unlike Create,
    // nothing is logged.
    if (path.empty()) return foundation::Promise<engine::ui::SpritePtr>::Resolved(nullptr);
    auto load = needCache ? _loader.LoadAndCache<const engine::ui::Sprite>(path)
                          : _loader.Load<const engine::ui::Sprite>(path);
    return load.Then([](const std::shared_ptr<const engine::ui::Sprite>& sprite) { return engine::ui::SpritePtr(sprite); });
}

} // namespace game

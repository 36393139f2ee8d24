/*
 * Changes how whole object trees look and runs short animations for the views, along with some
 * rectangle, camera and colour arithmetic. The alpha, colour and mask calls flatten a tree into a
 * list and set the components they know on each object, while the material calls let the object
 * visit its own components. Tweens with getters and setters of their own reach their component
 * through a handle and are linked to an object's lifetime. The promises of these tweens are
 * resolved when the tween is killed, so a waiter is released even if the object dies first.
 * Materials and the floating-text template come from the base prefabs, which may be absent.
 */
#include "game/ui/UtilsVisual.h"

#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/Engine.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"
#include "game/ui/ColorUtils.h"
#include "game/ui/FloatingText.h"
#include "game/world/animation/AbstractAnimationController.h"

namespace game::Utils {

using foundation::TweenEngine;

namespace {

constexpr const char* TAG = "[Utils] ";

// The tree in its collecting order: each child followed by its descendants, the object last.
std::vector<engine::GameObject*> Tree(engine::GameObject& root) {
    // For a root with children A and B, where A holds C, the order is A, C, B, root. Fade relies
    // on the root coming last when it picks its starting alpha.
    std::vector<engine::GameObject*> out = GetAllObjectsInTransformList(&root.GetTransform());
    out.push_back(&root);
    return out;
}

// One graphic's alpha, read and written through a handle (it may die meanwhile).
struct AlphaSlot {
    std::function<float()> get;
    std::function<void(float)> set;
};

template <class T, class Get, class Set>
AlphaSlot Slot(T* component, Get get, Set set) {
    // The handle is captured by value in both functions. Once the component is gone, reading gives
    // 0 and writing does nothing, so a running tween can outlast single parts of the tree.
    engine::Handle<T> h(component);
    return {[h, get] { return h.Get() ? get(*h.Get()) : 0.f; },
            [h, set](float a) {
                if (T* c = h.Get()) set(*c, a);
            }};
}

// Appends one slot per component found, so an object with both an image and a text gives two.
void CollectAlphas(engine::GameObject& go, std::vector<AlphaSlot>& out) {
    auto graphicAlpha = [](engine::ui::Graphic& g) { return g.GetColor().a; };
    auto graphicSet = [](engine::ui::Graphic& g, float a) { g.SetColor(ColorUtils::SetAlpha(g.GetColor(), a)); };
    if (auto* image = go.GetComponent<engine::ui::Image>()) out.push_back(Slot(image, graphicAlpha, graphicSet));
    if (auto* sprite = go.GetComponent<engine::SpriteRenderer>()) {
        out.push_back(Slot(
            sprite, [](engine::SpriteRenderer& s) { return s.GetColor().a; },
            [](engine::SpriteRenderer& s, float a) { s.SetColor(ColorUtils::SetAlpha(s.GetColor(), a)); }));
    }
    if (auto* text = go.GetComponent<engine::ui::Text>()) out.push_back(Slot(text, graphicAlpha, graphicSet));
    if (auto* controller = go.GetComponent<AbstractAnimationController>()) {
        // The controller already covers its skeleton.
        out.push_back(Slot(
            controller, [](AbstractAnimationController& c) { return c.Alpha(); },
            [](AbstractAnimationController& c, float a) { c.SetAlpha(a); }));
        // Leaving here keeps the skeleton from getting a second slot beside its controller's.
        return;
    }
    auto skeletonAlpha = [](engine::SkeletonComponent& s) { return s.Skeleton().GetColor().a; };
    if (auto* ui = go.GetComponent<engine::SkeletonGraphic>()) {
        // Redrawn at once: a frozen skeleton would keep its old colour otherwise.
        out.push_back(Slot(ui, skeletonAlpha, [](engine::SkeletonComponent& s, float a) {
            s.Skeleton().SetColor(ColorUtils::Set(s.Skeleton().GetColor(), {}, {}, {}, a));
            s.UpdateNow();
        }));
    }
    if (auto* world = go.GetComponent<engine::SkeletonAnimation>()) {
        out.push_back(Slot(world, skeletonAlpha, [](engine::SkeletonComponent& s, float a) {
            s.Skeleton().SetColor(ColorUtils::SetAlpha(s.Skeleton().GetColor(), a));
        }));
    }
}

// Null when there are no base prefabs; the callers check it before use.
BasePrefabs* Prefabs() { return Game::FindBasePrefabs(); }

// Finds the canvas group or, with `create`, adds one. A dying object gets no new component, so
// callers must expect null even with `create` set.
engine::ui::CanvasGroup* GroupOf(engine::GameObject& go, bool create) {
    if (auto* g = go.GetComponent<engine::ui::CanvasGroup>()) return g;
    if (!create || go.IsDestroying()) return nullptr;
    return &go.AddComponent<engine::ui::CanvasGroup>();
}

// Sets the group as the tween's target but links it to no lifetime: the caller links either this
// tween or the sequence that holds it.
foundation::Tween GroupAlphaTo(engine::ui::CanvasGroup& group, float to, float duration) {
    engine::Handle<engine::ui::CanvasGroup> h(&group);
    return TweenEngine::Default()
        .To<float>([h] { return h.Get() ? h.Get()->Alpha() : 0.f; },
                   [h](float a) {
                       if (auto* g = h.Get()) g->SetAlpha(a);
                   },
                   to, duration)
        .SetTarget(&group);
}

} // namespace

// All slots follow one common value that starts at the alpha of the last slot. With alphas 0.2 and
// 0.8 in that order and a target of 1, both run from 0.8 to 1. An empty tree, or one already at
// the target, is resolved at once without a tween.
foundation::Promise<void> Fade(engine::GameObject* root, float toAlpha, float duration) {
    if (!root) return foundation::Promise<void>::Resolved();
    std::vector<AlphaSlot> slots;
    for (engine::GameObject* go : Tree(*root)) CollectAlphas(*go, slots);
    if (slots.empty()) return foundation::Promise<void>::Resolved();
    bool allEqual = true;
    float last = slots.front().get();
    // Comparing each alpha with the one before is enough to tell whether all are equal. Afterwards
    // `last` holds the final slot's alpha, which is the tween's start.
    for (const AlphaSlot& s : slots) {
        const float a = s.get();
        if (a != last) allEqual = false;
        last = a;
    }
    if (allEqual && last == toAlpha) return foundation::Promise<void>::Resolved();
    // The list is captured by copy, because the tween goes on calling this after the function has
    // returned.
    auto apply = [slots](float a) {
        for (const AlphaSlot& s : slots) s.set(a);
    };
    // With no duration the new alpha is in place when the call returns, not at the next tween
    // step.
    if (duration == 0.f) {
        apply(toAlpha);
        return foundation::Promise<void>::Resolved();
    }
    foundation::Promise<void> done;
    TweenEngine::Default()
        .Float(last, toAlpha, duration, apply)
        .SetLink(root->Lifetime())
        // Also when the object dies first: nobody waits for a fade that can never end.
        .OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

// Keeps each component's colour and replaces only its alpha. Unlike Fade, it reaches skeletons
// only through their animation controller.
void SetAlpha(engine::GameObject* root, float alpha) {
    if (!root) return;
    for (engine::GameObject* go : Tree(*root)) {
        if (auto* s = go->GetComponent<engine::SpriteRenderer>()) s->SetColor(ColorUtils::SetAlpha(s->GetColor(), alpha));
        if (auto* i = go->GetComponent<engine::ui::Image>()) i->SetColor(ColorUtils::SetAlpha(i->GetColor(), alpha));
        if (auto* t = go->GetComponent<engine::ui::Text>()) t->SetColor(ColorUtils::SetAlpha(t->GetColor(), alpha));
        if (auto* c = go->GetComponent<AbstractAnimationController>()) c->SetAlpha(alpha);
    }
}

// Replaces the whole colour, alpha included, so a faded object takes the alpha of `color`.
void SetColor(engine::GameObject* root, const foundation::Color& color) {
    if (!root) return;
    for (engine::GameObject* go : Tree(*root)) {
        if (auto* s = go->GetComponent<engine::SpriteRenderer>()) s->SetColor(color);
        if (auto* i = go->GetComponent<engine::ui::Image>()) i->SetColor(color);
        if (auto* t = go->GetComponent<engine::ui::Text>()) t->SetColor(color);
        if (auto* c = go->GetComponent<AbstractAnimationController>()) c->SetColor(color);
    }
}

void SetMaskInteraction(engine::GameObject* root, engine::SpriteMaskInteraction maskInteraction) {
    if (!root) return;
    for (engine::GameObject* go : Tree(*root)) {
        if (auto* s = go->GetComponent<engine::SpriteRenderer>()) s->SetMaskInteraction(maskInteraction);
    }
}

// Swaps materials and leaves colours alone. Each look holds one material for renderers and one for
// interface images; skeleton graphics take the renderer one. Without base prefabs nothing changes.
void SetDisabled(engine::GameObject* root, bool alpha, bool includeInactive) {
    BasePrefabs* prefabs = Prefabs();
    if (!root || !prefabs) return;
    const LookMaterial& look = alpha ? prefabs->DisableMaterialAlpha : prefabs->DisableMaterial;
    root->ForEachComponentInChildren<engine::SpriteRenderer>(includeInactive, [&](auto* s) {
        s->SetMaterial(look.Renderer);
    });
    root->ForEachComponentInChildren<engine::ui::Image>(includeInactive, [&](auto* i) { i->SetMaterial(look.Ui); });
    root->ForEachComponentInChildren<engine::SkeletonGraphic>(includeInactive, [&](auto* k) {
        k->SetMaterial(look.Renderer);
    });
}

// Puts default materials on, not the ones that were there before SetDisabled: a custom material is
// not restored. For images the default is no material at all.
void SetEnabled(engine::GameObject* root, bool includeInactive) {
    BasePrefabs* prefabs = Prefabs();
    if (!root || !prefabs) return;
    root->ForEachComponentInChildren<engine::SpriteRenderer>(includeInactive, [&](auto* s) {
        s->SetMaterial(prefabs->DefaultSpriteMaterial.Renderer);
    });
    root->ForEachComponentInChildren<engine::ui::Image>(includeInactive, [&](auto* i) { i->SetMaterial(nullptr); });
    root->ForEachComponentInChildren<engine::SkeletonGraphic>(includeInactive, [&](auto* k) {
        k->SetMaterial(prefabs->DefaultSkeletonMaterial.Renderer);
    });
}

// `alpha` picks the disabled look and has no effect when `value` is true.
void SetEnabled(engine::GameObject* root, bool value, bool alpha, bool includeInactive) {
    if (!root) return;
    if (value) SetEnabled(root, includeInactive);
    else SetDisabled(root, alpha, includeInactive);
}

void SetEnabled(engine::ui::Button* button, bool enabled) {
    if (!button) return;
    button->SetInteractable(enabled);
    // Four arguments choose the overload for objects, which swaps the materials of the button's
    // tree; inactive children are left out.
    SetEnabled(&button->GetGameObject(), enabled, false, false);
}

// The flag is the reverse of SetEnabled's: true disables. It uses the look without alpha and
// passes over inactive children.
void SetDisableState(engine::GameObject* root, bool disabled) {
    if (disabled) SetDisabled(root, false, false);
    else SetEnabled(root, false);
}

// Depth first, each child before its own children, without `trans` itself. A given `result` is
// appended to, not cleared, and the return value is then a copy of the whole list, earlier entries
// included.
std::vector<engine::GameObject*> GetAllObjectsInTransformList(engine::Transform* trans,
                                                              std::vector<engine::GameObject*>* result) {
    std::vector<engine::GameObject*> local;
    std::vector<engine::GameObject*>& out = result ? *result : local;
    if (trans) {
        std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& go) {
            for (std::size_t i = 0; i < go.ChildCount(); ++i) {
                engine::GameObject* child = go.GetChild(i);
                out.push_back(child);
                walk(*child);
            }
        };
        walk(trans->GetGameObject());
    }
    return result ? *result : local;
}

// Unlike the list version, this includes the object of `trans`. The prefix is tested first, so two
// objects may share a name as long as the prefix filters them out.
std::map<std::string, engine::GameObject*> GetAllObjectsInTransform(engine::Transform* trans,
                                                                    const std::optional<std::string>& prefix,
                                                                    std::map<std::string, engine::GameObject*>* contentDictionary) {
    std::map<std::string, engine::GameObject*> local;
    auto& out = contentDictionary ? *contentDictionary : local;
    if (trans) {
        std::vector<engine::GameObject*> all{&trans->GetGameObject()};
        GetAllObjectsInTransformList(trans, &all);
        for (engine::GameObject* go : all) {
            if (prefix && !go->Name().starts_with(*prefix)) continue;
            // A name also clashes with entries the caller's dictionary already held. Objects added
            // before the clash stay in that dictionary when this throws.
            if (!out.emplace(go->Name(), go).second)
                throw std::invalid_argument("An object named '" + go->Name() + "' is already in the dictionary");
        }
    }
    return contentDictionary ? *contentDictionary : local;
}

void RemoveAllChilds(engine::Transform* parent) {
    if (parent) RemoveAllChilds(&parent->GetGameObject());
}

void RemoveAllChilds(engine::GameObject* parent) {
    if (!parent) return;
    while (parent->ChildCount() > 0) {
        engine::GameObject* child = parent->GetChild(0);
        // Detached first, because destruction waits for the end of the frame: a child still
        // attached would keep the count above zero and the loop would not end.
        child->SetParent(nullptr);
        parent->GetEngine().Destroy(*child);
    }
}

// Creates the text as a child of `transform`. Null comes back when the prefabs, the engine, the
// template, the parent or the FloatingText component is missing, so check the result before using
// it.
FloatingText* ShowFloatingText(engine::Transform* transform, const std::optional<std::string>& text, bool fadeIn) {
    BasePrefabs* prefabs = Prefabs();
    engine::Engine* engine = engine::Engine::Current();
    const engine::Template* t =
        prefabs && engine && !prefabs->FloatingTextTemplate.empty() ? engine->LoadTemplate(prefabs->FloatingTextTemplate)
                                                                    : nullptr;
    if (!t || !transform) {
        GameLogger::warning(std::string(TAG) + "no floating-text template or parent");
        return nullptr;
    }
    engine::GameObject* copy = engine->Instantiate(*t, &transform->GetGameObject());
    FloatingText* floating = copy ? copy->GetComponent<FloatingText>() : nullptr;
    if (!floating) return nullptr;
    floating->FadeIn = fadeIn;
    floating->SetText(text);
    return floating;
}

// Leaves the creation to SpawnFloatingText and sets the fade flag only on a text that was really
// made.
void ShowFloatingText(const glm::vec3& position, const std::optional<std::string>& text, bool fadeIn) {
    if (FloatingText* floating = FloatingText::SpawnFloatingText(position, text)) floating->FadeIn = fadeIn;
}

void ShowFloatingText(engine::Component* component, const std::optional<std::string>& text) {
    if (component) ShowFloatingText(&component->GetTransform(), text, false);
}

// Creates the effect, lets it live for its lifetime and then destroys it. A missing template is
// logged and gives a resolved promise, so code waiting for the effect goes on.
foundation::Promise<void> PlayParticleAnimation(const std::string& resource, engine::Transform* transform,
                                                const glm::vec3& position, float duration, const glm::vec3& scale) {
    engine::Engine* engine = engine::Engine::Current();
    const engine::Template* t = engine ? engine->LoadTemplate(resource) : nullptr;
    if (!t) {
        GameLogger::error(std::string(TAG) + "no particle effect '" + resource + "'");
        return foundation::Promise<void>::Resolved();
    }
    engine::GameObject* copy = engine->Instantiate(*t, transform ? &transform->GetGameObject() : nullptr);
    if (!copy) return foundation::Promise<void>::Resolved();
    // A zero scale stands for the template's own scale.
    if (scale != glm::vec3(0.f)) copy->GetTransform().SetLocalScale(scale);
    copy->GetTransform().SetLocalPosition(position);
    float lifetime = duration;
    // A zero duration stands for the length of the first particle system found in the copy,
    // inactive ones included. Without one the lifetime is 0.
    if (duration == 0.f) {
        auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>(true);
        lifetime = particles ? particles->Duration() : 0.f;
    }
    foundation::Promise<void> done;
    engine::Handle<engine::GameObject> h(copy);
    TweenEngine::Default()
        .DelayedCall(
            lifetime,
            [h] {
                engine::GameObject* go = h.Get();
                // The copy may already be gone or on its way out when the delay ends; it must not
                // be destroyed twice.
                if (go && !go->IsDestroying()) go->GetEngine().Destroy(*go);
            },
            false)
        .SetLink(copy->Lifetime())
        .OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

// Starts from the text's current alpha and leaves its other colour channels as they are. A null
// text counts as finished.
foundation::Promise<void> AlphaTween(engine::ui::Text* text, float toValue, float duration) {
    if (!text) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> done;
    engine::Handle<engine::ui::Text> h(text);
    TweenEngine::Default()
        .To<float>([h] { return h.Get() ? h.Get()->GetColor().a : 0.f; },
                   [h](float a) {
                       if (auto* t = h.Get()) t->SetColor(ColorUtils::SetAlpha(t->GetColor(), a));
                   },
                   toValue, duration)
        .SetLink(text->GetGameObject().Lifetime())
        .OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

// Pulses without end, one round taking twice `time`. Each round ends at `min`, where the next
// begins, so the restart shows no jump; setting the scale first gives the first round the same
// start.
foundation::Sequence StartScaleAnimation(engine::Transform& trans, float min, float max, float time) {
    trans.SetLocalScale(glm::vec3(min));
    foundation::Sequence seq = TweenEngine::Default().CreateSequence();
    seq.Append(engine::DOScale(trans, max, time)).Append(engine::DOScale(trans, min, time));
    seq.SetLoops(-1, foundation::LoopType::Restart).SetLink(trans.GetGameObject().Lifetime());
    return seq;
}

// The same endless pulse for a group's alpha. The link on the sequence covers both inner tweens,
// which have none of their own.
foundation::Sequence StartFadeAnimation(engine::ui::CanvasGroup& image, float min, float max, float time) {
    image.SetAlpha(min);
    foundation::Sequence seq = TweenEngine::Default().CreateSequence();
    seq.Append(GroupAlphaTo(image, max, time)).Append(GroupAlphaTo(image, min, time));
    seq.SetLoops(-1, foundation::LoopType::Restart).SetLink(image.GetGameObject().Lifetime());
    return seq;
}

// Does nothing when the object's own active flag already equals `active`. Without a group, and
// without leave to create one, the flag stays as it is and the promise is resolved at once.
foundation::Promise<void> FadeAndDisable(engine::GameObject* go, bool active, float duration, bool createCanvas) {
    if (!go || go->IsDestroying() || go->ActiveSelf() == active) return foundation::Promise<void>::Resolved();
    engine::ui::CanvasGroup* group = GroupOf(*go, createCanvas);
    if (!group) return foundation::Promise<void>::Resolved();
    // The starting alpha is forced: fading in begins at 0 and fading out at 1, whatever the group
    // had. It is set before the object is switched on, so the object does not show at its old
    // alpha first.
    group->SetAlpha(active ? 0.f : 1.f);
    // Input is held off during the fade and given back on completion.
    group->SetInteractable(false);
    if (active) go->SetActive(true);
    foundation::Promise<void> done;
    engine::Handle<engine::GameObject> object(go);
    engine::Handle<engine::ui::CanvasGroup> h(group);
    GroupAlphaTo(*group, active ? 1.f : 0.f, duration)
        .SetLink(go->Lifetime())
        .OnComplete([object, h, active] {
            // Switched off only after the fade has completed, since an inactive object would not
            // show it.
            if (engine::GameObject* o = object.Get(); o && !active) o->SetActive(false);
            if (auto* g = h.Get()) g->SetInteractable(true);
        })
        // Also when the object dies first.
        .OnKill([done]() mutable { done.TryResolve(); });
    return done;
}

foundation::Promise<void> FadeAndDisable(engine::Component* component, bool active, float duration,
                                         bool createCanvas) {
    return FadeAndDisable(component ? &component->GetGameObject() : nullptr, active, duration, createCanvas);
}

foundation::Tween DOFade(engine::ui::RectTransform* target, float endValue, float duration,
                         std::optional<float> startValue) {
    engine::ui::CanvasGroup* group = target ? GroupOf(target->GetGameObject(), true) : nullptr;
    // An empty sequence instead of null, so that callers can chain onto the result without a
    // check.
    if (!group) return TweenEngine::Default().CreateSequence();
    if (startValue) group->SetAlpha(*startValue);
    return GroupAlphaTo(*group, endValue, duration).SetLink(target->GetGameObject().Lifetime());
}

// Works on the canvas group, adding one when missing, whereas the overload for objects writes into
// each graphic's colour.
void SetAlpha(engine::ui::RectTransform* target, float value) {
    if (!target) return;
    if (engine::ui::CanvasGroup* group = GroupOf(target->GetGameObject(), true)) group->SetAlpha(value);
}

// Moves the pivot without moving the rectangle on screen. For a width of 100, scale 1, no rotation
// and a pivot going from 0 to 0.5, the offset is -50 and the local position grows by 50.
void SetPivot(engine::ui::RectTransform& rect, glm::vec2 pivot) {
    const glm::vec2 p = rect.Pivot();
    const glm::vec2 s = rect.Size();
    const glm::vec3 k = rect.LocalScale();
    const glm::vec3 offset = rect.Rotation() * glm::vec3(k.x * (p.x - pivot.x) * s.x, k.y * (p.y - pivot.y) * s.y, 0.f);
    rect.SetPivot(pivot);
    rect.SetLocalPosition(rect.LocalPosition() - offset);
}

// Works out the centre in the parent's space from the pivot, then takes it to world space. With
// local x 10, width 100 and pivot 0, the centre is at 60. Without a parent that value is already
// the world point.
glm::vec3 GetWidgetWorldPoint(const engine::ui::RectTransform& target) {
    const glm::vec3 local = target.LocalPosition();
    const glm::vec2 size = target.Size();
    const glm::vec2 pivot = target.Pivot();
    const glm::vec3 centre(local.x + (0.5f - pivot.x) * size.x, local.y + (0.5f - pivot.y) * size.y, local.z);
    engine::Transform* parent = target.Parent();
    return parent ? parent->TransformPoint(centre) : centre;
}

glm::vec3 GetWorldPointInWidget(const engine::ui::RectTransform& target, const glm::vec3& worldPoint) {
    return target.InverseTransformPoint(worldPoint);
}

// Scrolls so that the item's centre meets the viewport's. Both centres are first brought into the
// scroll view's space, so that their difference is in the same units as the sizes.
void CenterToItem(engine::ui::RectTransform& item, engine::ui::ScrollRect& scrollRect) {
    auto* view = dynamic_cast<engine::ui::RectTransform*>(&scrollRect.GetTransform());
    engine::ui::RectTransform* content = scrollRect.Content();
    engine::ui::RectTransform* viewport = scrollRect.Viewport();
    if (!view || !content || !viewport) return;
    const glm::vec3 itemCentre = view->InverseTransformPoint(GetWidgetWorldPoint(item));
    const glm::vec3 viewportCentre = view->InverseTransformPoint(GetWidgetWorldPoint(*viewport));
    const glm::vec3 d = viewportCentre - itemCentre;
    // The distance the content can travel, which turns an offset into a normalized step. An item
    // 50 to the right of the centre gives d.x = -50; with 200 of room the position grows by 0.25.
    const glm::vec2 room = content->Size() - view->Size();
    glm::vec2 position = scrollRect.NormalizedPosition();
    // Content no larger than the view has nowhere to scroll: that axis stays.
    if (scrollRect.Horizontal() && room.x != 0.f) position.x -= d.x / room.x;
    if (scrollRect.Vertical() && room.y != 0.f) position.y -= d.y / room.y;
    // Items near an edge cannot reach the centre: the position stops at 0 or 1 unless movement is
    // unrestricted.
    if (scrollRect.GetMovementType() != engine::ui::ScrollRect::MovementType::Unrestricted)
        position = glm::clamp(position, glm::vec2(0.f), glm::vec2(1.f));
    scrollRect.SetNormalizedPosition(position);
}

void ForceRebuildLayoutOnNextFrame(engine::ui::RectTransform* transform) {
    if (!transform) return;
    // The rectangle may die before the next frame comes; the handle then turns the rebuild into
    // nothing.
    engine::Handle<engine::ui::RectTransform> h(transform);
    NextFrame(1).Then([h] {
        if (auto* r = h.Get()) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*r);
    });
}

// Each fit value divides the screen: 1 fills it, 2 covers half, and 0 leaves that axis at scale 1.
void ResizeSpriteToScreen(engine::SpriteRenderer& sprite, glm::vec2 spriteSize, const engine::Camera& theCamera,
                          int fitToScreenWidth, int fitToScreenHeight) {
    engine::Transform& t = sprite.GetTransform();
    // z stays 1: a zero scale would break every inverse transform below the sprite.
    glm::vec3 scale(1.f);
    const glm::vec2 pixels = theCamera.PixelSize();
    // The orthographic size is half the visible height. At size 5 on 1920 by 1080 pixels, H is 10
    // and W about 17.8, so a sprite 2 units wide with a fit of 1 gets an x scale of about 8.9.
    const float H = 2.f * theCamera.OrthographicSize();
    const float W = pixels.y != 0.f ? H / pixels.y * pixels.x : 0.f;
    if (fitToScreenWidth != 0 && spriteSize.x != 0.f && W != 0.f)
        scale.x = W / spriteSize.x / static_cast<float>(fitToScreenWidth);
    if (fitToScreenHeight != 0 && spriteSize.y != 0.f && H != 0.f)
        scale.y = H / spriteSize.y / static_cast<float>(fitToScreenHeight);
    t.SetLocalScale(scale);
}

// The origin also stands for no engine, no camera or a pointer off the screen, so callers cannot
// tell these from a real hit there.
glm::vec3 GetMouseWorldPoint() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return glm::vec3(0.f);
    const glm::vec2 mouse = engine->GetInput().PointerPosition();
    const float width = static_cast<float>(engine->GetScreen().Width());
    const float height = static_cast<float>(engine->GetScreen().Height());
    // The far edges are exclusive: on a screen 1920 wide, 1919 is still inside and 1920 is not.
    if (mouse.x < 0.f || mouse.y < 0.f || mouse.x >= width || mouse.y >= height) return glm::vec3(0.f);
    engine::Camera* cam = Game::MainCamera();
    return cam ? cam->ScreenToWorldPoint({mouse.x, mouse.y, 0.f}) : glm::vec3(0.f);
}

// Reads red, green and blue from the high to the low byte and ignores bits above 24. 0xFF8000
// gives 1, about 0.5 and 0, with alpha always 1.
foundation::Color GetColorFromRGB(int rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.f, static_cast<float>((rgb >> 8) & 0xFF) / 255.f,
            static_cast<float>(rgb & 0xFF) / 255.f, 1.f};
}

} // namespace game::Utils

namespace game::UiRectUtils {

// Returns the same target, so that the call can be used inside an expression; a null target gives
// null and a null parent is passed on as null.
engine::ui::RectTransform* SetupAnchors(engine::ui::RectTransform* target, engine::Transform* parent,
                                        glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 sizeDelta) {
    if (!target) return nullptr;
    target->GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, true);
    target->SetAnchorMin(anchorMin);
    target->SetAnchorMax(anchorMax);
    target->SetSizeDelta(sizeDelta);
    return target;
}

} // namespace game::UiRectUtils

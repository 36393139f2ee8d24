/*
 * Works out how visible and how reachable an object is, from the groups on it and on its
 * ancestors. The setters and the enable hooks only store state and mark the interface as changed;
 * nothing is pushed down the tree. The three static queries walk upwards afresh on each call:
 * alpha multiplies along the chain, while the two gates stop at the first refusal.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiChanges.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) {
    if (alpha == _alpha) return;
    _alpha = alpha;
    UiChanges::Mark();
}
void CanvasGroup::SetInteractable(bool value) {
    if (value == _interactable) return;
    _interactable = value;
    UiChanges::Mark();
}
void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == _blocksRaycasts) return;
    _blocksRaycasts = value;
    UiChanges::Mark();
}
void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == _ignoreParentGroups) return;
    _ignoreParentGroups = value;
    UiChanges::Mark();
}
void CanvasGroup::OnEnable() { UiChanges::Mark(); }
void CanvasGroup::OnDisable() { UiChanges::Mark(); }

namespace {
// Walks the enabled groups from the object upwards until one ignores its parents.
template <class Visit>
void WalkGroups(const GameObject& object, Visit&& visit) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* g = dynamic_cast<CanvasGroup*>(o->GetComponentAt(i));
            if (!g || !g->IsActiveAndEnabled()) continue;
            // An ignoring group is itself visited before the walk ends, so its own value still
            // counts. With alphas 0.5 on the object, 0.8 on an ignoring parent and 0 above that,
            // EffectiveAlpha gives 0.4.
            if (!visit(*g) || g->IgnoreParentGroups()) return;
        }
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        allowed = g.Interactable();
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) {
        allowed = g.BlocksRaycasts();
        return allowed;
    });
    return allowed;
}

} // namespace engine::ui

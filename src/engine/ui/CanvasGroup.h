#pragma once

#include "engine/scene/Component.h"

namespace engine::ui {

/// Fades and gates a whole subtree: its alpha multiplies the alpha of every graphic
/// below it (and of the groups below it), `interactable` off disables the widgets below,
/// `blocksRaycasts` off makes the graphics below invisible to the pointer. A group with
/// `ignoreParentGroups` starts the chain anew.
class CanvasGroup : public Component {
public:
    static void Describe(auto& d) {
        d.Field("alpha", &CanvasGroup::_alpha);
        d.Field("interactable", &CanvasGroup::_interactable);
        d.Field("blocks_raycasts", &CanvasGroup::_blocksRaycasts);
        d.Field("ignore_parent_groups", &CanvasGroup::_ignoreParentGroups);
    }

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    /// The product of the alphas of the enabled groups on the object and above it.
    static float EffectiveAlpha(const GameObject& object);
    /// False when an enabled group on the object or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);

    std::string_view TypeName() const override { return "CanvasGroup"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1.f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

} // namespace engine::ui

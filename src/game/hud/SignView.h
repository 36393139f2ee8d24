#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/world/animation/AbstractAnimationController.h"
#include "game/world/animation/AnimationData.h"

namespace game {

/// The mark over a world object (a quest giver, an upgradable building): an exclamation
/// or a question mark, each shown and hidden by its own animation, played looped.
class SignView : public engine::Component {
public:
    static const AnimationData& EXCLAMATION_ON();
    static const AnimationData& EXCLAMATION_OFF();
    static const AnimationData& QUESTION_ON();
    static const AnimationData& QUESTION_OFF();

    engine::Handle<AbstractAnimationController> _animator;

    static void Describe(auto& d) { d.Field("_animator", &SignView::_animator); }

    /// Plays `animation` looped; nothing without an animator.
    void SetState(const AnimationData& animation);

    std::string_view TypeName() const override { return "SignView"; }
};

} // namespace game

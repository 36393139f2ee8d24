/*
 * Creates four animation descriptors on first use and passes a chosen one to the sign's animator;
 * being function-local statics, they outlive the call, so callers may keep the references returned
 * here.
 */
#include "game/hud/SignView.h"

namespace game {

const AnimationData& SignView::EXCLAMATION_ON() {
    static const AnimationData a("exclamation_on");
    return a;
}
const AnimationData& SignView::EXCLAMATION_OFF() {
    static const AnimationData a("exclamation_off");
    return a;
}
const AnimationData& SignView::QUESTION_ON() {
    static const AnimationData a("question_on");
    return a;
}
const AnimationData& SignView::QUESTION_OFF() {
    static const AnimationData a("question_off");
    return a;
}

void SignView::SetState(const AnimationData& animation) {
    if (AbstractAnimationController* animator = _animator.Get()) animator->Play(animation, true);
}

} // namespace game

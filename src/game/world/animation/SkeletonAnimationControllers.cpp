/*
 * Plays animations on track 0 of a skeleton, turns the end of a one-shot into a promise, and
 * changes skins, slot visibility and colour. The base Play holds the common logic and reaches the
 * concrete skeleton through virtual calls such as HasAnimation, Enabled and SetPlayOnInvisible,
 * which the world and the canvas controller answer in their own way. A skeleton has to be bound
 * first, by Init or in Awake; without one, playing yields a resolved promise. Skins are gathered
 * in _currentSkins and reach the skeleton only when UpdateSkin merges them.
 */
#include "game/world/animation/SkeletonAnimationControllers.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "game/core/logging/GameLogger.h"
#include "game/ui/ColorUtils.h"

namespace game {

namespace {

[[noreturn]] void NotSupported(const char* what) {
    throw std::logic_error(std::string("Skeleton animations take no parameters: ") + what + " is not supported");
}

// Runs `change` on an enabled component, then puts its enabled flag back.
template <class Change>
void WhileEnabled(engine::SkeletonComponent& skeleton, Change change) {
    // UpdateNow runs while the flag is on, so a paused skeleton shows the change at once, and the
    // old flag then keeps it paused. This is the component's own flag; the canvas controller's
    // Enabled() reads the freeze state instead.
    const bool enabled = skeleton.Enabled();
    skeleton.SetEnabled(true);
    change();
    skeleton.UpdateNow();
    skeleton.SetEnabled(enabled);
}

} // namespace

// --- shared -------------------------------------------------------------------------------

AbstractAnimationController::Promise SkeletonAnimationControllerBase::Play(const AnimationRef& animation, bool loop) {
    // On an object that is going away nothing starts, and the resolved promise lets the caller's
    // chain go on.
    if (IsDestroying() || GetGameObject().IsDestroying()) return Promise::Resolved();
    // Asking again for the animation that is still pending joins the running play: it is not
    // restarted and both callers share one promise.
    if (animation == CurrentPlayingAnimation() && IsPlayPending()) return *CurrentPlayAnimationPromise();
    // Waiters of the play being replaced are let go before a new promise is stored, since its
    // completion handler is about to be detached.
    ResolvePlayPromise();
    // A one-shot is refused on an inactive object, where its end might not come and the promise
    // would stay pending. A loop may start there, because nobody waits for its end.
    bool proceed = loop || GetGameObject().ActiveInHierarchy();
    if (proceed) {
        SetCurrentPlayingAnimation(animation);
        proceed = _animator.Get() && HasAnimation(animation);
    }
    if (!proceed) {
        ClearCurrentPlayingAnimation();
        return StoreResolvedPlayPromise();
    }
    engine::SkeletonComponent& skeleton = *_animator.Get();
    // Both settings are read before they are changed, so that the completion handler can put them
    // back. A one-shot started on a paused skeleton thus runs to its end and leaves it paused
    // again, while a loop leaves it enabled.
    const bool enabled = Enabled();
    const bool playOnInvisible = PlayOnInvisible();
    if (!enabled) SetEnabled(true);
    SetLastPlayingAnimation(animation);
    // Completion must be seen also while the skeleton is off-screen.
    if (!loop) SetPlayOnInvisible(true);
    // Written ahead of SetAnimation so that this very switch uses the current cross-fade time.
    skeleton.Skeleton().MutableData().SetDefaultMix(_mixDuration);
    DetachCompletion();
    std::shared_ptr<engine::TrackEntry> entry = skeleton.Skeleton().SetAnimation(0, animation->Name(), loop);
    // A loop has no end to wait for, so its promise is resolved at once; the same goes when no
    // entry came back.
    if (loop || !entry) return StoreResolvedPlayPromise();
    Promise done = StorePendingPlayPromise();
    _entry = entry;
    engine::Handle<engine::Component> self(this);
    // The handler must know its own id to unsubscribe, yet the id exists only after
    // AddCompleteHandler returns. The shared integer is captured first, filled by the assignment
    // and read when the handler fires.
    auto id = std::make_shared<int>(0);
    *id = entry->AddCompleteHandler([self, done, id, enabled, playOnInvisible](engine::TrackEntry& e) mutable {
        Promise settle = done;
        e.RemoveCompleteHandler(*id);
        if (auto* c = static_cast<SkeletonAnimationControllerBase*>(self.Get())) {
            // Clears the current animation only while this play still owns the stored promise; if
            // a newer play has stored its own, that one's state stays.
            if (c->CurrentPlayAnimationPromise() && *c->CurrentPlayAnimationPromise() == settle)
                c->ClearCurrentPlayingAnimation();
            c->SetEnabled(enabled);
            c->SetPlayOnInvisible(playOnInvisible);
            if (c->_entry.get() == &e) c->_entry.reset();
        }
        // Resolved last, after the flags are back and the entry is dropped, so a waiter that
        // starts the next animation does not have its settings overwritten by this handler.
        settle.TryResolve();
    });
    _handlerId = *id;
    return done;
}

void SkeletonAnimationControllerBase::DetachCompletion() {
    // A replaced entry is no longer advanced; its handler must not outlive this controller.
    if (_entry) _entry->RemoveCompleteHandler(_handlerId);
    // The id means something only together with its entry, so the two are cleared as a pair.
    _entry.reset();
    _handlerId = 0;
}

void SkeletonAnimationControllerBase::OnDestroy() {
    DetachCompletion();
    AbstractAnimationController::OnDestroy();
}

void SkeletonAnimationControllerBase::SetTrigger(const AnimationData&) { NotSupported("SetTrigger"); }
void SkeletonAnimationControllerBase::SetInteger(const AnimationData&, std::int32_t) { NotSupported("SetInteger"); }
void SkeletonAnimationControllerBase::SetFloat(const AnimationData&, float) { NotSupported("SetFloat"); }
void SkeletonAnimationControllerBase::SetBoolean(const AnimationData&, bool) { NotSupported("SetBoolean"); }

// Hands out the promise of the latest play, which may be resolved already. With none stored the
// answer is a resolved one, so callers can chain on it either way.
AbstractAnimationController::Promise SkeletonAnimationControllerBase::OnCompleteCurrentAnimation() {
    if (CurrentPlayAnimationPromise()) return *CurrentPlayAnimationPromise();
    return Promise::Resolved();
}

void SkeletonAnimationControllerBase::ApplyPose() {
    if (auto* s = _animator.Get()) s->UpdateNow();
}

// Looks the skin up by `value` but files it under `customName` when one is given. Adding "hat_red"
// as "hat" stores the key "hat", so RemoveSkinFrom needs "hat", and a later "hat_blue" as "hat" is
// ignored until then. The skin is copied into the list; nothing changes on the skeleton before
// ApplySkins.
void SkeletonAnimationControllerBase::AddSkinTo(const std::string& value, const std::string& customName,
                                                bool logMissing) {
    engine::SkeletonComponent* s = _animator.Get();
    if (!s) return;
    const engine::Skin* skin = s->Skeleton().Data().FindSkin(value);
    if (!skin) {
        if (logMissing) GameLogger::error(fmt::format("skin '{0}' not found in {1}", value, s->GetGameObject().Name()));
        return;
    }
    const std::string& key = customName.empty() ? value : customName;
    for (const auto& entry : _currentSkins)
        if (entry.first == key) return;  // the first skin under a key stays
    _currentSkins.emplace_back(key, *skin);
}

void SkeletonAnimationControllerBase::RemoveSkinFrom(const std::string& value) {
    std::erase_if(_currentSkins, [&](const auto& entry) { return entry.first == value; });
}

// Builds a fresh skin from the whole pending list, in insertion order, so one removed from the
// list is missing from the result too. An empty list sets an empty skin.
void SkeletonAnimationControllerBase::ApplySkins() {
    engine::SkeletonComponent* s = _animator.Get();
    if (!s) return;
    engine::Skin custom("customSkin");
    for (const auto& entry : _currentSkins) custom.AddSkin(entry.second);
    s->Skeleton().SetSkin(custom);
    // Has to follow SetSkin, so that the slots are set up again from the new skin.
    s->Skeleton().SetSlotsToSetupPose();
}

// Hides a bone's slots by setting their alpha to 0 and shows them with alpha 1, whatever it was
// before; the other colour channels stay. An unknown bone is ignored.
void SkeletonAnimationControllerBase::SetSlotsOfBone(const std::string& boneName, bool visible) {
    engine::SkeletonComponent* s = _animator.Get();
    if (!s) return;
    const int bone = s->Skeleton().Data().FindBone(boneName);
    if (bone < 0) return;
    for (int slot : s->Skeleton().SlotsOfBone(bone))
        s->Skeleton().SetSlotColor(slot, ColorUtils::SetAlpha(s->Skeleton().SlotColor(slot), visible ? 1.f : 0.f));
    s->UpdateNow();
}

namespace {

// Matches by prefix and case: "arm" finds "arm" and "arm_left" but not "left_arm". An empty
// pattern matches every bone.
std::vector<std::string> BonesStartingWith(const engine::SkeletonComponent& s, const std::string& pattern) {
    std::vector<std::string> out;
    for (const auto& bone : s.Skeleton().Data().Bones())
        if (bone.name.starts_with(pattern)) out.push_back(bone.name);
    return out;
}

std::vector<std::string> AnimationNames(const engine::SkeletonComponent& s) {
    std::vector<std::string> out;
    for (const auto& a : s.Skeleton().Data().Animations()) out.push_back(a.name);
    return out;
}

// `val` is a fraction of the animation's end time, not a time: 0.25 on an animation ending at 2
// sets the track time to 0.5. It is not clamped, and with nothing on track 0 the call has no
// effect. The pose is not rebuilt here.
void GoTo(engine::SkeletonComponent* s, float val) {
    if (!s) return;
    if (auto entry = s->Skeleton().GetCurrent(0)) entry->SetTrackTime(entry->AnimationEnd() * val);
}

} // namespace

// --- world skeleton -----------------------------------------------------------------------

void SkeletonAnimationController::Awake() {
    // A skeleton bound earlier through Init wins over the search among the children.
    if (!GetAnimator()) Init(GetGameObject().GetComponentInChildren<engine::SkeletonAnimation>(true));
}

// Gathers the materials first and then looks up the shader of each one's target again. With
// overrides present their keys are used; otherwise the atlas materials are registered as overrides
// and gathered. A missing asset is logged and leaves the list empty, so the last loop does
// nothing.
void SkeletonAnimationController::ChangeShader(engine::SkeletonAnimation* skeletonAnimation) {
    if (!skeletonAnimation) return;
    std::vector<std::shared_ptr<engine::Material>> materials;
    const std::string& name = skeletonAnimation->GetGameObject().Name();
    if (skeletonAnimation->CustomMaterialOverride().empty()) {
        const auto& asset = skeletonAnimation->GetSkeletonDataAsset();
        if (!asset) {
            GameLogger::error(name + " has no skeleton data asset");
        } else {
            // All atlases are checked before the first override is set, so a skeleton that lacks
            // one is left as it was and not half re-bound.
            bool complete = true;
            for (const auto& atlas : asset->atlasAssets) complete = complete && atlas != nullptr;
            if (!complete) {
                GameLogger::error(name + " has no atlas asset");
            } else {
                for (const auto& atlas : asset->atlasAssets) {
                    for (const auto& m : atlas->materials) {
                        if (!m) continue;
                        skeletonAnimation->SetMaterialOverride(m, m);
                        materials.push_back(m);
                    }
                }
            }
        }
    } else {
        for (const auto& entry : skeletonAnimation->CustomMaterialOverride()) materials.push_back(entry.first);
    }
    for (const auto& m : materials) {
        if (auto target = skeletonAnimation->MaterialFor(m)) target->SetShader(engine::FindShader(target->Shader()));
    }
}

bool SkeletonAnimationController::PlayOnInvisible() const {
    auto* s = GetAnimator();
    return s && s->Skeleton().InvisibleUpdate() == engine::SkeletonInvisibleUpdate::FullUpdate;
}

void SkeletonAnimationController::SetPlayOnInvisible(bool value) {
    if (auto* s = GetAnimator())
        s->Skeleton().SetInvisibleUpdate(value ? engine::SkeletonInvisibleUpdate::FullUpdate
                                               : engine::SkeletonInvisibleUpdate::Nothing);
}

AbstractAnimationController::Promise SkeletonAnimationController::Play(const AnimationRef& animation, bool loop) {
    Promise p = SkeletonAnimationControllerBase::Play(animation, loop);
    // Shows the start of the new animation now instead of leaving the old pose until the next
    // update.
    ApplyPose();
    return p;
}

void SkeletonAnimationController::SetChildVisible(const std::string& boneName, bool visible) {
    SetSlotsOfBone(boneName, visible);
}

void SkeletonAnimationController::SetChildVisibleByPattern(const std::string& boneNamePattern, bool visible) {
    auto* s = GetAnimator();
    if (!s) return;
    // Each matching bone goes through SetSlotsOfBone and so costs one skeleton update of its own.
    for (const std::string& bone : BonesStartingWith(*s, boneNamePattern)) SetChildVisible(bone, visible);
}

// A missing skeleton or bone gives (0, 0), which is also a valid position; HasBone tells the cases
// apart.
glm::vec2 SkeletonAnimationController::GetBoneLocalPosition(const std::string& boneName) const {
    auto* s = GetAnimator();
    if (!s) return glm::vec2(0.f);
    const int bone = s->Skeleton().Data().FindBone(boneName);
    return bone < 0 ? glm::vec2(0.f) : s->Skeleton().BoneLocalPosition(bone);
}

bool SkeletonAnimationController::HasBone(const std::string& boneName) const {
    auto* s = GetAnimator();
    return s && s->Skeleton().Data().FindBone(boneName) >= 0;
}

void SkeletonAnimationController::GoToTime(float val) { GoTo(GetAnimator(), val); }

void SkeletonAnimationController::StopOnTime(float val) {
    GoToTime(val);
    Pause();
}

void SkeletonAnimationController::Pause() {
    if (GetAnimator() && Enabled()) {
        // The pose has to be applied before disabling, so that the skeleton stops on the current
        // track time, such as the one StopOnTime has just set. A skeleton that is already disabled
        // is left alone.
        ApplyPose();
        SetEnabled(false);
    }
}

void SkeletonAnimationController::Resume() { SetEnabled(true); }

bool SkeletonAnimationController::HasAnimation(const AnimationRef& animation) const {
    auto* s = GetAnimator();
    // The reference is tested before it is dereferenced; an empty one counts as not found, which
    // makes the base Play turn it down.
    return animation && s && s->Skeleton().Data().FindAnimation(animation->Name()) != nullptr;
}

bool SkeletonAnimationController::Enabled() const {
    auto* s = GetAnimator();
    return s && s->Enabled();
}

void SkeletonAnimationController::SetEnabled(bool value) {
    if (auto* s = GetAnimator()) s->SetEnabled(value);
}

void SkeletonAnimationController::SetAlpha(float value) {
    // Kept even without a skeleton, so Alpha() returns the last value asked for. On the skeleton
    // only the alpha changes and the colour stays.
    _alpha = value;
    if (auto* s = GetAnimator())
        WhileEnabled(*s, [s, value] { s->Skeleton().SetColor(ColorUtils::SetAlpha(s->Skeleton().GetColor(), value)); });
}

void SkeletonAnimationController::SetColor(const foundation::Color& color) {
    if (auto* s = GetAnimator()) WhileEnabled(*s, [s, color] { s->Skeleton().SetColor(color); });
}

void SkeletonAnimationController::AddSkin(const std::string& value, const std::string& customName) {
    AddSkinTo(value, customName, true);
}

void SkeletonAnimationController::UpdateSkin() { ApplySkins(); }

std::vector<std::string> SkeletonAnimationController::GetAnimations() const {
    auto* s = GetAnimator();
    return s ? AnimationNames(*s) : std::vector<std::string>{};
}

bool SkeletonAnimationController::HasSkin(const std::string& skinName) const {
    auto* s = GetAnimator();
    return s && s->Skeleton().Data().FindSkin(skinName) != nullptr;
}

// --- interface skeleton -------------------------------------------------------------------

void SkeletonUiAnimationController::Awake() {
    // The order of preference is a skeleton bound by Init, then the one given through
    // SetSkeletonSetting, then the one found among the children.
    if (GetAnimator()) return;
    if (auto* set = _setting.Get()) Bind(set);
    else Bind(GetGameObject().GetComponentInChildren<engine::SkeletonGraphic>(true));
}

void SkeletonUiAnimationController::Init(engine::SkeletonGraphic* skeleton) {
    if (!skeleton) {
        GameLogger::warning("[SkeletonUiAnimationController] the UI skeleton is missing");
        return;
    }
    Bind(skeleton);
}

bool SkeletonUiAnimationController::PlayOnInvisible() const {
    auto* s = GetAnimator();
    return s && s->Skeleton().InvisibleUpdate() == engine::SkeletonInvisibleUpdate::FullUpdate;
}

void SkeletonUiAnimationController::SetPlayOnInvisible(bool value) {
    if (auto* s = GetAnimator())
        s->Skeleton().SetInvisibleUpdate(value ? engine::SkeletonInvisibleUpdate::FullUpdate
                                               : engine::SkeletonInvisibleUpdate::Nothing);
}

AbstractAnimationController::Promise SkeletonUiAnimationController::Play(const AnimationRef& animation, bool loop) {
    // Without its skeleton nothing plays; the promise still resolves, as every play does.
    Promise p = SkeletonAnimationControllerBase::Play(animation, loop);
    ApplyPose();
    return p;
}

void SkeletonUiAnimationController::SetChildVisible(const std::string& boneName, bool visible) {
    SetSlotsOfBone(boneName, visible);
}

void SkeletonUiAnimationController::SetChildVisibleByPattern(const std::string& boneNamePattern, bool visible) {
    auto* s = GetAnimator();
    if (!s) return;
    for (const std::string& bone : BonesStartingWith(*s, boneNamePattern)) SetChildVisible(bone, visible);
}

void SkeletonUiAnimationController::GoToTime(float val) { GoTo(GetAnimator(), val); }

void SkeletonUiAnimationController::StopOnTime(float val) {
    GoToTime(val);
    Pause();
}

void SkeletonUiAnimationController::Pause() {
    if (GetAnimator() && Enabled()) {
        ApplyPose();
        SetEnabled(false);
    }
}

bool SkeletonUiAnimationController::HasAnimation(const AnimationRef& animation) const {
    auto* s = GetAnimator();
    return animation && s && s->Skeleton().Data().FindAnimation(animation->Name()) != nullptr;
}

// For a canvas skeleton, running means not frozen. Play, Pause and Resume go through this pair, so
// they switch the freeze state and leave the component's enabled flag alone.
bool SkeletonUiAnimationController::Enabled() const {
    auto* s = Skeleton();
    return s && !s->Freeze();
}

void SkeletonUiAnimationController::SetEnabled(bool value) {
    if (auto* s = Skeleton()) s->SetFreeze(!value);
}

void SkeletonUiAnimationController::SetAlpha(float value) {
    _alpha = value;
    if (auto* s = GetAnimator())
        WhileEnabled(*s, [s, value] { s->Skeleton().SetColor(ColorUtils::SetAlpha(s->Skeleton().GetColor(), value)); });
}

void SkeletonUiAnimationController::SetColor(const foundation::Color& color) {
    if (auto* s = GetAnimator()) {
        WhileEnabled(*s, [s, color] { s->Skeleton().SetColor(color); });
        // The colour brings its own alpha, so the stored value follows it and Alpha() agrees with
        // what is shown.
        _alpha = color.a;
    }
}

void SkeletonUiAnimationController::AddSkin(const std::string& value, const std::string& customName) {
    // A skin that is not found is passed over without a log entry, unlike in the world controller.
    AddSkinTo(value, customName, false);
}

void SkeletonUiAnimationController::UpdateSkin() { ApplySkins(); }

std::vector<std::string> SkeletonUiAnimationController::GetAnimations() const {
    auto* s = GetAnimator();
    return s ? AnimationNames(*s) : std::vector<std::string>{};
}

// Searches the skeleton's data, not the pending list: a skin added under a custom name is not
// found by that name.
bool SkeletonUiAnimationController::HasSkin(const std::string& skinName) const {
    auto* s = GetAnimator();
    return s && s->Skeleton().Data().FindSkin(skinName) != nullptr;
}

} // namespace game

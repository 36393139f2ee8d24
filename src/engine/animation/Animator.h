#pragma once

#include "engine/animation/AnimatorModel.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

/// The engine's animator on a scene object: an `AnimatorModel` advanced every frame while
/// the component is enabled. Toggle parameters switch the named children (paths below
/// this object) on and off. Unless `KeepStateOnDisable`, switching it off rewinds it.
class Animator : public Component {
public:
    explicit Animator(AnimatorControllerDef def = {}) : _controller(def), _model(std::move(def)) {}

    /// Authored: "controller" (states, parameters, toggles) and "culling".
    static void Describe(auto& d) {
        d.Field("controller", &Animator::_controller);
        d.Field("culling", &Animator::_culling);
    }

    AnimatorModel& Model() { return _model; }
    const AnimatorModel& Model() const { return _model; }
    static std::int32_t StringToHash(std::string_view name) { return AnimatorModel::StringToHash(name); }

    bool Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0.f) {
        return _model.Play(stateHash, layer, normalizedTime);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const { return _model.CurrentStateInfo(layer); }
    bool HasState(int layer, std::int32_t stateHash) const { return _model.HasState(layer, stateHash); }
    int LayerCount() const { return _model.LayerCount(); }
    void SetBool(std::int32_t hash, bool value) { _model.SetBool(hash, value); }
    bool GetBool(std::int32_t hash) const { return _model.GetBool(hash); }
    void SetFloat(std::int32_t hash, float value) { _model.SetFloat(hash, value); }
    float GetFloat(std::int32_t hash) const { return _model.GetFloat(hash); }
    void SetInteger(std::int32_t hash, std::int32_t value) { _model.SetInteger(hash, value); }
    std::int32_t GetInteger(std::int32_t hash) const { return _model.GetInteger(hash); }
    void SetTrigger(std::int32_t hash) { _model.SetTrigger(hash); }
    void ResetTrigger(std::int32_t hash) { _model.ResetTrigger(hash); }

    AnimatorCullingMode CullingMode() const { return _model.CullingMode(); }
    void SetCullingMode(AnimatorCullingMode mode) {
        _culling = mode;
        _model.SetCullingMode(mode);
    }
    bool LogWarnings() const { return _model.LogWarnings(); }
    void SetLogWarnings(bool on) { _model.SetLogWarnings(on); }
    bool KeepStateOnDisable() const { return _model.KeepStateOnDisable(); }
    void SetKeepStateOnDisable(bool keep) { _model.SetKeepStateOnDisable(keep); }
    /// Whether a camera sees the object (culling acts on it); a renderer's visibility sets it.
    void SetVisible(bool visible) { _model.SetVisible(visible); }
    std::vector<std::string> ClipNames() const { return _model.ClipNames(); }

    std::string_view TypeName() const override { return "Animator"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    AnimatorControllerDef _controller; // as authored; the model is made from it on waking
    AnimatorCullingMode _culling = AnimatorCullingMode::AlwaysAnimate;
    AnimatorModel _model;
};

} // namespace engine

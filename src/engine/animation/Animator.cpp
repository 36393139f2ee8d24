/*
 * Connects the state machine to a scene object by feeding it frame time, rewinding it on disable
 * and turning its toggles into SetActive calls on children.
 */
#include "engine/animation/Animator.h"

#include "engine/Engine.h"
#include "foundation/log/LogSink.h"

namespace engine {

void Animator::Awake() {
    // A copy from a template arrives with its authored controller only.
    if (_model.Def().layers.empty() && _model.Def().parameters.empty() &&
        (!_controller.layers.empty() || !_controller.parameters.empty()))
        _model = AnimatorModel(_controller);
    // Has to follow the possible model replacement, since a new model starts with AlwaysAnimate.
    _model.SetCullingMode(_culling);
    // The callback keeps a handle, so a destroyed object ends the call early.
    Handle<GameObject> self(&GetGameObject());
    _model.SetToggleCallback([self](const std::string& target, bool active) {
        GameObject* object = self.Get();
        if (!object) return;
        if (GameObject* child = object->FindChild(target)) child->SetActive(active);
        else foundation::LogSink::Warning("[Animator] " + object->Name() + " has no object '" + target + "' to switch");
    });
}

void Animator::Update() { _model.Update(GetTime().DeltaTime()); }

void Animator::OnDisable() {
    if (!_model.KeepStateOnDisable()) _model.Rebind();
}

} // namespace engine

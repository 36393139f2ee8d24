#include "engine/animation/Animator.h"

#include "engine/Engine.h"
#include "foundation/log/LogSink.h"

namespace engine {

void Animator::Awake() {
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

/*
 * Spawns particle effects from a template, plays or stops them, and destroys their objects after a
 * delay. The Create overloads end in GetOrAddParticlesView, which puts a view with its list of
 * systems on the new instance. Systems are held through handles that are looked up again at each
 * use. FreeWhenCompleted waits and then hands over to Free, and both share the promise _gone,
 * settled by the delayed call or by OnDestroy, whichever comes first.
 */
#include "game/world/animation/ParticlesView.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"

namespace game {

ParticlesView* ParticlesView::Create(engine::Transform* parent, const engine::Template& original) {
    // With no parent the engine is taken from Engine::Current(), so a parentless call needs a
    // current engine.
    engine::GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
    engine::Engine& engine = parentObject ? parentObject->GetEngine() : *engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(original, parentObject);
    return instance ? GetOrAddParticlesView(*instance) : nullptr;
}

ParticlesView* ParticlesView::Create(engine::Engine& engine, engine::Transform* parent, const std::string& path) {
    std::string error;
    const engine::Template* original = engine.LoadTemplate(path, &error);
    if (!original) {
        GameLogger::error("View not found: " + path);
        return nullptr;
    }
    engine::GameObject* instance = engine.Instantiate(*original, parent ? &parent->GetGameObject() : nullptr);
    return instance ? GetOrAddParticlesView(*instance) : nullptr;
}

ParticlesView* ParticlesView::Create(engine::GameObject* parent, const std::string& path) {
    if (!parent) return nullptr;
    return Create(parent->GetEngine(), &parent->GetTransform(), path);
}

ParticlesView* ParticlesView::GetOrAddParticlesView(engine::GameObject& instance) {
    if (auto* view = instance.GetComponent<ParticlesView>()) return view;
    auto& view = instance.AddComponent<ParticlesView>();
    // Filling the list here lets the caller play or free the view straight away. If the engine
    // wakes the object later, Awake finds a filled list and leaves it alone.
    if (view._particles.empty()) view.Awake();  // an inactive instance wakes later
    return &view;
}

void ParticlesView::Awake() {
    if (!_particles.empty()) return;
    auto systems = GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true);
    // The first system found becomes the main one, whose loop flag FreeWhenCompleted reads; with
    // none found it stays null.
    SetParticles(systems.empty() ? nullptr : systems.front(), systems);
}

void ParticlesView::SetParticles(engine::ParticleSystem* main, const std::vector<engine::ParticleSystem*>& particles) {
    _mainParticleSystem = engine::Handle<engine::ParticleSystem>(main);
    _particles.clear();
    for (auto* p : particles) _particles.emplace_back(p);
}

ParticlesView& ParticlesView::SetPosition(const glm::vec3& position) {
    GetTransform().SetPosition(position);
    return *this;
}

ParticlesView& ParticlesView::SetLocalPosition(const glm::vec3& position) {
    GetTransform().SetLocalPosition(position);
    return *this;
}

ParticlesView& ParticlesView::SetSortingLayer(int layer) {
    if (auto* group = GetComponent<engine::SortingGroup>()) group->SetSortingLayerId(layer);
    return *this;
}

ParticlesView& ParticlesView::SetSortingOrder(int order) {
    if (auto* group = GetComponent<engine::SortingGroup>()) group->SetSortingOrder(order);
    return *this;
}

void ParticlesView::Play() {
    for (auto& h : _particles)
        if (auto* p = h.Get()) p->Play();
}

// Calls Stop on the systems; Free relies on this before its delay begins.
void ParticlesView::Pause() {
    for (auto& h : _particles)
        if (auto* p = h.Get()) p->Stop();
}

// Durations of 0.5, 2 and 1.2 give a wait of 2, counted from this call and not from Play. Free
// then adds its own delay, 2 by default, so the object goes after about 4.
foundation::Promise<void> ParticlesView::FreeWhenCompleted() {
    engine::ParticleSystem* main = _mainParticleSystem.Get();
    if (main && main->Loop()) return Free();
    if (_isDestroyed) return Free();
    float longest = 0.f;
    for (auto& h : _particles)
        if (auto* p = h.Get()) longest = std::max(longest, p->Duration());
    // Tests the list, not the handles: when the systems are listed but gone, the wait stays 0.
    if (_particles.empty()) longest = 1.f;
    engine::Handle<engine::Component> self(this);
    Utils::Wait(longest, GetGameObject().Lifetime(), false).Then([self] {
        if (auto* view = static_cast<ParticlesView*>(self.Get())) view->Free();
    });
    // Settles when the object goes, also when it is destroyed before the wait ends.
    return _gone;
}

foundation::Promise<void> ParticlesView::Free() {
    if (_isDestroyed) return foundation::Promise<void>::Resolved();
    // Set before the delay starts, so a second Free cannot schedule another destruction.
    // IsDestroyed() is therefore true while the object still exists.
    _isDestroyed = true;
    Pause();
    engine::Handle<engine::GameObject> object(&GetGameObject());
    foundation::Promise<void> gone = _gone;
    foundation::TweenEngine::Default()
        .DelayedCall(_timeToDestrooy,
                     [object, gone]() mutable {
                         gone.TryResolve();
                         if (auto* go = object.Get()) go->GetEngine().Destroy(*go);
                     },
                     false)
        .SetLink(GetGameObject().Lifetime());
    return _gone;
}

void ParticlesView::OnDestroy() {
    // Destroyed by other means first: whoever waits for the effect goes on.
    _gone.TryResolve();
}

} // namespace game

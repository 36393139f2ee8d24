#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/Component.h"
#include "foundation/promise/Promise.h"

namespace engine {
class Engine;
class GameObject;
class Template;
class Transform;
}

namespace game {

/// A one-shot or looping particle effect: created from a template, placed, played or
/// stopped, and freed, with a promise that tells when its object is gone.
class ParticlesView : public engine::Component {
public:
    /// A copy of the template's object under `parent`, with its view.
    static ParticlesView* Create(engine::Transform* parent, const engine::Template& original);
    /// The same from the built-in resource at `path`; null and "View not found: " + path
    /// when there is none.
    static ParticlesView* Create(engine::Engine& engine, engine::Transform* parent, const std::string& path);
    static ParticlesView* Create(engine::GameObject* parent, const std::string& path);
    /// The view on the instance; one made from its particle systems when it has none.
    static ParticlesView* GetOrAddParticlesView(engine::GameObject& instance);

    ParticlesView& SetPosition(const glm::vec3& position);
    ParticlesView& SetLocalPosition(const glm::vec3& position);
    /// On the object's sorting group, when it has one.
    ParticlesView& SetSortingLayer(int layer);
    ParticlesView& SetSortingOrder(int order);

    void Play();
    void Pause();

    /// A looping effect is freed at once; another once its longest system has run.
    foundation::Promise<void> FreeWhenCompleted();
    /// Stops emitting and destroys the object `TimeToDestroy` seconds later. Resolved then,
    /// or when the object goes first; a second call gets a resolved promise.
    foundation::Promise<void> Free();

    bool IsDestroyed() const { return _isDestroyed; }
    float TimeToDestroy() const { return _timeToDestrooy; }
    void SetTimeToDestroy(float seconds) { _timeToDestrooy = seconds; }
    void SetParticles(engine::ParticleSystem* main, const std::vector<engine::ParticleSystem*>& particles);

    std::string_view TypeName() const override { return "ParticlesView"; }

    /// Authored: "time_to_destroy"; the systems are those below the object.
    static void Describe(auto& d) { d.Field("time_to_destroy", &ParticlesView::_timeToDestrooy); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::ParticleSystem> _mainParticleSystem;
    std::vector<engine::Handle<engine::ParticleSystem>> _particles;
    float _timeToDestrooy = 2.f;
    bool _isDestroyed = false;
    foundation::Promise<void> _gone;
};

} // namespace game

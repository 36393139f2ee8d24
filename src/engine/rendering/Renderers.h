#pragma once

#include "foundation/math/Curve.h"

#include "engine/rendering/Material.h"
#include "engine/scene/Component.h"
#include "foundation/math/Color.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace engine {

/// Told when a renderer of the object becomes visible to a camera or stops being visible.
class IVisibilityHandler {
public:
    virtual ~IVisibilityHandler() = default;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
};

/// What every renderer has: colour, sorting, material, and whether a camera sees it.
/// Headless there is no camera pass: whoever decides visibility calls `SetVisible`.
class Renderer : public Component {
public:
    ~Renderer() override;

    foundation::Color GetColor() const { return _color; }
    void SetColor(const foundation::Color& c) { _color = c; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int SortingLayerId() const { return _sortingLayerId; }
    void SetSortingLayerId(int id) { _sortingLayerId = id; }
    std::shared_ptr<Material> GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    static void Describe(auto& d) {
        d.Field("color", &Renderer::_color);
        d.Field("sorting_order", &Renderer::_sortingOrder);
        d.Field("sorting_layer", &Renderer::_sortingLayerId);
    }

    bool IsVisible() const { return _visible; }
    /// Tells the object's `IVisibilityHandler` components when the value changes.
    void SetVisible(bool visible);

private:
    friend class Engine;

    void Attached() override;

    foundation::Color _color;
    int _sortingOrder = 0;
    int _sortingLayerId = 0;
    std::shared_ptr<Material> _material;
    bool _visible = true;
    Engine* _registry = nullptr;    // the engine that lists it
    std::int32_t _rendererSlot = -1;  // its index in that list
};

/// How a sprite renderer meets sprite masks.
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Renderer {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    SpriteMaskInteraction MaskInteraction() const { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction value) { _maskInteraction = value; }

    static void Describe(auto& d) {
        Renderer::Describe(d);
        d.Field("mask_interaction", &SpriteRenderer::_maskInteraction);
    }

    std::string_view TypeName() const override { return "SpriteRenderer"; }

private:
    std::string _sprite;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::None;
};

/// A grid of named tiles.
class Tilemap : public Renderer {
public:
    void SetTile(glm::ivec2 cell, std::string tile);
    /// Empty when the cell has no tile.
    std::string GetTile(glm::ivec2 cell) const;
    void ClearAllTiles() { _tiles.clear(); }
    std::size_t TileCount() const { return _tiles.size(); }
    std::string_view TypeName() const override { return "Tilemap"; }

private:
    std::map<std::pair<int, int>, std::string> _tiles;
};

/// Sorts a whole subtree as one.
class SortingGroup : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int SortingLayerId() const { return _sortingLayerId; }
    void SetSortingLayerId(int id) { _sortingLayerId = id; }
    std::string_view TypeName() const override { return "SortingGroup"; }

private:
    int _sortingOrder = 0;
    int _sortingLayerId = 0;
};

/// A particle effect without simulation: it knows its duration and looping and whether it
/// plays. A non-looping one stops by itself once its duration has passed.
class ParticleSystem : public Component {
public:
    explicit ParticleSystem(float duration = 1.f, bool loop = false, bool playOnAwake = true)
        : _duration(duration), _loop(loop), _playOnAwake(playOnAwake) {}

    static void Describe(auto& d) {
        d.Field("duration", &ParticleSystem::_duration);
        d.Field("loop", &ParticleSystem::_loop);
        d.Field("play_on_awake", &ParticleSystem::_playOnAwake);
        d.Field("start_lifetime", &ParticleSystem::_startLifetime);
    }

    /// Seconds each particle lives, over the system's duration (curve time 0..1).
    const foundation::Curve& StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(foundation::Curve lifetime) { _startLifetime = std::move(lifetime); }

    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    /// Seconds since it started playing.
    float Time() const { return _time; }
    bool IsPlaying() const { return _playing; }
    void Play();
    /// Stops emitting; with `clear` the particles are gone at once too.
    void Stop(bool clear = false);
    void Clear() { _particlesAlive = false; }
    /// Particles emitted and not cleared yet.
    bool IsAlive() const { return _playing || _particlesAlive; }

    std::string_view TypeName() const override { return "ParticleSystem"; }

protected:
    void Awake() override {
        if (_playOnAwake) Play();
    }
    void Update() override;

private:
    float _duration;
    bool _loop;
    bool _playOnAwake;
    float _time = 0.f;
    bool _playing = false;
    bool _particlesAlive = false;
    foundation::Curve _startLifetime = foundation::Curve::Linear(0.f, 5.f, 1.f, 5.f);
};

} // namespace engine

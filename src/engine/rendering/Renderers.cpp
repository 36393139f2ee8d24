/*
 * Keeps renderers listed with the engine from first attachment to destruction, relays visibility
 * changes to the object's components, maps cells to tile names and tracks particle playback time.
 */
#include "engine/rendering/Renderers.h"

#include "engine/Engine.h"

namespace engine {

Renderer::~Renderer() {
    if (_registry) _registry->RemoveRenderer(*this);
}

void Renderer::Attached() {
    // Once: a renderer stays on the object it was put on.
    if (_registry) return;
    _registry = &GetEngine();
    _registry->AddRenderer(*this);
}

void Renderer::SetVisible(bool visible) {
    if (_visible == visible) return;
    // Stored before the calls, so a handler reading IsVisible gets the new value.
    _visible = visible;
    GameObject& object = GetGameObject();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* h = dynamic_cast<IVisibilityHandler*>(object.GetComponentAt(i))) {
            if (visible) h->OnBecameVisible();
            else h->OnBecameInvisible();
        }
    }
}

void Tilemap::SetTile(glm::ivec2 cell, std::string tile) {
    // An empty name erases the cell, so TileCount counts named tiles alone.
    if (tile.empty()) _tiles.erase({cell.x, cell.y});
    else _tiles[{cell.x, cell.y}] = std::move(tile);
}

std::string Tilemap::GetTile(glm::ivec2 cell) const {
    auto it = _tiles.find({cell.x, cell.y});
    return it == _tiles.end() ? std::string() : it->second;
}

void ParticleSystem::Play() {
    // A call while playing does not restart the clock.
    if (_playing) return;
    _playing = true;
    _particlesAlive = true;
    _time = 0.f;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particlesAlive = false;
}

void ParticleSystem::Update() {
    if (!_playing) return;
    _time += GetTime().DeltaTime();
    // Leaves _particlesAlive set, so IsAlive stays true until Clear or Stop(true).
    if (!_loop && _time >= _duration) _playing = false;
}

} // namespace engine

/*
 * Collects outlines from the colliders below its object, builds a mesh from them and lends it to
 * the engine's `Navigation`. `BuildNavMesh` does this in one call, while `UpdateNavMesh` starts a
 * builder that `Update` advances by one stage per call. Both end in `Install`, and a failed build
 * leaves the current mesh in place.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/Engine.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeCore.h"

#include <cmath>

namespace engine {

NavMeshSource NavMeshSurface::CollectSource() const {
    NavMeshSource source = _extra;
    for (Collider* c : GetGameObject().GetComponentsInChildren<Collider>(false)) {
        if (!c->IsActiveAndEnabled() || c->GetNavRole() == NavRole::None) continue;
        const Transform& t = c->GetTransform();
        ShapeCore shape = ShapeCore::Build(c->Def(), t.Position(), Transform::ToEulerDegrees(t.Rotation()).y);
        if (c->GetNavRole() == NavRole::Blocker) {
            source.AddBlocker(shape);
            continue;
        }
        // Ground: its outline (discs rounded) at its top.
        NavMeshSource outline;
        outline.AddBlocker(shape);
        // `AddBlocker` adds exactly one outline per shape, so `front()` exists.
        source.ground.push_back(outline.blockers.front());
        source.groundY = shape.maxY;
    }
    return source;
}

void NavMeshSurface::Install(std::unique_ptr<NavMesh> mesh) {
    Navigation& n = Navigation::Of(GetEngine());
    _navigation = Handle<Navigation>(&n);
    n.SetMesh(mesh.get());
    _mesh = std::move(mesh); // after the agents left the old one
}

bool NavMeshSurface::BuildNavMesh() {
    // Drops a running update, which would otherwise replace this mesh later with one from an older
    // source.
    _builder.reset();
    auto mesh = NavMesh::Build(CollectSource(), _settings);
    if (!mesh) return false;
    Install(std::move(mesh));
    return true;
}

// The source is a snapshot: colliders moved while the stages run are not seen until the next
// update.
void NavMeshSurface::UpdateNavMesh() { _builder = std::make_unique<NavMeshBuilder>(CollectSource(), _settings); }

void NavMeshSurface::Update() {
    if (!_builder) return;
    if (!_builder->Step()) return;
    auto mesh = _builder->TakeResult();
    _builder.reset();
    if (mesh) Install(std::move(mesh));
}

void NavMeshSurface::OnDestroy() {
    _builder.reset();
    Navigation* n = _navigation.Get();
    // Clears the pointer only if navigation still uses this mesh, so one installed by another
    // surface is left alone.
    if (_mesh && n && n->Mesh() == _mesh.get()) n->SetMesh(nullptr);
}

} // namespace engine

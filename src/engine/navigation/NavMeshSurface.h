#pragma once

#include "engine/core/Handle.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class Navigation;

/// The navigation surface of a map: builds its mesh from the active colliders below its
/// object marked as ground or blocker (plus any extra source), and hands it to the
/// engine's navigation. Its mesh lives as long as the component.
class NavMeshSurface : public Component {
public:
    NavMeshBuildSettings& Settings() { return _settings; }
    /// Outlines added to what the colliders give (e.g. authored ground without a collider).
    NavMeshSource& ExtraSource() { return _extra; }

    /// The source the build would use now.
    NavMeshSource CollectSource() const;
    /// Builds at once; false (logged) when nothing walkable came out.
    bool BuildNavMesh();
    bool HasData() const { return _mesh != nullptr; }
    const NavMesh* Mesh() const { return _mesh.get(); }

    /// Starts a rebuild spread over the next frames (one stage per frame); the new mesh
    /// replaces the old one when done. A running update is restarted.
    void UpdateNavMesh();
    bool IsUpdating() const { return _builder != nullptr; }
    /// 0..1 of the running update; 1 when none runs.
    float UpdateProgress() const { return _builder ? _builder->Progress() : 1.f; }

    static void Describe(auto& d) { d.Field("settings", &NavMeshSurface::_settings); }
    std::string_view TypeName() const override { return "NavMeshSurface"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Install(std::unique_ptr<NavMesh> mesh);

    NavMeshBuildSettings _settings;
    NavMeshSource _extra;
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavMeshBuilder> _builder;
    Handle<Navigation> _navigation;
};

} // namespace engine

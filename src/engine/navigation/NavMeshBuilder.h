#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"

#include <memory>

namespace engine {

/// Builds a navigation mesh in a few stages so that the work can be spread over frames:
/// call `Step` once per frame until it returns true, reading `Progress` in between.
/// `NavMesh::Build` runs all stages at once.
class NavMeshBuilder {
public:
    NavMeshBuilder(NavMeshSource source, const NavMeshBuildSettings& settings = {});
    ~NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder&) = delete;
    NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

    /// Runs the next stage; true once the build is over (with or without a mesh).
    bool Step();
    bool IsDone() const;
    /// 0 to 1.
    float Progress() const;
    /// The mesh once done; null when the build failed. Ownership passes to the caller.
    std::unique_ptr<NavMesh> TakeResult();

private:
    struct State;
    std::unique_ptr<State> _state;
};

} // namespace engine

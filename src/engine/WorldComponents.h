#pragma once

namespace engine {

/// Registers the world's engine components for scene and template files: "Animator", "Collider",
/// "CharacterController", "NavMeshSurface", "NavMeshAgent", "Camera", "VirtualCamera",
/// "CameraBrain", "SpriteRenderer", "Tilemap", "SortingGroup", "ParticleSystem". Call once
/// at start-up; calling again is harmless.
void RegisterWorldComponents();

} // namespace engine

/*
 * Ties engine component types to the text names used for them in scene and template files. The
 * tables at the top pair enum values with lower-case words, and the function at the end hands
 * component classes to ComponentRegistry under their string names. C++ requires a template
 * specialization to be declared before the first use that would instantiate it, so the tables
 * stand ahead of the registrations. Changing a string here changes what authored files have to
 * contain.
 */
#include "engine/WorldComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonComponent.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraVisibility.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "foundation/fields/MathFields.h"

template <>
struct foundation::fields::EnumNames<engine::ShapeKind> {
    // Pairs hold the enumerator itself, not its position, so reordering the enum leaves each word
    // attached to the right value.
    static constexpr std::pair<engine::ShapeKind, std::string_view> VALUES[] = {
        {engine::ShapeKind::Circle, "circle"}, {engine::ShapeKind::Sphere, "sphere"},
        {engine::ShapeKind::Capsule, "capsule"}, {engine::ShapeKind::Box, "box"}, {engine::ShapeKind::Prism, "prism"}};
};
template <>
struct foundation::fields::EnumNames<engine::CapsuleAxis> {
    static constexpr std::pair<engine::CapsuleAxis, std::string_view> VALUES[] = {
        {engine::CapsuleAxis::X, "x"}, {engine::CapsuleAxis::Y, "y"}, {engine::CapsuleAxis::Z, "z"}};
};
template <>
struct foundation::fields::EnumNames<engine::NavRole> {
    static constexpr std::pair<engine::NavRole, std::string_view> VALUES[] = {
        {engine::NavRole::None, "none"}, {engine::NavRole::Ground, "ground"}, {engine::NavRole::Blocker, "blocker"}};
};

template <>
struct foundation::fields::EnumNames<engine::SpriteMaskInteraction> {
    static constexpr std::pair<engine::SpriteMaskInteraction, std::string_view> VALUES[] = {
        {engine::SpriteMaskInteraction::None, "none"},
        {engine::SpriteMaskInteraction::VisibleInsideMask, "visible_inside_mask"},
        {engine::SpriteMaskInteraction::VisibleOutsideMask, "visible_outside_mask"}};
};
// Covers the "type" field of AnimatorParameterDef, where "trigger" stands for Trigger. A
// definition whose type is never set stays Bool.
template <>
struct foundation::fields::EnumNames<engine::AnimatorParameterType> {
    static constexpr std::pair<engine::AnimatorParameterType, std::string_view> VALUES[] = {
        {engine::AnimatorParameterType::Float, "float"}, {engine::AnimatorParameterType::Int, "int"},
        {engine::AnimatorParameterType::Bool, "bool"}, {engine::AnimatorParameterType::Trigger, "trigger"}};
};
// Covers Animator's "culling" field. AnimatorModel::Update stops time for cull_completely alone,
// and then just while the object is not visible.
template <>
struct foundation::fields::EnumNames<engine::AnimatorCullingMode> {
    static constexpr std::pair<engine::AnimatorCullingMode, std::string_view> VALUES[] = {
        {engine::AnimatorCullingMode::AlwaysAnimate, "always_animate"},
        {engine::AnimatorCullingMode::CullUpdateTransforms, "cull_update_transforms"},
        {engine::AnimatorCullingMode::CullCompletely, "cull_completely"}};
};

namespace engine {

void RegisterWorldComponents() {
    // The class and the string are separate arguments that nothing here checks against each other.
    // Animator's string equals its TypeName(), so a rename has to touch both.
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Collider>("Collider");
    ComponentRegistry::Register<CharacterController>("CharacterController");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
    ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<CameraVisibility>("CameraVisibility");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    ComponentRegistry::Register<CameraBrain>("CameraBrain");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Tilemap>("Tilemap");
    ComponentRegistry::Register<SortingGroup>("SortingGroup");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    // Both skeleton classes inherit Describe from SkeletonComponent, so each is authored with the
    // same "data" path.
    ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
    ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
}

} // namespace engine

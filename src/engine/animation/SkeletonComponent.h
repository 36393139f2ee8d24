#pragma once

#include "engine/animation/SkeletonModel.h"
#include "engine/frame/Time.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

/// What the two skeleton components share: the model, advanced every frame while enabled.
class SkeletonComponent : public Component {
public:
    explicit SkeletonComponent(std::shared_ptr<const SkeletonData> data) : _model(std::move(data)) {}

    SkeletonModel& Skeleton() { return _model; }
    const SkeletonModel& Skeleton() const { return _model; }
    /// Advances by dt now and rebuilds the mesh (dt 0: just bring the pose up to date).
    void UpdateNow(float dt = 0.f) {
        if (dt > 0.f) _model.Update(dt);
        _model.ApplyPose();
    }

protected:
    void Update() override { _model.Update(GetTime().DeltaTime()); }

private:
    SkeletonModel _model;
};

/// A skeleton drawn in the world (map and character art).
class SkeletonAnimation : public SkeletonComponent {
public:
    using SkeletonComponent::SkeletonComponent;
    std::string_view TypeName() const override { return "SkeletonAnimation"; }
};

/// A skeleton drawn inside a UI canvas; `Freeze` stops it without disabling it.
class SkeletonGraphic : public SkeletonComponent {
public:
    using SkeletonComponent::SkeletonComponent;
    bool Freeze() const { return Skeleton().Frozen(); }
    void SetFreeze(bool frozen) { Skeleton().SetFrozen(frozen); }
    /// Null: the default skeleton look.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    std::string_view TypeName() const override { return "SkeletonGraphic"; }

private:
    std::shared_ptr<Material> _material;
};

} // namespace engine

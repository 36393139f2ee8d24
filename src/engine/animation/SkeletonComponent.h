#pragma once

#include "engine/animation/SkeletonDataAsset.h"
#include "engine/animation/SkeletonModel.h"
#include "engine/frame/Time.h"
#include "engine/rendering/Material.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/Component.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// What the two skeleton components share: the model, advanced every frame while enabled.
/// Authored with the path of its skeleton file ("data"), loaded when the copy wakes.
class SkeletonComponent : public Component {
public:
    SkeletonComponent() : _model(std::make_shared<const SkeletonData>(SkeletonDataDef{})) {}
    explicit SkeletonComponent(std::shared_ptr<const SkeletonData> data) : _model(std::move(data)) {}

    static void Describe(auto& d) { d.Field("data", &SkeletonComponent::_dataPath); }

    /// The loaded skeleton file; null when the skeleton was given as bare data.
    const std::shared_ptr<engine::SkeletonDataAsset>& GetSkeletonDataAsset() const { return _dataAsset; }
    /// Takes the asset's skeleton data: a fresh pose without tracks.
    void SetSkeletonDataAsset(std::shared_ptr<engine::SkeletonDataAsset> asset);
    const AssetPath& DataPath() const { return _dataPath; }

    SkeletonModel& Skeleton() { return _model; }
    const SkeletonModel& Skeleton() const { return _model; }
    /// Advances by dt now and rebuilds the mesh (dt 0: just bring the pose up to date).
    void UpdateNow(float dt = 0.f) {
        if (dt > 0.f) _model.Update(dt);
        _model.ApplyPose();
    }

protected:
    void Awake() override;
    void Update() override { _model.Update(GetTime().DeltaTime()); }

private:
    SkeletonModel _model;
    AssetPath _dataPath;
    std::shared_ptr<engine::SkeletonDataAsset> _dataAsset;
};

/// A skeleton drawn in the world (map and character art).
class SkeletonAnimation : public SkeletonComponent {
public:
    using MaterialOverrides = std::vector<std::pair<std::shared_ptr<Material>, std::shared_ptr<Material>>>;

    using SkeletonComponent::SkeletonComponent;
    std::string_view TypeName() const override { return "SkeletonAnimation"; }

    /// Materials drawn in place of the atlas ones, in the order they were added.
    const MaterialOverrides& CustomMaterialOverride() const { return _overrides; }
    /// Adds or replaces the entry of `original`.
    void SetMaterialOverride(std::shared_ptr<Material> original, std::shared_ptr<Material> replacement);
    /// The material drawn for `original`: its override, else itself.
    std::shared_ptr<Material> MaterialFor(const std::shared_ptr<Material>& original) const;

private:
    MaterialOverrides _overrides;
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

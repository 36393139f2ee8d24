/*
 * Loads skeleton assets into the model when a component wakes, and keeps the material replacements
 * of world skeletons.
 */
#include "engine/animation/SkeletonComponent.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "foundation/log/LogSink.h"

namespace engine {

void SkeletonComponent::SetSkeletonDataAsset(std::shared_ptr<engine::SkeletonDataAsset> asset) {
    _dataAsset = std::move(asset);
    // A null asset, or one without data, is still stored, but the previous model stays in place.
    if (_dataAsset && _dataAsset->skeletonData) {
        // The new model replaces all state, so both flags are saved first and put back afterwards.
        const bool enabled = _model.Enabled();
        const bool frozen = _model.Frozen();
        _model = SkeletonModel(_dataAsset->skeletonData);
        _model.SetEnabled(enabled);
        _model.SetFrozen(frozen);
    }
}

void SkeletonComponent::Awake() {
    // An asset assigned before waking takes precedence over the authored path.
    if (_dataPath.Empty() || _dataAsset) return;
    std::string error;
    auto asset = engine::SkeletonDataAsset::Load(GetEngine(), _dataPath.path, &error);
    if (!asset) {
        foundation::LogSink::Error("[Skeleton] " + GetGameObject().Name() + ": " + error);
        return;
    }
    SetSkeletonDataAsset(std::move(asset));
}

void SkeletonAnimation::SetMaterialOverride(std::shared_ptr<Material> original, std::shared_ptr<Material> replacement) {
    for (auto& entry : _overrides) {
        // Materials match by shared pointer identity, not by content, so an equal copy counts as
        // another material.
        if (entry.first == original) {
            entry.second = std::move(replacement);
            return;
        }
    }
    _overrides.emplace_back(std::move(original), std::move(replacement));
}

std::shared_ptr<Material> SkeletonAnimation::MaterialFor(const std::shared_ptr<Material>& original) const {
    for (const auto& entry : _overrides)
        if (entry.first == original) return entry.second;
    return original;
}

} // namespace engine

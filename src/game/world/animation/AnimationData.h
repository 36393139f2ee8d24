#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/animation/AnimatorModel.h"

namespace game {

/// A named animation: an animator state or parameter, or a skeleton animation. The hash
/// is the animator's own, made once, so that comparisons are integer comparisons; two
/// records are equal when their hashes are (names are not compared).
class AnimationData {
public:
    explicit AnimationData(std::string name)
        : _name(std::move(name)), _hash(engine::AnimatorModel::StringToHash(_name)) {}

    const std::string& Name() const { return _name; }
    std::int32_t Hash() const { return _hash; }
    bool Equals(const AnimationData& other) const { return _hash == other._hash; }
    std::int32_t GetHashCode() const { return _hash; }

    friend bool operator==(const AnimationData& a, const AnimationData& b) { return a.Equals(b); }

private:
    std::string _name;
    std::int32_t _hash;
};

/// An animation reference that may be absent; std::optional's comparisons give the
/// rules the callers expect (two absent ones are equal, absent and present are not).
using AnimationRef = std::optional<AnimationData>;

} // namespace game

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One state of an animator layer. Seconds.
struct AnimatorStateDef {
    std::string name;
    float length = 1.f;   ///< seconds; at least a millisecond is used
    bool loop = false;
    std::string next;     ///< state entered when a non-looping state ends; empty: it stays
    std::string clip;     ///< the clip it plays (for clip lists); empty: the state's name

    static void Describe(auto& d) {
        d.Field("name", &AnimatorStateDef::name);
        d.Field("length", &AnimatorStateDef::length);
        d.Field("loop", &AnimatorStateDef::loop);
        d.Field("next", &AnimatorStateDef::next);
        d.Field("clip", &AnimatorStateDef::clip);
    }
};

struct AnimatorLayerDef {
    std::string name;
    std::vector<AnimatorStateDef> states;
    std::string defaultState; ///< empty: the first state

    static void Describe(auto& d) {
        d.Field("name", &AnimatorLayerDef::name);
        d.Field("states", &AnimatorLayerDef::states);
        d.Field("default_state", &AnimatorLayerDef::defaultState);
    }
};

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.f;

    static void Describe(auto& d) {
        d.Field("name", &AnimatorParameterDef::name);
        d.Field("type", &AnimatorParameterDef::type);
        d.Field("default", &AnimatorParameterDef::defaultValue);
    }
};

/// A bool parameter that switches an object (named by the scene) on while it is true
/// (or while false, with `activeWhen` false).
struct AnimatorToggleDef {
    std::string parameter;
    std::string target;
    bool activeWhen = true;

    static void Describe(auto& d) {
        d.Field("parameter", &AnimatorToggleDef::parameter);
        d.Field("target", &AnimatorToggleDef::target);
        d.Field("active_when", &AnimatorToggleDef::activeWhen);
    }
};

struct AnimatorControllerDef {
    std::vector<AnimatorLayerDef> layers;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorToggleDef> toggles;

    static void Describe(auto& d) {
        d.Field("layers", &AnimatorControllerDef::layers);
        d.Field("parameters", &AnimatorControllerDef::parameters);
        d.Field("toggles", &AnimatorControllerDef::toggles);
    }
};

/// Culling of an animator whose renderers are off-screen.
enum class AnimatorCullingMode : std::uint8_t { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    float normalizedTime = 0.f; ///< 0 at the start, 1 at the end of the first pass; grows on
    float length = 0.f;         ///< seconds
    bool loop = false;
};

/// An animator's state machine without drawing: states per layer with length, loop and a
/// following state, parameters addressed by the 32-bit name hash, and parameters that
/// switch objects. Advanced by `Update`. Main thread only.
class AnimatorModel {
public:
    /// The hash by which states and parameters are addressed (CRC-32 of the name).
    static std::int32_t StringToHash(std::string_view name);

    using ToggleCallback = std::function<void(const std::string& target, bool active)>;

    explicit AnimatorModel(AnimatorControllerDef def = {});

    /// Enters the state on the given layer (-1: the first layer that has it) at a
    /// normalized time. A state nobody has changes nothing and logs a warning.
    bool Play(std::int32_t stateHash, int layer = -1, float normalizedTime = 0.f);
    bool HasState(int layer, std::int32_t stateHash) const;
    int LayerCount() const { return static_cast<int>(_layers.size()); }
    AnimatorStateInfo CurrentStateInfo(int layer) const;

    void SetBool(std::int32_t hash, bool value);
    bool GetBool(std::int32_t hash) const;
    void SetFloat(std::int32_t hash, float value);
    float GetFloat(std::int32_t hash) const;
    void SetInteger(std::int32_t hash, std::int32_t value);
    std::int32_t GetInteger(std::int32_t hash) const;
    void SetTrigger(std::int32_t hash);
    void ResetTrigger(std::int32_t hash);
    bool GetTrigger(std::int32_t hash) const;
    bool HasParameter(std::int32_t hash) const;

    /// Advances every layer by dt seconds unless disabled or culled.
    void Update(float dt);
    /// Back to the default states and parameter values.
    void Rebind();

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    AnimatorCullingMode CullingMode() const { return _culling; }
    void SetCullingMode(AnimatorCullingMode mode) { _culling = mode; }
    /// Whether a camera sees the animated object; culling acts on it.
    void SetVisible(bool visible) { _visible = visible; }
    bool LogWarnings() const { return _logWarnings; }
    void SetLogWarnings(bool on) { _logWarnings = on; }
    bool KeepStateOnDisable() const { return _keepStateOnDisable; }
    void SetKeepStateOnDisable(bool keep) { _keepStateOnDisable = keep; }

    /// Told when a toggle parameter changes what its object should be (and once per
    /// toggle on setting the callback, with the current values).
    void SetToggleCallback(ToggleCallback callback);
    /// Clip names of all states, each once, in layer and state order.
    std::vector<std::string> ClipNames() const;
    const AnimatorControllerDef& Def() const { return _def; }

private:
    struct State {
        std::int32_t hash;
        float length;
        bool loop;
        int next; // index, -1 none
    };
    struct Layer {
        std::vector<State> states;
        int defaultState = 0;
        int current = 0;
        float time = 0.f;
    };
    struct Parameter {
        std::int32_t hash;
        AnimatorParameterType type;
        float value;
        float defaultValue;
    };

    Parameter* FindParameter(std::int32_t hash, AnimatorParameterType type);
    const Parameter* FindParameter(std::int32_t hash) const;
    void ApplyToggles(std::int32_t hash);

    AnimatorControllerDef _def;
    std::vector<Layer> _layers;
    std::vector<Parameter> _parameters;
    ToggleCallback _toggle;
    AnimatorCullingMode _culling = AnimatorCullingMode::AlwaysAnimate;
    bool _enabled = true;
    bool _visible = true;
    bool _logWarnings = true;
    bool _keepStateOnDisable = false;
};

} // namespace engine

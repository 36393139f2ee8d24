/*
 * Runs a layered state machine on plain indices and seconds, built once from an authored
 * definition. The constructor turns names into hashes and indices; Play and Update then move each
 * layer's current state and time, while the setters write parameters stored as floats. Parameters
 * do not choose states: their effect on the outside goes through the toggle callback, which
 * SetBool, Rebind and SetToggleCallback can fire.
 */
#include "engine/animation/AnimatorModel.h"

#include "foundation/log/LogSink.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace engine {

std::int32_t AnimatorModel::StringToHash(std::string_view name) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    // The CRC bits are kept and merely read as signed, so hashes may be negative: "123456789" has
    // CRC 0xCBF43926, which becomes -873187034.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

AnimatorModel::AnimatorModel(AnimatorControllerDef def) : _def(std::move(def)) {
    for (const auto& l : _def.layers) {
        Layer layer;
        // The one millisecond floor keeps CurrentStateInfo from dividing by zero.
        for (const auto& s : l.states) layer.states.push_back({StringToHash(s.name), std::max(s.length, 0.001f), s.loop, -1});
        // Links are resolved in a second pass, so a state may name one listed after it. An unknown
        // name leaves -1, and the layer stays in that state; among duplicate names the last one
        // wins.
        for (size_t i = 0; i < l.states.size(); ++i) {
            const std::string& next = l.states[i].next;
            if (next.empty()) continue;
            for (size_t j = 0; j < l.states.size(); ++j)
                if (l.states[j].name == next) layer.states[i].next = static_cast<int>(j);
        }
        // With no matching name the index stays 0, the first state.
        for (size_t j = 0; j < l.states.size(); ++j)
            if (l.states[j].name == l.defaultState) layer.defaultState = static_cast<int>(j);
        layer.current = layer.defaultState;
        _layers.push_back(std::move(layer));
    }
    for (const auto& p : _def.parameters)
        _parameters.push_back({StringToHash(p.name), p.type, p.defaultValue, p.defaultValue});
}

bool AnimatorModel::HasState(int layer, std::int32_t stateHash) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    const auto& states = _layers[static_cast<size_t>(layer)].states;
    return std::any_of(states.begin(), states.end(), [&](const State& s) { return s.hash == stateHash; });
}

bool AnimatorModel::Play(std::int32_t stateHash, int layer, float normalizedTime) {
    for (int l = 0; l < LayerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        Layer& L = _layers[static_cast<size_t>(l)];
        for (size_t i = 0; i < L.states.size(); ++i) {
            if (L.states[i].hash != stateHash) continue;
            L.current = static_cast<int>(i);
            // Negative times are clamped to the start, but there is no upper limit: 1.5 on a 2
            // second state gives 3 seconds, so a non-looping state with a successor is left on the
            // next effective Update.
            L.time = std::max(0.f, normalizedTime) * L.states[i].length;
            return true;
        }
    }
    if (_logWarnings) foundation::LogSink::Warning("Animator.Play: State could not be found");
    return false;
}

AnimatorStateInfo AnimatorModel::CurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const Layer& L = _layers[static_cast<size_t>(layer)];
    if (L.states.empty()) return {};
    const State& s = L.states[static_cast<size_t>(L.current)];
    // Time is not wrapped for loops, so 5 seconds into a 2 second loop reports 2.5.
    return {s.hash, L.time / s.length, s.length, s.loop};
}

void AnimatorModel::Update(float dt) {
    if (!_enabled || dt <= 0.f) return;
    if (!_visible && _culling == AnimatorCullingMode::CullCompletely) return;
    for (Layer& L : _layers) {
        if (L.states.empty()) continue;
        L.time += dt;
        const State& s = L.states[static_cast<size_t>(L.current)];
        // At most one transition happens per layer and call, however large dt is.
        if (!s.loop && s.next >= 0 && L.time >= s.length) {
            float over = L.time - s.length;
            L.current = s.next;
            // Leftover time carries over: a 1 second state at 0.9 advanced by 0.3 starts its
            // successor at 0.2. The cap at the successor's length means a long frame cannot begin
            // beyond its end.
            L.time = std::min(over, L.states[static_cast<size_t>(s.next)].length);
        }
    }
}

void AnimatorModel::Rebind() {
    for (Layer& L : _layers) {
        L.current = L.defaultState;
        L.time = 0.f;
    }
    for (Parameter& p : _parameters) {
        bool changed = p.value != p.defaultValue;
        p.value = p.defaultValue;
        // Runs after the value is restored because ApplyToggles reads the stored one. Parameters
        // later in the list still hold their old values during this callback.
        if (changed) ApplyToggles(p.hash);
    }
}

// The first parameter with the hash decides; if its type differs, the search ends with null and
// the setter changes nothing.
AnimatorModel::Parameter* AnimatorModel::FindParameter(std::int32_t hash, AnimatorParameterType type) {
    for (Parameter& p : _parameters) {
        if (p.hash != hash) continue;
        if (p.type == type) return &p;
        if (_logWarnings) foundation::LogSink::Warning("Animator: parameter " + std::to_string(hash) + " has another type");
        return nullptr;
    }
    if (_logWarnings) foundation::LogSink::Warning("Animator: parameter " + std::to_string(hash) + " does not exist");
    return nullptr;
}

// Getters use this lookup, which neither checks the type nor warns. GetFloat on a true bool
// therefore returns 1, and a missing parameter reads as zero or false.
const AnimatorModel::Parameter* AnimatorModel::FindParameter(std::int32_t hash) const {
    for (const Parameter& p : _parameters)
        if (p.hash == hash) return &p;
    return nullptr;
}

bool AnimatorModel::HasParameter(std::int32_t hash) const { return FindParameter(hash) != nullptr; }

void AnimatorModel::SetBool(std::int32_t hash, bool value) {
    if (Parameter* p = FindParameter(hash, AnimatorParameterType::Bool)) {
        float v = value ? 1.f : 0.f;
        // Setting the same value again returns here, so toggle targets are told only about
        // changes.
        if (p->value == v) return;
        p->value = v;
        ApplyToggles(hash);
    }
}
bool AnimatorModel::GetBool(std::int32_t hash) const {
    const Parameter* p = FindParameter(hash);
    return p && p->value != 0.f;
}
void AnimatorModel::SetFloat(std::int32_t hash, float value) {
    if (Parameter* p = FindParameter(hash, AnimatorParameterType::Float)) p->value = value;
}
float AnimatorModel::GetFloat(std::int32_t hash) const {
    const Parameter* p = FindParameter(hash);
    return p ? p->value : 0.f;
}
void AnimatorModel::SetInteger(std::int32_t hash, std::int32_t value) {
    // Stored as a float, which holds every whole number exactly up to 16,777,216 in magnitude.
    if (Parameter* p = FindParameter(hash, AnimatorParameterType::Int)) p->value = static_cast<float>(value);
}
std::int32_t AnimatorModel::GetInteger(std::int32_t hash) const {
    const Parameter* p = FindParameter(hash);
    return p ? static_cast<std::int32_t>(p->value) : 0;
}
void AnimatorModel::SetTrigger(std::int32_t hash) {
    // The value stays 1 until ResetTrigger or Rebind puts it back; Update does not consume it.
    if (Parameter* p = FindParameter(hash, AnimatorParameterType::Trigger)) p->value = 1.f;
}
void AnimatorModel::ResetTrigger(std::int32_t hash) {
    if (Parameter* p = FindParameter(hash, AnimatorParameterType::Trigger)) p->value = 0.f;
}
bool AnimatorModel::GetTrigger(std::int32_t hash) const { return GetBool(hash); }

void AnimatorModel::ApplyToggles(std::int32_t hash) {
    if (!_toggle) return;
    const Parameter* p = FindParameter(hash);
    for (const auto& t : _def.toggles) {
        if (StringToHash(t.parameter) != hash) continue;
        // The target is on when the parameter's truth equals activeWhen: value 0 with activeWhen
        // false gives true. One parameter may drive several targets.
        _toggle(t.target, (p && p->value != 0.f) == t.activeWhen);
    }
}

void AnimatorModel::SetToggleCallback(ToggleCallback callback) {
    _toggle = std::move(callback);
    if (!_toggle) return;
    // Fires for every toggle at once, so targets match the current values without waiting for a
    // change. A parameter that does not exist counts as false.
    for (const auto& t : _def.toggles) {
        const Parameter* p = FindParameter(StringToHash(t.parameter));
        _toggle(t.target, (p && p->value != 0.f) == t.activeWhen);
    }
}

std::vector<std::string> AnimatorModel::ClipNames() const {
    std::vector<std::string> out;
    for (const auto& l : _def.layers) {
        for (const auto& s : l.states) {
            const std::string& clip = s.clip.empty() ? s.name : s.clip;
            if (std::find(out.begin(), out.end(), clip) == out.end()) out.push_back(clip);
        }
    }
    return out;
}

} // namespace engine

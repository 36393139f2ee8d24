#pragma once

#include <string>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;

/// A template read from a file: a prototype tree kept inactive in the engine's
/// template holder, outside every loaded scene (never awoken, never found by lookups).
/// Owned and cached by the engine; lives as long as it. `Engine::Instantiate` copies it.
class Template {
public:
    /// The resource path it was loaded from, or the name it was parsed under.
    const std::string& Name() const { return _name; }
    /// The prototype's root; read it, do not change it.
    const GameObject* Root() const { return _root.Get(); }
    /// The authored active flag of the root (the prototype itself always stays inactive).
    bool RootActive() const { return _rootActive; }

private:
    friend class TemplateBuilder;
    friend class Engine;
    std::string _name;
    Handle<GameObject> _root;
    bool _rootActive = true;
};

} // namespace engine

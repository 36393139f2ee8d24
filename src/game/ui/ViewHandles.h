#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

// Small setters over a view's handles, for fields a template may leave unset.
namespace game::views {

/// Shows or hides `object`; none is ignored and an unchanged one left alone.
inline void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

/// Shows or hides the object of `handle` (an object or a component of one).
template <class C>
void SetShown(const engine::Handle<C>& handle, bool shown) {
    if (C* c = handle.Get()) {
        if constexpr (std::is_same_v<C, engine::GameObject>) SetShown(c, shown);
        else SetShown(&c->GetGameObject(), shown);
    }
}

inline void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

} // namespace game::views

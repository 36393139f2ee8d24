#include "engine/core/Object.h"

#include "engine/core/ObjectRegistry.h"

namespace engine {

Object::Object() : _id(ObjectRegistry::Register(this)) {}

Object::~Object() {
    // Unregister first: an end callback that looks the object up finds it gone.
    ObjectRegistry::Unregister(_id);
    _lifetime.End();
}

} // namespace engine

#pragma once

#include <memory>
#include <vector>

#include "foundation/core/BlockStore.h"

namespace engine {

class Component;
class GameObject;

namespace detail {
// The owning lists of the tree: made and dropped with every object, so kept in the store.
using OwnedComponents = std::vector<std::unique_ptr<Component>, foundation::StoreAllocator<std::unique_ptr<Component>>>;
using OwnedObjects = std::vector<std::unique_ptr<GameObject>, foundation::StoreAllocator<std::unique_ptr<GameObject>>>;
} // namespace detail

} // namespace engine

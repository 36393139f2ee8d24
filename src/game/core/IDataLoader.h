#pragma once

#include "foundation/promise/Promise.h"

namespace game {

class PreloaderScreen;

/// The load chain as the central object runs it.
class IDataLoader {
public:
    virtual ~IDataLoader() = default;
    /// Runs the chain; `preloader` may be null. Settles when the chain has.
    virtual foundation::Promise<void> Load(PreloaderScreen* preloader) = 0;
};

} // namespace game

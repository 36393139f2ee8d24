#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/ReactiveProperty.h"

namespace game {

/// Named input locks. Any part of the game takes a lock under a key and releases it
/// under the same key; a key may be held several times, each hold released on its own.
/// While any hold remains, `IsLocked` is true and the component's own object (the screen
/// blocker) is shown. Lives under the HUD controller. Main thread only.
class Locker final : public engine::Component {
public:
    /// Writes single-key lock changes to the log.
    static inline bool ENABLE_LOG = true;

    /// True exactly while at least one key is held.
    foundation::ReactiveProperty<bool> IsLocked{false};

    /// Adds a hold of the key, also when it is held already.
    void Lock(std::string_view key);
    /// Adds a hold of every key of the list; nothing for an empty list.
    void Lock(const std::vector<std::string>& keys);
    /// Adds a hold unless the key is held already.
    void LockOnce(std::string_view key);
    /// Adds a hold of each key not held yet (a key named twice is held once).
    void LockOnce(const std::vector<std::string>& keys);
    /// Releases the first hold of the key; nothing when it is not held.
    void Unlock(std::string_view key);
    /// Releases every hold of the key.
    void UnlockAll(std::string_view key);
    void ClearAllLocks();

    /// The holds in the order taken, a key once per hold.
    std::vector<std::string> GetAllLocks() const { return _lockedByKey; }
    /// False for an empty key.
    bool IsLockedByKey(std::string_view key) const;
    /// The holds separated by one space, for diagnostics.
    std::string GetAllLocksString() const;

    /// Resolved at once when nothing is held, else the first time every hold is released.
    /// Stays pending when the locker goes first.
    foundation::Promise<void> WhenUnlock();

    std::string_view TypeName() const override { return "Locker"; }

private:
    void Refresh();
    std::string JoinedKeys(std::string_view separator) const;

    std::vector<std::string> _lockedByKey;
};

} // namespace game

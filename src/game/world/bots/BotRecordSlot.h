#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "game/net/records/ServerPlayer.h"

namespace game::bots {

/// Where a bot writes its saved record. With a lookup the record is found anew on every
/// write, since the list holding it may grow or be replaced by the profile; else the
/// record given at init; else one of the bot's own, so a write never has nowhere to go.
class RecordSlot {
public:
    using Lookup = std::function<ServerPlayer*()>;

    /// Binds the slot; answers the record to read the saved state from.
    const ServerPlayer& Bind(ServerPlayer* given, Lookup lookup) {
        _given = given;
        _lookup = std::move(lookup);
        if (!_own) _own = std::make_unique<ServerPlayer>();
        return given ? *given : *_own;
    }

    /// Never null once bound.
    ServerPlayer* Get() const {
        if (_lookup) {
            if (ServerPlayer* found = _lookup()) return found;
            return _own.get();
        }
        return _given ? _given : _own.get();
    }

private:
    ServerPlayer* _given = nullptr;
    Lookup _lookup;
    std::unique_ptr<ServerPlayer> _own;
};

} // namespace game::bots

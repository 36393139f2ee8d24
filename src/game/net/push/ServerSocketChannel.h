#pragma once

#include <string>

#include "foundation/fields/RecordDecl.h"

namespace game {

/// One push channel of the player's profile ("channels" of the profile record).
struct ServerSocketChannel {
    std::string Name;      ///< "name": the channel as the push server knows it
    std::string ServerId;  ///< "db": obsolete, see UserSockets::GetServerId
    std::string Pool;      ///< "pool": channels of one pool share one websocket

    static void Describe(auto& d) {
        d.Field("name", &ServerSocketChannel::Name).OmitDefault();
        d.Field("db", &ServerSocketChannel::ServerId).OmitDefault();
        d.Field("pool", &ServerSocketChannel::Pool).OmitDefault();
    }
};
FIELDS_RECORD(ServerSocketChannel);

} // namespace game

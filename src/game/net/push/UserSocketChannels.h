#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/FieldTraits.h"
#include "game/net/push/ServerSocketChannel.h"

namespace game {

/// The current user's push channels, as the last applied profile listed them.
class UserSocketChannels {
public:
    using ChannelPtr = std::shared_ptr<ServerSocketChannel>;

    /// `uid` names the friend-info channel.
    explicit UserSocketChannels(std::string uid = {}) : _uid(std::move(uid)) {}

    /// Takes the values of the profile's "channels" object in order; false (nothing
    /// changes) when it is missing or not an object. Unreadable entries are logged and skipped.
    bool Update(const foundation::fields::Json* data);
    ChannelPtr GetByName(const std::string& name) const;
    /// The channel "ch:" + uid + ":frndinfo".
    ChannelPtr FriendInfoChannel() const { return GetByName("ch:" + _uid + ":frndinfo"); }

    std::vector<ChannelPtr> All;

private:
    std::string _uid;
};

} // namespace game

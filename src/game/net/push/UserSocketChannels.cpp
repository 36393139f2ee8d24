/*
 * Turns a JSON object into shared channel records, replacing the whole list at each update, and
 * finds the first record with a given name, or null.
 */
#include "game/net/push/UserSocketChannels.h"

#include "foundation/fields/Json.h"
#include "foundation/log/LogSink.h"

namespace game {

bool UserSocketChannels::Update(const foundation::fields::Json* data) {
    if (!data || !data->is_object()) return false;
    std::vector<ChannelPtr> all;
    for (const auto& [key, value] : data->items()) {
        auto channel = std::make_shared<ServerSocketChannel>();
        auto result = foundation::fields::FromJson(value, *channel);
        if (!result) {
            foundation::LogSink::Error("[UserSocketChannels] Bad channel " + key + ": " + result.Error());
            continue;
        }
        all.push_back(std::move(channel));
    }
    // Each update makes new objects, so compare channels by field, not pointer. An empty object
    // empties All and returns true.
    All = std::move(all);
    return true;
}

UserSocketChannels::ChannelPtr UserSocketChannels::GetByName(const std::string& name) const {
    for (const auto& c : All) {
        if (c->Name == name) return c;
    }
    return nullptr;
}

} // namespace game

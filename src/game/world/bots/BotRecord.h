#pragma once

#include <cmath>
#include <cstdint>
#include <map>

#include <glm/vec3.hpp>

#include "game/data/items/Item.h"
#include "game/net/records/ServerPlayer.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"

namespace game::bots {

using SavedItems = std::map<std::int32_t, float>;

/// The saved entries the cargo did not take (ids the data lacks, odd amounts): they stay
/// in the record rather than being lost with the first write.
inline SavedItems KeptItems(const ServerPlayer& saved, const CharacterDeliveryComponent& cargo) {
    SavedItems kept;
    if (!saved.items) return kept;
    for (const auto& [id, amount] : *saved.items) {
        bool taken = false;
        for (const CharacterDeliveryComponent::Entry& e : cargo.ItemsInside())
            taken = taken || (e.item && e.item->Id == id);
        if (!taken) kept[id] = amount;
    }
    return kept;
}

/// The bot's cargo as its saved record keeps it: the used space and id -> amount.
inline void WriteCargo(ServerPlayer& record, const CharacterDeliveryComponent& cargo, const SavedItems& kept) {
    record.cargo = cargo.Cargo.Value();
    if (!record.items) record.items.emplace();
    cargo.WriteItems(*record.items, kept);
}

inline void WritePosition(ServerPlayer& record, const glm::vec3& position) {
    // A position that is not a number would be saved as garbage: the last good one stays.
    if (!std::isfinite(position.x) || !std::isfinite(position.z)) return;
    record.x = position.x;
    record.z = position.z;
}

/// Goods to carry home: anything inside with a positive amount.
inline bool HasGoods(const CharacterDeliveryComponent* cargo) {
    if (!cargo) return false;
    for (const CharacterDeliveryComponent::Entry& e : cargo->ItemsInside())
        if (e.amount > 0.f) return true;
    return false;
}

} // namespace game::bots

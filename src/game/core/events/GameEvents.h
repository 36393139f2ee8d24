#pragma once

#include <string>
#include <utility>

#include "game/core/events/Event.h"

namespace game {

/// How the watch of an advert ended.
enum class AdUpdateStatus { None = 0, Closed = 1, Successed = 2, Failed = 3 };

/// The game's event types.
struct GameEvents {
    /// The advert placements or the loaded state of an advert kind changed.
    struct UserAdsUpdated final : Event {};

    struct UserAdsWatchStatusUpdate final : Event {
        UserAdsWatchStatusUpdate() = default;
        explicit UserAdsWatchStatusUpdate(AdUpdateStatus status) : Status(status) {}
        AdUpdateStatus Status = AdUpdateStatus::None;
    };

    /// A requested product that the store still does not know after a fetch.
    struct SomeProductInintedEvent final : Event {
        SomeProductInintedEvent() = default;
        explicit SomeProductInintedEvent(std::string productId) : ProductId(std::move(productId)) {}
        std::string ProductId;
    };

    /// The in-process reload tears the game down; player models free themselves.
    struct DeleteDataOnGameReload final : Event {};

    struct UserDataUpdateEvent final : Event {};
    struct UserCommunityMembershipUpdated final : Event {};
};

} // namespace game

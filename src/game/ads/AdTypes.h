#pragma once

#include <cstdint>

// What a declaration of an advert button or offer names, without the advertising
// controller and its partners behind it.
namespace game {

/// An advert placement of the player (its point id).
using UserAdType = std::int32_t;

/// The advert facts of an operation paid by watching an advert (game/net/BaseApiRequest.h).
struct AdOptions;

} // namespace game

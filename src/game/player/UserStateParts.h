#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/net/records/ServerAd.h"
#include "game/player/IUserData.h"

// The parts of the player model whose rules come with their own features. Each keeps
// what the player model hands it and offers the members the model calls; the rules
// themselves are added where those features are built.

namespace game {

class UserData;



} // namespace game

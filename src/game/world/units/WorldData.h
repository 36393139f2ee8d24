#pragma once

namespace game {

class StaticData;
class UserData;

/// The static tables once loaded; null without the central object or before the data.
const StaticData* LoadedStatic();
/// The current player model; null when none.
UserData* CurrentUser();

} // namespace game

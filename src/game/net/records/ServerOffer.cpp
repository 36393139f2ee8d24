#include "game/net/records/ServerOffer.h"

#include "game/net/records/RecordsEnvironment.h"

namespace game {

bool ServerOffer::Enabled() const {
    return TimeEnd && *TimeEnd > static_cast<double>(RecordsEnvironment::Current().Now());
}

} // namespace game

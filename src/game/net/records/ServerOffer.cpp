/*
 * Decides whether an offer is still running and holds the definitions of the JSON code for the
 * offer records declared in the header.
 */
#include "game/net/records/ServerOffer.h"

#include "foundation/fields/Json.h"
#include "game/net/records/RecordsEnvironment.h"

namespace game {

bool ServerOffer::Enabled() const {
    // The comparison is strict: an offer ending at 1700000000 is enabled at 1699999999 and no
    // longer at 1700000000. An offer without an end counts as not enabled.
    return TimeEnd && *TimeEnd > static_cast<double>(RecordsEnvironment::Current().Now());
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(ServerOffer)
FIELDS_RECORD_DEFINE(ServerOfferNoAds)
FIELDS_RECORD_DEFINE(ServerOfferChooseTotem)
FIELDS_RECORD_DEFINE(ServerOfferChoose)
FIELDS_RECORD_DEFINE(ServerOfferOneTime)
FIELDS_RECORD_DEFINE(ServerOfferStarterKit)
FIELDS_RECORD_DEFINE(ServerOfferCaribbean)
FIELDS_RECORD_DEFINE(ServerOfferCollect::CollectThresholdData)
FIELDS_RECORD_DEFINE(ServerOfferCollect)
FIELDS_RECORD_DEFINE(ServerOfferFirstAidTopOffer)
FIELDS_RECORD_DEFINE(ServerOfferFirstAid)
FIELDS_RECORD_DEFINE(ServerOfferInviteFriends)
FIELDS_RECORD_DEFINE(ServerOfferLadderThreshold)
FIELDS_RECORD_DEFINE(ServerOfferLadder)
FIELDS_RECORD_DEFINE(ServerOfferMoneyBox::CountData)
FIELDS_RECORD_DEFINE(ServerOfferMoneyBox)

} // namespace game

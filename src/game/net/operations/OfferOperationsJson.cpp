#include "game/net/operations/OfferOperations.h"

#include "foundation/fields/Json.h"

// The JSON readers and writers of the records in OfferOperations.h but the meta payments
// (OfferMetaPaymentJson.cpp), compiled here once: beside the operations they made one
// object too slow to build.
namespace game {

FIELDS_RECORD_DEFINE(InitOfferRequest)
FIELDS_RECORD_DEFINE(OfferUpdateRequest)
FIELDS_RECORD_DEFINE(OfferMultiUpdateRequest)
FIELDS_RECORD_DEFINE(OfferWindowShowedRequest)
FIELDS_RECORD_DEFINE(ActionCloseRequest)
FIELDS_RECORD_DEFINE(ShowBankPosRequest)
FIELDS_RECORD_DEFINE(PassRequest)
FIELDS_RECORD_DEFINE(PassEndTimeResponse)
FIELDS_RECORD_DEFINE(PassEndResponse)
FIELDS_RECORD_DEFINE(PassRewardRequest)
FIELDS_RECORD_DEFINE(LocalPassCmmntGiftRequest)
FIELDS_RECORD_DEFINE(PassCheatRequest)
FIELDS_RECORD_DEFINE(GetFriendInfoRequest)
FIELDS_RECORD_DEFINE(GetSnUidsRequest)
FIELDS_RECORD_DEFINE(GetUidsRequest)

} // namespace game

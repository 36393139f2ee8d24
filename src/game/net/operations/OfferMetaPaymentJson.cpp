#include "game/net/operations/OfferOperations.h"

#include "foundation/fields/Json.h"

// The JSON readers and writers of the meta payments of OfferOperations.h (the rest are in
// OfferOperationsJson.cpp): together they made one object too slow to build.
namespace game {

FIELDS_RECORD_DEFINE(MetaPaymentIds)
FIELDS_RECORD_DEFINE(AddMetaPaymentRequest)
FIELDS_RECORD_DEFINE(ProductIdRequest)
FIELDS_RECORD_DEFINE(GetMetaPaymentResponse)
FIELDS_RECORD_DEFINE(GetClosingOfferMetaPaymentRequest)
FIELDS_RECORD_DEFINE(GetClosingOfferMetaPaymentResponse)

} // namespace game

#include "game/net/operations/ItemOperations.h"

#include "foundation/fields/Json.h"

// The JSON readers and writers of the records in ItemOperations.h, compiled here once: beside
// the operations they made one object too slow to build.
namespace game {

FIELDS_RECORD_DEFINE(ItemBuyRequest)
FIELDS_RECORD_DEFINE(ItemUseRequest)
FIELDS_RECORD_DEFINE(BankItemBuyRequest)
FIELDS_RECORD_DEFINE(BuyBankItemPackWithAdRequest)
FIELDS_RECORD_DEFINE(AdShowRequest)
FIELDS_RECORD_DEFINE(AdBannerPaidRequest)
FIELDS_RECORD_DEFINE(TimeRewardGetChestRequest)
FIELDS_RECORD_DEFINE(UpdateReturnRewardResponse)
FIELDS_RECORD_DEFINE(GashaponWinRequest)
FIELDS_RECORD_DEFINE(GashaponWinResponse)
FIELDS_RECORD_DEFINE(GetRatingRequest)
FIELDS_RECORD_DEFINE(QuestRequest)
FIELDS_RECORD_DEFINE(DailyQuestRequest)

} // namespace game

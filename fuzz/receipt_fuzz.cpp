// Receipt texts as a store might hand them over, read for every store: only the reader's
// own error may come out, and fields are taken only from a receipt that can be the
// purchase. The same bytes as an offers token of the bank: an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "foundation/fields/Json.h"
#include "game/player/UserBank.h"
#include "game/store/PurchaseReceipt.h"
#include "sdk/store/StoreService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (fuzz::QuietLogs(), true);
    (void)quiet;
    const std::string text(fuzz::Text(data, size));
    const std::string productId = "aa_101";
    try {
        const game::PurchaseReceipt receipt = game::PurchaseReceipt::Read(text);
        using sdk::store::StoreKind;
        for (StoreKind store : {StoreKind::GooglePlay, StoreKind::AppStore, StoreKind::WindowsStore, StoreKind::Editor,
                                StoreKind::Other}) {
            std::string why;
            const std::optional<game::ReceiptFields> fields = game::TakeReceiptFields(store, receipt, productId, why);
            if (!fields) continue;
            if (store == StoreKind::GooglePlay &&
                (!fields->Data || game::SignedProductId(*fields->Data) != productId || !fields->TransactionId ||
                 fields->TransactionId->empty()))
                fuzz::Fault();
            if ((store == StoreKind::AppStore || store == StoreKind::WindowsStore) &&
                (fields->Data != receipt.Payload || !fields->TransactionId || fields->TransactionId->empty()))
                fuzz::Fault();
        }
    } catch (const game::ReceiptUnreadable&) {
    }

    const std::optional<foundation::fields::Json> token = foundation::fields::ParseJson(text);
    if (token) {
        game::UserBank bank(nullptr);
        try {
            bank.Update(*token);
        } catch (const std::exception&) {
            if (!bank.All().empty()) fuzz::Fault();  // a failed read changes nothing
        }
    }
    return 0;
}

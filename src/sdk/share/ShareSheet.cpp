#include "sdk/share/ShareSheet.h"

namespace sdk::share {

const char* NameOf(ShareResult result) {
    switch (result) {
        case ShareResult::Unknown: return "Unknown";
        case ShareResult::Shared: return "Shared";
        case ShareResult::NotShared: return "NotShared";
    }
    return "Unknown";
}

void ShareSheetStandIn::Open(const ShareContent& content, std::function<void(ShareResult)> onResult) {
    ++Opens;
    Last = content;
    const ShareResult result = Call.status == TaskStatus::Completed ? Result : ShareResult::NotShared;
    _delivery.Deliver(Call, [result, onResult = std::move(onResult)] {
        if (onResult) onResult(result);
    });
}

} // namespace sdk::share

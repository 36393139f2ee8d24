#pragma once

#include <functional>
#include <string>

#include "sdk/messaging/ScriptedTask.h"

namespace sdk::share {

/// What the system share sheet tells about its outcome.
enum class ShareResult { Unknown, Shared, NotShared };

const char* NameOf(ShareResult result);

struct ShareContent {
    std::string Subject;
    std::string Text;
    /// An image file attached to the share; empty: none.
    std::string ImagePath;
};

/// The system share sheet.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    /// `onResult` comes once the sheet closes, on the main thread.
    virtual void Open(const ShareContent& content, std::function<void(ShareResult)> onResult) = 0;
};

/// The sheet without a phone: each open answers `Result` as `Call` says (a failed or
/// cancelled call answers "not shared").
class ShareSheetStandIn : public IShareSheet {
public:
    void Open(const ShareContent& content, std::function<void(ShareResult)> onResult) override;
    void DeliverLate() { _delivery.DeliverLate(); }

    ShareResult Result = ShareResult::Shared;
    ScriptedCall Call = ScriptedCall::Ok();
    int Opens = 0;
    ShareContent Last;

private:
    ScriptedDelivery _delivery;
};

} // namespace sdk::share

#pragma once

namespace game {

/// How the request manager treats failures of one operation; fixed when it is built.
struct OperationOptions {
    /// While queued: an unreachable network or a connection-level failure fails the queue
    /// with NoInternetException, unless a queued entry both shows a window and resends.
    bool NeedCheckInternet = false;
    /// A failure reported while this entry is queued opens an error window.
    bool NeedShowWindowError = false;
    /// Closing an error window while this entry is queued sends the head again.
    bool NeedSendRequestOnErrorClose = true;
};

} // namespace game

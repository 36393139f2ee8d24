#pragma once

namespace game {
class PlatformMobile;
}

namespace runner {

/// Gives the container a local notification service that prints each reminder handed
/// to it as "notification ID LOCALTIME".
void AttachNotificationLines(game::PlatformMobile& mobile);

} // namespace runner

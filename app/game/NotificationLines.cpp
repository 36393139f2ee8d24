#include "NotificationLines.h"

#include <cstdio>
#include <memory>

#include "game/store/mobile/PlatformMobile.h"
#include "sdk/notifications/LocalNotifications.h"

namespace runner {

void AttachNotificationLines(game::PlatformMobile& mobile) {
    auto service = std::make_unique<sdk::notifications::LocalNotificationsStandIn>();
    // Set before the move below, which leaves `service` empty.
    service->OnSent = [](const sdk::notifications::NotificationIntent& sent) {
        std::printf("notification %d %s\n", sent.Id, sent.Data.FireTime.ToString().c_str());
    };
    mobile.SetLocalNotifications(std::move(service));
}

} // namespace runner

/*
 * Tests the messaging start-up and the mobile container without loading a game. The start-up cases
 * choose a status and whether the answer comes late, call Init three times and follow the one
 * shared promise until it settles. Promise results are read after a hand-driven frame, since no
 * game loop runs here. The container test starts it twice and compares pointers to see that its
 * parts are kept.
 */
#include <gtest/gtest.h>

#include "foundation/reactive/FramePump.h"
#include "game/platform/adapters/MobileShare.h"
#include "game/store/mobile/MobileNotifications.h"
#include "game/store/mobile/PlatformMobile.h"
#include "sdk/messaging/MessagingService.h"

namespace game::test {
namespace {

using sdk::messaging::DependencyStatus;
using sdk::messaging::MessagingServiceStandIn;

void NextFrame() { foundation::FramePump::Default().Tick(0.016, 0.016); }

struct FirebaseCase {
    const char* name;
    DependencyStatus status;
    bool late;
    bool resolved;
};

class MessagingStartUp : public ::testing::TestWithParam<FirebaseCase> {};

TEST_P(MessagingStartUp, OneCheckOnePromiseSettledByTheAnswer) {
    const FirebaseCase& c = GetParam();
    MessagingServiceStandIn service;
    service.Status = c.status;
    service.Late = c.late;
    GameFirebase firebase(service);
    auto first = firebase.Init();
    auto second = firebase.Init();
    auto third = firebase.Init();
    EXPECT_EQ(service.Checks, 1) << c.name;
    // Equality here means the same promise, so all callers of Init wait for one result.
    EXPECT_TRUE(first == second && second == third) << c.name;
    // Gives the promise a rejection handler, which the "other status" case needs because it ends
    // rejected.
    first.Catch([](const std::exception_ptr&) {});
    NextFrame();
    if (c.late) {
        // A frame alone must not settle the promise; only the service's answer may.
        EXPECT_TRUE(first.IsPending()) << c.name;
        service.DeliverLate();
        NextFrame();
    }
    EXPECT_EQ(first.IsResolved(), c.resolved) << c.name;
    EXPECT_EQ(first.IsRejected(), !c.resolved) << c.name;
    EXPECT_EQ(firebase.IsInitialized(), c.resolved) << c.name;
    EXPECT_EQ(service.Checks, 1) << "never started again";
}

INSTANTIATE_TEST_SUITE_P(Answers, MessagingStartUp,
                         ::testing::Values(FirebaseCase{"available", DependencyStatus::Available, false, true},
                                           FirebaseCase{"other status", DependencyStatus::UnavailableMissing, false, false},
                                           FirebaseCase{"late", DependencyStatus::Available, true, true}),
                         [](const ::testing::TestParamInfo<FirebaseCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(PlatformMobileContainer, InitRunsOnceAndTheStoreAddressesNameThePackage) {
    // Both services are null, so the container has to start without a store or messaging.
    PlatformMobile mobile(nullptr, nullptr, "game.pkg");
    EXPECT_EQ(mobile.Purchases(), nullptr) << "no store service, no purchases";
    mobile.Init();
    MobileNotifications* notifications = mobile.Notifications();
    MobileShare* share = mobile.Share();
    ASSERT_NE(notifications, nullptr) << "the first start makes the reminders";
    ASSERT_NE(share, nullptr);
    ASSERT_NE(mobile.InstallRef(), nullptr);
    // Had this call built the parts again, the saved pointers would no longer match.
    mobile.Init();
    EXPECT_EQ(mobile.Notifications(), notifications) << "later starts keep them";
    EXPECT_EQ(mobile.Share(), share);
    EXPECT_TRUE(mobile.Inited());
    // An empty name falls back to the package given to the constructor, "game.pkg".
    EXPECT_EQ(mobile.ShareUrl(""), mobile.StoreWebPage + "game.pkg");
    EXPECT_EQ(mobile.ShareUrl("other.app"), mobile.StoreWebPage + "other.app");
}

} // namespace
} // namespace game::test

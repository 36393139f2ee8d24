/*
 * Walks a login against the fixture's server in the order a client needs it: register, fetch the
 * profile, ask for the backend, read the user record. Each step feeds the next, as the
 * registration's uid and key open the profile, and the profile's Uid goes into the environment and
 * is compared at the end. After most steps the last request the server received is checked too.
 */
#include "game/net/NetFixture.h"
#include "game/net/operations/GetServerOperation.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/net/operations/RegisterOperation.h"
#include "game/net/records/ServerUser.h"

namespace game::test {
namespace {

using foundation::Promise;

class LoginEndToEnd : public NetFixture {
protected:
    // Starts the operation and polls until its promise settles. The same object is returned so
    // that the caller can read its typed response; a rejected promise is reported with the
    // operation's text but does not stop the test.
    template <class Op>
    std::shared_ptr<Op> Run(std::shared_ptr<Op> operation) {
        auto promise = manager->RequestPromise(operation, false);
        EXPECT_TRUE(PollUntil([&] { return Settled(promise); }));
        EXPECT_TRUE(promise.IsResolved()) << operation->ToString();
        return operation;
    }
};

TEST_F(LoginEndToEnd, RegistersFetchesTheIdentityAppliesBackendSettingsAndReadsTheProfile) {
    environment.socialNetwork = "android";
    environment.group = 2;

    // The empty optional registers without passing a value.
    auto registration = Run(std::make_shared<RegisterOperation>(std::optional<std::string>{}));
    ASSERT_TRUE(registration->Response());
    const std::string muid = registration->Response()->MobileUid;
    EXPECT_FALSE(muid.empty());
    EXPECT_FALSE(registration->Response()->MobileAuthKey.empty());
    ReceivedRequest sent = server.Received().back();
    EXPECT_EQ(sent.endpoint, "reg_guest.php");
    EXPECT_TRUE(sent.signatureValid);
    EXPECT_EQ(sent.parsed["sn"], "android");
    EXPECT_EQ(sent.parsed["ver"], "1.2.3");
    EXPECT_EQ(sent.parsed["grp"], 2);

    auto profile = Run(std::make_shared<GetProfileOperation>("android", muid, registration->Response()->MobileAuthKey));
    ASSERT_TRUE(profile->Response());
    EXPECT_FALSE(profile->Response()->Uid.empty());
    EXPECT_FALSE(profile->Response()->AuthKey.empty());
    EXPECT_EQ(server.Received().back().endpoint, "get_profile.php");
    environment.uid = profile->Response()->Uid;

    auto backend = Run(std::make_shared<GetServerOperation>(true));
    ASSERT_TRUE(backend->Response());
    // Both fields get values before ApplyTo, because the answer carries neither and they must come
    // out unchanged.
    BackendSettings settings;
    settings.Server = server.BaseUrl();
    settings.TargetFrameRate = 30;
    backend->Response()->ApplyTo(settings);
    EXPECT_EQ(settings.Server, server.BaseUrl()) << "an answer without a server keeps the current one";
    EXPECT_EQ(settings.TargetFrameRate, 30) << "an answer without fps keeps the current one";
    EXPECT_TRUE(settings.WebSocket.has_value());
    EXPECT_EQ(server.Received().back().action, "server");
    EXPECT_EQ(server.Received().back().parsed["deviceInfo"].size(), 17u);

    auto info = Run(std::make_shared<ServerUserInfoOperation>(false));
    ASSERT_TRUE(info->Response());
    ASSERT_TRUE(info->Response()->User);
    const ServerUser& user = *info->Response()->User;
    ASSERT_TRUE(user.Info);
    // Closes the chain: the record read last belongs to the Uid that get_profile.php gave.
    EXPECT_EQ(user.Info->Uid, profile->Response()->Uid);
}

} // namespace
} // namespace game::test

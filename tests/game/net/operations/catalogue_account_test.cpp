/*
 * Supplies the account rows of the operation catalogue, then tests what a row cannot express:
 * attribution, key hiding, device facts, backend settings and receipts. A row pairs a factory with
 * the action, the members that must and must not be written, the option flags and the endpoint
 * file. The tests below build their objects themselves and do not use the rows, so a changed
 * request may need edits in both places.
 */
#include <gtest/gtest.h>

#include "catalogue_rows.h"
#include "game/net/operations/DeviceInfo.h"
#include "game/net/operations/ProfileOperations.h"

#include "game/net/operations/GetServerOperation.h"
#include "game/net/operations/RegisterOperation.h"
#include "game/net/operations/SocialAccountOperations.h"
#include "game/net/operations/UserAccountOperations.h"
#include "support/NetFakes.h"

namespace game::test::catalogue {

using foundation::fields::Json;

// Rows are filled by position: after the two member lists come local, checkInternet, showWindow,
// log and file. Trailing values may be left off and take the defaults from Row, but a row that
// names its own endpoint file must spell out all four flags before it.
std::vector<Row> AccountRows() {
    // The factory stores a copy of this pointer, which keeps the request alive after the function
    // returns. Every operation built from the row therefore shares this one request object.
    auto uname = std::make_shared<UserNameRequest>();
    uname->Lang = "en";
    uname->TimeZoneOffset = -120;
    // Whether an empty value is written depends on the operation. The payment rows pass 0 and
    // empty strings and still expect every member, whereas GetServer writes clean_seq only when
    // its argument is true, hence its two rows. Rows with an empty action go to a file of their
    // own instead of api.php. CheckPayment and CheckPaymentHuawei share one action and differ only
    // in their members, as do the two payment rows.
    return {
        {"GetServer", Make<GetServerOperation>(false), "server", {"deviceInfo"}, {"clean_seq"}, false, false, true},
        {"GetServer clean", Make<GetServerOperation>(true), "server", {"deviceInfo", "clean_seq"}, {}, false, false, true},
        {"UserName", Make<UserNameOperation>(uname), "uname", {"lang", "tz", "avatar_id", "frame_id"},
         {"fn", "ln", "advert_id", "fcm_token", "af_id"}, true},
        {"FBDeleteConfirm", Make<FBDeleteConfirmOperation>(), "fb_delete", {}, {}, false, true, true},
        {"Online", Make<OnlineOperation>(), "online", {}, {}, false},
        {"CheckPayment", Make<CheckPaymentOperation>(0, std::string(), std::string(), std::string(), std::string()),
         "check_payment", {"pos", "sign", "data", "transaction_id", "product_info"}, {}, false, true, true},
        {"CheckPaymentHuawei", Make<CheckPaymentHuaweiOperation>(0, std::string(), std::string(), std::string()),
         "check_payment", {"pos", "orderId", "purchase_token", "productId"}, {}, false, true, true},
        {"Payment", Make<PaymentOperation>(0, std::string(), std::string(), std::string(), std::string()), "payment",
         {"pos", "sign", "data", "transaction_id", "product_info"}, {}, true},
        {"PaymentHuawei", Make<PaymentHuaweiOperation>(0, std::string(), std::string(), std::string()), "payment",
         {"pos", "orderId", "purchase_token", "productId"}, {}, true},
        {"Register", Make<RegisterOperation>(std::optional<std::string>{"android"}), "", {"sn", "ver", "grp"},
         {"test", "fl_uid", "fl_auth_key", "advertising_id", "af", "af_id", "action"}, false, false, false, true,
         "reg_guest.php"},
        {"GetProfile", Make<GetProfileOperation>(std::string("android"), std::string("m"), std::string("k")), "",
         {"sn", "muid", "mauth_key", "ver"}, {"hw", "action"}, false, false, false, true, "get_profile.php"},
        {"GetSNUserInfo", Make<GetSNUserInfoOperation>(std::string("tok"), std::string("fb"), AccountIdentity{}, std::string("android")),
         "", {"auth_token", "sn", "auth_sn", "info"}, {"code", "uid", "muid"}, false, false, false, true, "auth.php"},
        {"LinkToSN", Make<LinkToSNOperation>(std::string("u"), std::string("tok"), std::string("fb"), AccountIdentity{}, std::string("android")),
         "", {"uid", "auth_token", "auth_sn", "sn"}, {"info", "code"}, false, false, false, true, "auth.php"},
        {"UpdateLink", Make<UpdateLinkOperation>(true, AccountIdentity{"u", "k", "m", "mk"}, std::string("android")), "",
         {"uid", "auth_key", "muid", "mauth_key", "need_profile", "sn"}, {}, false, false, false, true, "update_link.php"},
    };
}

namespace {

TEST(OperationCatalogue, RegistrationCarriesAttributionOnlyWhenKnownAndHidesKeysInLogs) {
    NetEnvironmentFake environment;
    // Set before the operation is built and prepared, because the request is expected to pick it
    // up as grp.
    environment.group = 3;
    RegisterOperation::DeviceFacts device;
    device.Model = "phone";
    device.AttributionData = std::map<std::string, Json>{{"media", "x"}};
    device.AttributionId = "af1";
    RegisterOperation operation("android", std::nullopt, std::string("secret"), std::nullopt, device);
    // Preparation comes before serializing, in the order of a real send, so the JSON below is that
    // of a prepared request.
    operation.Request()->PrepareToSend();
    Json json = operation.Request()->ToJson();
    EXPECT_EQ(json["grp"], 3);
    EXPECT_EQ(json["ver"], "1.2.3");
    EXPECT_EQ(json["af"]["media"], "x");
    EXPECT_EQ(json["af_id"], "af1");
    EXPECT_EQ(json["model"], "phone");
    // An unset optional drops its key altogether; it is not written as null or as an empty text.
    EXPECT_FALSE(json.contains("test")) << "no test text: left out";
    // The forLog option selects the form meant for logs, where the key must come out as null
    // although the request holds a value.
    EXPECT_TRUE(operation.Request()->ToJson({.forLog = true})["fl_auth_key"].is_null());
    GetProfileOperation profile("android", "m", "key");
    EXPECT_TRUE(profile.Request()->ToJson({.forLog = true})["mauth_key"].is_null());
}

TEST(DeviceFacts, HoldTheKeysInOrderWithA24HourClockAndTheDiagonalLast) {
    Json facts = BuildDeviceFactsWithDiagonal(DeviceInfoHeadless::Instance());
    std::vector<std::string> keys;
    // Collecting the keys by iteration puts their order under test. A JSON type that sorted its
    // keys would give BatteryLevel first and fail the comparison.
    for (auto it = facts.begin(); it != facts.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"Time", "OperatingSystem", "OperatingSystemFamily", "SystemLanguage", "size",
                                              "Platform", "BatteryLevel", "DeviceModel", "DeviceName", "ProcessorType",
                                              "ProcessorCount", "MaxTextureSize", "SystemMemorySize", "GraphicsDeviceID",
                                              "GraphicsDeviceName", "GraphicsMemorySize", "InstallerName", "DiagonalSize"}));
    // The headless screen also explains the diagonal below: the root of 800 * 800 + 600 * 600 is
    // 1000, and 1000 / 96 = 10.4167, which is kept to two decimals.
    EXPECT_EQ(facts["size"], "800x600");
    EXPECT_EQ(facts["BatteryLevel"], "100");
    EXPECT_EQ(facts["DiagonalSize"], "10.42");  // 1000 px at 96 dpi
    // 1700000000 is 2023-11-14 22:13:20 in UTC, and 13 hours more cross midnight to 11:13:20 on
    // the next day.
    EXPECT_EQ(FormatDeviceTime(1700000000 + 13 * 3600, false), "2023-11-15 11:13:20");
    // Numbers are held as text too, such as the battery level "100", so a new fact must be
    // converted to a string.
    for (auto& [key, value] : facts.items()) EXPECT_TRUE(value.is_string()) << key;
}

TEST(BackendSettings, AbsentOrZeroMembersChangeNothing) {
    // Every setting starts nonzero, so a value that was wrongly cleared can be told from one that
    // was left alone.
    BackendSettings settings;
    settings.Server = "https://old/";
    settings.TargetFrameRate = 30;
    settings.PingInterval = 9;
    settings.LogsBatch = 50;
    settings.RequestTimeout = 20;
    struct Case {
        const char* json;
        std::string server;
        int fps, ping, batch, timeout;
    };
    // The rows cover absent members, empty or zero ones, a negative timeout and a full set. The
    // first three must leave all five settings as they were: a req_timeout of -5 keeps 20, while 7
    // replaces it.
    const Case cases[] = {
        {R"({})", "https://old/", 30, 9, 50, 20},
        {R"({"server": "", "fps": 0, "ping_int": 0})", "https://old/", 30, 9, 50, 20},
        {R"({"logs_batch": 0, "req_timeout": -5})", "https://old/", 30, 9, 50, 20},
        {R"({"server": "https://new/", "fps": 60, "ping_int": 3, "logs_batch": 10, "req_timeout": 7})", "https://new/", 60,
         3, 10, 7},
    };
    for (const Case& c : cases) {
        // Each case works on a fresh copy, so the values applied by one row do not become the
        // starting point of the next.
        BackendSettings applied = settings;
        GetServerResponse response;
        ASSERT_TRUE(response.ReadJson(c.json)) << c.json;
        response.ApplyTo(applied);
        EXPECT_EQ(applied.Server, c.server) << c.json;
        EXPECT_EQ(applied.TargetFrameRate, c.fps) << c.json;
        EXPECT_EQ(applied.PingInterval, c.ping) << c.json;
        EXPECT_EQ(applied.LogsBatch, c.batch) << c.json;
        EXPECT_EQ(applied.RequestTimeout, c.timeout) << c.json;
    }
    GetServerResponse flags;
    // The flag arrives as the text "1" and not as a number or a boolean, and must still be read as
    // true.
    ASSERT_TRUE(flags.ReadJson(R"({"fb_delete": "1", "wss": {"host": "h", "port": 443, "vhost": "v"}})"));
    EXPECT_TRUE(flags.NeedFbDelete);
    EXPECT_EQ(flags.wss->port, 443);
}

TEST(PaymentRequestForms, TheReceiptIsSentButNeverLogged) {
    PaymentRequest request("payment");
    request.sign = "RECEIPT-SIGN";
    request.data = "RECEIPT-DATA";
    request.transaction_id = "t1";
    // One record has two serializers: this one gives the form that is sent, with the receipt
    // intact.
    const auto wire = foundation::fields::ToJson(request);
    EXPECT_EQ(wire["sign"], "RECEIPT-SIGN");
    EXPECT_EQ(wire["data"], "RECEIPT-DATA");
    // The log form blanks sign and data to null but keeps transaction_id, so a payment can still
    // be found in the logs. A new secret member needs the same treatment and a check here.
    const auto log = foundation::fields::ToLogJson(request);
    EXPECT_TRUE(log["sign"].is_null());
    EXPECT_TRUE(log["data"].is_null());
    EXPECT_EQ(log["transaction_id"], "t1");
}

} // namespace
} // namespace game::test::catalogue

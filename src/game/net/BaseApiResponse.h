#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/core/util/BoolConverter.h"
#include "game/net/BaseResponse.h"
#include "game/net/records/MetaPayment.h"
#include "game/net/records/OptionalBoolConverter.h"
#include "game/net/records/ServerAd.h"
#include "game/net/records/ServerEventRecords.h"
#include "game/net/records/ServerUser.h"

namespace game {

/// The answer of every API operation; also the record of the device's local profile.
/// The records of later features stay raw JSON.
class BaseApiResponse : public ResponseRecord<BaseApiResponse, BaseResponse> {
public:
    using Json = foundation::fields::Json;

    std::optional<bool> isSync;        ///< "sync"
    std::optional<bool> Tester;        ///< "tester"; none: the flag stays as it is
    bool ResetMoves = false;    ///< "reset_moves"
    std::optional<bool> DebugConsole;  ///< "debug_console"; none: the switch stays as it is
    /// "user": shared, so a local answer can hand out the local profile's own record.
    std::shared_ptr<ServerUser> User;
    std::optional<std::map<std::string, std::shared_ptr<ServerUser>>> Users;  ///< "users"
    std::optional<std::vector<ServerDrop>> Drop;  ///< "drop"
    /// "responses": the answers of a batch's inner requests, in request order.
    std::optional<std::vector<std::shared_ptr<BaseApiResponse>>> Responses;
    std::optional<std::string> Message;     ///< "message"
    std::optional<std::string> MessageKey;  ///< "message_key"
    bool GDPR = false;               ///< "gdpr"
    std::optional<UserServerAdvert> ServerAdvert;  ///< "show_adv"
    std::optional<std::vector<ItemCount>> Payment;  ///< "payment": credited items
    /// "meta_payments": product id -> the purchase record in flight.
    std::optional<std::map<std::string, MetaPaymentWrapper>> MetaPayments;
    /// "sn_transactions": the social network's payment transactions by id, to confirm.
    std::optional<std::map<std::string, Json>> SnTransactions;
    /// "serv": player id -> the server block attached for that player.
    std::optional<std::map<std::string, ServerServer>> Server;
    Json Admin;                             ///< "admin"
    Json Profiles;                          ///< "profiles"
    std::optional<std::int32_t> NeedGroup;  ///< "need_grp"
    std::optional<std::string> NextUserState;  ///< "user_state"
    bool NeedUpdateLevelData = false;       ///< "update_level_delta"
    std::optional<game::ServerGlobal> ServerGlobal;  ///< "global"
    Json LastJackpotWinner;                 ///< "lastGashaponJackpot"
    /// "paid_tr": in the device's profile, the store transactions already credited there.
    std::optional<std::vector<std::string>> PaidTransactions;

    // Out of line: copying the record copies every profile record it can hold, which
    // each caller would otherwise compile again.
    BaseApiResponse();
    BaseApiResponse(const BaseApiResponse& other);
    BaseApiResponse(BaseApiResponse&& other) noexcept;
    BaseApiResponse& operator=(const BaseApiResponse& other);
    BaseApiResponse& operator=(BaseApiResponse&& other) noexcept;
    ~BaseApiResponse() override;

    static void Describe(auto& d) {
        BaseResponse::Describe(d);
        d.Field("sync", &BaseApiResponse::isSync).OmitDefault();
        d.Field("tester", &BaseApiResponse::Tester, OptionalBoolConverter{}).OmitDefault();
        d.Field("reset_moves", &BaseApiResponse::ResetMoves, BoolConverter{}).OmitDefault();
        d.Field("debug_console", &BaseApiResponse::DebugConsole, OptionalBoolConverter{}).OmitDefault();
        d.Field("user", &BaseApiResponse::User).OmitDefault();
        d.Field("users", &BaseApiResponse::Users).OmitDefault();
        d.Field("drop", &BaseApiResponse::Drop).OmitDefault();
        d.Field("responses", &BaseApiResponse::Responses).OmitDefault();
        // May carry an account command with its key: never in a log line.
        d.Field("message", &BaseApiResponse::Message).OmitDefault().Secret();
        d.Field("message_key", &BaseApiResponse::MessageKey).OmitDefault();
        d.Field("gdpr", &BaseApiResponse::GDPR, BoolConverter{}).OmitDefault();
        d.Field("show_adv", &BaseApiResponse::ServerAdvert).OmitDefault();
        d.Field("payment", &BaseApiResponse::Payment).OmitDefault();
        d.Field("meta_payments", &BaseApiResponse::MetaPayments).OmitDefault();
        // Signed payment proofs: never in a log line.
        d.Field("sn_transactions", &BaseApiResponse::SnTransactions).OmitDefault().HiddenInLogs();
        d.Field("serv", &BaseApiResponse::Server).OmitDefault();
        d.Field("admin", &BaseApiResponse::Admin).OmitDefault();
        d.Field("profiles", &BaseApiResponse::Profiles).OmitDefault();
        d.Field("need_grp", &BaseApiResponse::NeedGroup).OmitDefault();
        d.Field("user_state", &BaseApiResponse::NextUserState).OmitDefault();
        d.Field("update_level_delta", &BaseApiResponse::NeedUpdateLevelData).OmitDefault();
        d.Field("global", &BaseApiResponse::ServerGlobal).OmitDefault();
        d.Field("lastGashaponJackpot", &BaseApiResponse::LastJackpotWinner).OmitDefault();
        d.Field("paid_tr", &BaseApiResponse::PaidTransactions).OmitDefault();
    }

    /// The player record, created empty when missing; its sections likewise.
    ServerUser& GetUser();
    ServerItems& GetItems();
    ServerUserBank& GetUserBank();
    ServerMaps& GetMaps();
    ServerQuests& GetQuests();
    DailyServerQuests& GetDailyQuests();
    ServerUserUpgrades& GetUpgrades();
    ServerUserInfo& GetInfo();
    std::map<std::string, Json>& GetSettings();

    /// The server block of `uid`, created (with "serv") when missing.
    ServerServer& GetServerForUser(const std::string& uid);
    /// The server block of `uid`, or null; creates nothing.
    ServerServer* GetServerForUserOrDefault(const std::string& uid);
    const ServerServer* GetServerForUserOrDefault(const std::string& uid) const;
    /// The drop list of `uid`'s server block, created empty when missing.
    std::vector<ServerDrop>& GetServerDrop(const std::string& uid);
    /// Replaces each server drop of `uid` by the alternatives of its entries, so an item
    /// the player already owns is shown and given as its alternative.
    void FixServerDrop(const std::string& uid);

    /// The items of the "drop" records, in order.
    std::vector<ItemCount> GetDrop() const {
        std::vector<ItemCount> items;
        if (Drop)
            for (const ServerDrop& drop : *Drop) items.insert(items.end(), drop.Items.begin(), drop.Items.end());
        return items;
    }

    /// True only when "sync" is present and true.
    bool IsSyncProfile() const { return isSync.value_or(false); }
};
FIELDS_RECORD(BaseApiResponse);

} // namespace game

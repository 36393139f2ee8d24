#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"
#include "game/data/static/JsonText.h"
#include "game/data/static/StaticCollectionItem.h"

namespace game {

/// Settings of one level of the toxic zone; the debuffs are percents.
struct ToxicZoneSetting {
    std::int32_t Time = 0;  // "time": the level's time mark, seconds
    std::int32_t CatchingSpeedDebuff = 0;  // "catching_speed"
    std::int32_t MovingSpeedDebuff = 0;  // "move_speed"
    std::int32_t CatchingRadiusDebuff = 0;  // "catching_radius"
    std::int32_t RecoveryTime = 0;  // "recovery_time", seconds

    /// How long recovery takes against the level's time: `RecoveryTime` ÷ `Time`; 0 for a
    /// level without a time.
    float RecoveryDurationFactor() const {
        return Time > 0 ? static_cast<float>(RecoveryTime) / static_cast<float>(Time) : 0.0f;
    }

    static void Describe(auto& d) {
        d.Field("time", &ToxicZoneSetting::Time);
        d.Field("catching_speed", &ToxicZoneSetting::CatchingSpeedDebuff);
        d.Field("move_speed", &ToxicZoneSetting::MovingSpeedDebuff);
        d.Field("catching_radius", &ToxicZoneSetting::CatchingRadiusDebuff);
        d.Field("recovery_time", &ToxicZoneSetting::RecoveryTime);
    }
};
FIELDS_RECORD(ToxicZoneSetting);

enum class AdSizeType : std::int32_t { Standard = 0, SmartBanner = 1, AnchoredAdaptive = 2 };

/// The tuning block of the design data (file "sett"). Every member has its default when
/// the file leaves it out. Times are seconds; levels are player level numbers.
struct Settings {
    std::int32_t LogDelay = 4;
    std::int32_t LogSaveDelay = 5;
    std::vector<ItemCount> StartItems;
    std::string GDPR_TERM1_HREF;
    std::string GDPR_TERM2_HREF;
    /// Per language code, the word that confirms an account deletion; built after reading.
    std::map<std::string, std::string> DeleteConfirmLangs;
    std::int32_t INACTIVE_TIME = 1;
    std::int32_t INACTIVE_RELOAD_MENU = 0;
    std::int32_t Group = 0;
    std::int32_t NotifyStart = 8;
    std::int32_t NotifyEnd = 22;
    std::int32_t NotifyMinSeconds = 600;
    bool NotifyStartSeparate = false;
    bool GDPRDefaultValue = true;
    bool NEED_SHOW_LOADER_WHEN_QUERY_LOCKS_SCREEN = true;
    bool NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER = false;
    bool NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER_REG = false;
    std::string IAPPrefix = "aa_";
    std::string IAPPrefixOld;
    AdSizeType BannerType = AdSizeType::AnchoredAdaptive;
    std::int32_t BannerReloadDelay = 30;
    bool CheckFreeSpace = true;
    bool USE_MULTI_OFFERS_UPDATER = true;
    float BankLoadWaitTime = 5;
    std::int32_t SaveDuration = 10;
    float DeliverySpeed = 21;
    float BotCatcherCatchingRadius = 13;
    float BotCatcherSpeed = 15;
    std::int64_t AdOfferShowTime = 10;
    std::int64_t AdOfferDelay = 60;
    std::int32_t RATE_US_MIN_LEVEL = 3;
    std::int32_t DailyQuestsPerDay = 5;
    std::int32_t DailyQuestsRefreshTime = 86400;
    std::vector<ItemCount> DailyQuestsRewardForAll;
    std::int32_t DailyQuestLevel = 2;
    float BoostSpeedFactor = 1.5f;
    float BoostCatchFactor = 2;
    float BoostXPFactor = 2;
    float BoostMoney1Factor = 2;
    float FactoryClaimPrc = 100;
    std::int32_t OneTimeOfferId = 1;
    std::vector<ObjectId<std::int32_t>> KillOfferIds;
    std::int32_t KillOfferPause = 43200;
    std::int32_t OfferPauseWindow = 43200;
    std::int32_t OneTimeOfferLevel = 3;
    std::int32_t InterstitialPauseAfterReward = 0;
    std::int32_t InterstitialLevel = 0;
    std::vector<ToxicZoneSetting> ToxicZoneSettings;
    float BannerShowDelay = 1;

    /// Reads the block and runs its fix-up; throws on a member of the wrong type.
    static Settings FromText(std::string_view text);

    /// Number of saved client log files kept: the logger's limit. A "max_local_logs" read
    /// from a file sets it for the rest of the process, also when a later file leaves it out.
    static std::int32_t MAX_LOCAL_LOGS();
    static void SetMaxLocalLogs(std::int32_t count);

    /// The confirmation word for `lang`, else the English one, else "OK".
    std::string GetDeleteConfirmStringForLang(const std::string& lang) const;
    /// The record at `index` when 0 ≤ index < count − 1 (the last record is never returned).
    const ToxicZoneSetting* GetToxicZoneSetting(std::int32_t index) const;
    /// The record of the player's toxic level, clamped to the list; null for an empty list.
    const ToxicZoneSetting* GetToxicZoneSettingOfLevel(std::int32_t toxicLevel) const;
    /// The factor the toxic level puts on a characteristic (upgrade type numbers: catching
    /// speed 0, move speed 4, catching radius 5); 1 for other types or without a record.
    float GetToxicZoneUpgradeModifier(std::int32_t upgradeType, std::int32_t toxicLevel) const;

    static void Describe(auto& d);

private:
    std::optional<Json> _deleteConfirmLangs;  // "delete_confirm_langs" as read
    std::optional<std::int32_t> _maxLocalLogs;  // "max_local_logs" as read
};
FIELDS_RECORD(Settings);

void Settings::Describe(auto& d) {
    d.Field("log_delay", &Settings::LogDelay);
    d.Field("log_save_delay", &Settings::LogSaveDelay);
    d.Field("start_user_items", &Settings::StartItems);
    d.Field("gdpr_term1", &Settings::GDPR_TERM1_HREF);
    d.Field("gdpr_term2", &Settings::GDPR_TERM2_HREF);
    d.Field("delete_confirm_langs", &Settings::_deleteConfirmLangs);
    d.Field("inactive_time", &Settings::INACTIVE_TIME);
    d.Field("inactive_reload_menu", &Settings::INACTIVE_RELOAD_MENU);
    d.Field("grp", &Settings::Group);
    d.Field("notify_start_time", &Settings::NotifyStart);
    d.Field("notify_end_time", &Settings::NotifyEnd);
    d.Field("notify_min_sec", &Settings::NotifyMinSeconds);
    d.Field("notify_start_time_separate", &Settings::NotifyStartSeparate);
    d.Field("show_gdpr_default", &Settings::GDPRDefaultValue);
    d.Field("need_show_loader_when_query_locks_screen", &Settings::NEED_SHOW_LOADER_WHEN_QUERY_LOCKS_SCREEN);
    d.Field("need_show_save_progress_in_preloader", &Settings::NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER);
    d.Field("need_show_save_progress_in_preloader_reg", &Settings::NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER_REG);
    d.Field("iap_prefix", &Settings::IAPPrefix);
    d.Field("iap_prefix_old", &Settings::IAPPrefixOld);
    d.Field("ad_banner_type", &Settings::BannerType);
    d.Field("banner_reload_delay", &Settings::BannerReloadDelay);
    d.Field("check_free_space", &Settings::CheckFreeSpace);
    d.Field("use_multi_offers_updater", &Settings::USE_MULTI_OFFERS_UPDATER);
    d.Field("bank_time", &Settings::BankLoadWaitTime);
    d.Field("save_duration", &Settings::SaveDuration);
    d.Field("bot_deliver_move_speed", &Settings::DeliverySpeed);
    d.Field("bot_catcher_catching_radius", &Settings::BotCatcherCatchingRadius);
    d.Field("bot_catcher_move_speed", &Settings::BotCatcherSpeed);
    d.Field("ad_offer_show_time", &Settings::AdOfferShowTime);
    d.Field("ad_offer_delay", &Settings::AdOfferDelay);
    d.Field("rate_us_min_level", &Settings::RATE_US_MIN_LEVEL);
    d.Field("quest_count", &Settings::DailyQuestsPerDay);
    d.Field("quest_time", &Settings::DailyQuestsRefreshTime);
    d.Field("quest_reward", &Settings::DailyQuestsRewardForAll);
    d.Field("quest_level", &Settings::DailyQuestLevel);
    d.Field("speed_boost_factor", &Settings::BoostSpeedFactor);
    d.Field("catch_boost_factor", &Settings::BoostCatchFactor);
    d.Field("xp_boost_factor", &Settings::BoostXPFactor);
    d.Field("money1_boost_factor", &Settings::BoostMoney1Factor);
    d.Field("factory_claim_prc", &Settings::FactoryClaimPrc);
    d.Field("one_time_offer_id", &Settings::OneTimeOfferId);
    d.Field("kill_offer_id", &Settings::KillOfferIds);
    d.Field("kill_offer_pause", &Settings::KillOfferPause);
    d.Field("offer_pause_win", &Settings::OfferPauseWindow);
    d.Field("one_time_offer_level", &Settings::OneTimeOfferLevel);
    d.Field("int_pause_after_reward", &Settings::InterstitialPauseAfterReward);
    d.Field("int_level", &Settings::InterstitialLevel);
    d.Field("poisoning", &Settings::ToxicZoneSettings);
    d.Field("banner_show_delay", &Settings::BannerShowDelay);
    d.Field("max_local_logs", &Settings::_maxLocalLogs);
}

} // namespace game

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/fields/FieldTraits.h"

namespace game {

struct Quest;

/// The player's small persistent choices and markers: one key/value map filled by the
/// server's "sett" and written back one changed key at a time. The map is shared by all
/// instances and outlives them until `Clear`. Main thread only.
class UserSettings {
public:
    using Json = foundation::fields::Json;
    /// Typed: an integer 1 and a 64-bit integer 1 differ. Lists compare by content.
    /// Values of other JSON kinds are kept as read.
    using Value = std::variant<std::int32_t, std::int64_t, std::string, std::vector<std::int32_t>, Json>;

    static constexpr const char* RATE_US = "rate_us";
    static constexpr const char* NOTIFICATIONS = "notif";
    static constexpr const char* MUSIC = "music";
    static constexpr const char* SOUND = "sound";
    static constexpr const char* VIBRATION = "vibro";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* TUTOR_STEP = "tutor_step";
    static constexpr const char* LAST_REWARD_TIME = "last_reward_time";
    static constexpr const char* SHOW_MAIN = "show_main";
    static constexpr const char* SHOW_CHOOSE_OFFER = "show_choose_offer_first_time";
    static constexpr const char* QUEST_SHOW_TARGET = "quest_show_target";
    static constexpr const char* BOOST_CATCH = "boost_catch";
    static constexpr const char* PAYMENT_INIT_TIME = "payment_init_time";
    static constexpr const char* LAST_KILL_OFFER_TIME = "last_kill_offer_time";
    static constexpr const char* PREFERRED_LANGUAGE = "preferred_language";

    /// Stores `value` when the map lacks the key or holds another value; saves it then
    /// when `needSave`. An equal value stores and saves nothing.
    static void Set(const std::string& key, Value value, bool needSave = true);
    /// Queues one "sett" operation carrying { key: value }.
    static void Save(const std::string& key, const Value& value);
    /// The stored value as `T` (int32, int64, text or list of int32); the default of `T`
    /// when missing or not convertible.
    template <class T>
    static T Get(const std::string& key) {
        return Convert<T>(Find(key)).value_or(T{});
    }
    static bool Contains(const std::string& key) { return LastSetData().contains(key); }
    static std::optional<std::string> GetString(const std::string& key);
    /// Every entry of the record's "sett" without a save; nothing for no map.
    static void Update(const std::map<std::string, Json>* data);
    /// Empties the map and puts back the six switched-on defaults.
    static void Clear();
    static Json ToJson(const Value& value);
    static Value FromJson(const Json& json);

    int RateUs() const { return Get<std::int32_t>(RATE_US); }
    void SetRateUs(int value) { Set(RATE_US, std::int32_t{value}); }
    bool IsRatedUs() const { return RateUs() > 0; }
    bool IsNotificationsOn() const { return Flag(NOTIFICATIONS); }
    void SetIsNotificationsOn(bool value) { SetFlag(NOTIFICATIONS, value); }
    bool IsMusic() const { return Flag(MUSIC); }
    void SetIsMusic(bool value);
    bool IsSound() const { return Flag(SOUND); }
    void SetIsSound(bool value);
    bool IsVibration() const { return Flag(VIBRATION); }
    void SetIsVibration(bool value) { SetFlag(VIBRATION, value); }
    bool WasInterstitialShown() const { return Flag(INTERSTITIAL); }
    void SetWasInterstitialShown(bool value) { SetFlag(INTERSTITIAL, value); }
    int TutorStep() const { return Get<std::int32_t>(TUTOR_STEP); }
    void SetTutorStep(int value) { Set(TUTOR_STEP, std::int32_t{value}); }
    std::int64_t LastRewardTime() const { return Get<std::int64_t>(LAST_REWARD_TIME); }
    void SetLastRewardTime(std::int64_t value) { Set(LAST_REWARD_TIME, value); }
    bool WasShownMainAfterTutor() const { return Flag(SHOW_MAIN); }
    void SetWasShownMainAfterTutor(bool value) { SetFlag(SHOW_MAIN, value); }
    bool WasShownChooseOfferFirstTime() const { return Flag(SHOW_CHOOSE_OFFER); }
    void SetWasShownChooseOfferFirstTime(bool value) { SetFlag(SHOW_CHOOSE_OFFER, value); }
    std::vector<std::int32_t> QuestShowTarget() const { return Get<std::vector<std::int32_t>>(QUEST_SHOW_TARGET); }
    void SetQuestShowTarget(std::vector<std::int32_t> value) { Set(QUEST_SHOW_TARGET, std::move(value)); }
    bool IsBoostCatchAvailable() const { return Flag(BOOST_CATCH); }
    void SetIsBoostCatchAvailable(bool value) { SetFlag(BOOST_CATCH, value); }
    int PaymentInitTime() const { return Get<std::int32_t>(PAYMENT_INIT_TIME); }
    void SetPaymentInitTime(int value) { Set(PAYMENT_INIT_TIME, std::int32_t{value}); }
    std::int64_t LastKillOfferTime() const { return Get<std::int64_t>(LAST_KILL_OFFER_TIME); }
    void SetLastKillOfferTime(std::int64_t value) { Set(LAST_KILL_OFFER_TIME, value); }
    /// The current locale while nothing is stored.
    std::string LangPref() const;
    void SetLangPref(const std::string& value) { Set(PREFERRED_LANGUAGE, value); }

    bool IsQuestShownTarget(std::int32_t questId) const;
    void OnShowQuestTarget(std::int32_t questId);

    /// Device-only analytics switches in the preferences (default on).
    static bool IsAppAnalyticsAvailable();
    static void SetIsAppAnalyticsAvailable(bool value);
    static bool IsFacebookAnalyticsAvailable();
    static void SetIsFacebookAnalyticsAvailable(bool value);
    static bool IsAttributionAnalyticsAvailable();
    static void SetIsAttributionAnalyticsAvailable(bool value);
    static std::string VersionInfo();

private:
    static std::map<std::string, Value>& LastSetData();
    static const Value* Find(const std::string& key);
    static bool Flag(const std::string& key) { return Get<std::int32_t>(key) > 0; }
    static void SetFlag(const std::string& key, bool value);

    template <class T>
    static std::optional<T> Convert(const Value* value);
};

template <class T>
std::optional<T> UserSettings::Convert(const Value* value) {
    if (!value) return std::nullopt;
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        if (auto* i = std::get_if<std::int32_t>(value)) return static_cast<T>(*i);
        if (auto* l = std::get_if<std::int64_t>(value)) return static_cast<T>(*l);
        if (auto* j = std::get_if<Json>(value); j && j->is_number()) return static_cast<T>(j->template get<double>());
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(value)) return *s;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
        if (auto* v = std::get_if<std::vector<std::int32_t>>(value)) return *v;
        if (auto* j = std::get_if<Json>(value); j && j->is_array()) {
            std::vector<std::int32_t> out;
            for (const Json& e : *j) {
                if (!e.is_number_integer()) return std::nullopt;
                out.push_back(e.template get<std::int32_t>());
            }
            return out;
        }
        return std::nullopt;
    } else {
        static_assert(sizeof(T) == 0, "unsupported settings type");
    }
}

} // namespace game

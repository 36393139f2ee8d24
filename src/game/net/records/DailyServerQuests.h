#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "foundation/random/Random.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/ObservableValue.h"

namespace game {

struct DailyQuest;
class DailyQuests;
struct Settings;

/// What the daily-set generation reads from the player model.
class IDailyQuestRules {
public:
    virtual ~IDailyQuestRules() = default;
    /// The player's level from the profile; 0 when absent.
    virtual std::int32_t PlayerLevel() const = 0;
    /// A static formula evaluated at the player's level.
    virtual float Evaluate(const std::string& formula, std::int32_t level) const = 0;
    /// First-factory upgrade levels the player can still buy.
    virtual float RemainingFactoryLevels() const = 0;
};

/// One quest of the current daily set.
class DailyServerQuest {
public:
    std::int32_t Id = 0;          ///< "qid"
    float NeedCount = 0;          ///< "ncnt"
    float Progress = 0;           ///< "val"
    std::optional<std::vector<ItemCount>> Reward;  ///< "rwrd"

    ObservableValue<float>& Value();
    /// Progress grows by x, never past NeedCount.
    void AddValue(float x);
    /// Reached (progress at or past NeedCount: progress read from the server may pass it).
    bool IsCompleted() const { return Progress >= NeedCount; }
    bool CanGetReward() const { return IsCompleted() && Reward.has_value(); }
    bool NeedNotification() const { return CanGetReward(); }

    static void Describe(auto& d) {
        d.Field("qid", &DailyServerQuest::Id).OmitDefault();
        d.Field("ncnt", &DailyServerQuest::NeedCount).OmitDefault();
        d.Field("val", &DailyServerQuest::Progress).OmitDefault();
        d.Field("rwrd", &DailyServerQuest::Reward).OmitDefault();
    }

private:
    std::optional<ObservableValue<float>> _value;
};
FIELDS_RECORD(DailyServerQuest);

/// The player's daily quests: the current set, its end and the all-done reward.
class DailyServerQuests {
public:
    static constexpr std::int32_t UNIT_CATCH = 1;
    static constexpr std::int32_t UPGRADE_PLAYER = 2;
    static constexpr std::int32_t AD_REWARD = 3;
    static constexpr std::int32_t FACTORY_1 = 4;
    static constexpr std::int32_t MONEY1 = 5;

    std::int64_t TimeEnd = 0;  ///< "etm": end of the current set, game-clock seconds
    std::optional<std::map<std::int32_t, std::int32_t>> CompletedTargets;  ///< "completed"
    std::optional<std::vector<DailyServerQuest>> Current;                 ///< "q"
    std::optional<std::vector<ItemCount>> RewardForAll;                   ///< "rwrd_all", always written

    std::int64_t TimeLeft() const;
    DailyServerQuest* GetCurrentQuestById(std::int32_t id);
    bool NeedGenerateNewQuests() const;

    /// The daily quests the player can be given, in table order.
    static std::vector<const DailyQuest*> GetAvailableQuests(const DailyQuests& table, const IDailyQuestRules& rules);
    /// A new set drawn with `random`.
    void Generate(const DailyQuests& table, const Settings& settings, const IDailyQuestRules& rules,
                  foundation::Random& random);

    void OnUnityConsume() { Add(UNIT_CATCH, 1); }
    void OnUpgradePlayer() { Add(UPGRADE_PLAYER, 1); }
    void OnAdRewardWatched() { Add(AD_REWARD, 1); }
    void OnFactory1Upgrade() { Add(FACTORY_1, 1); }
    void OnMoney1Collect(float count) { Add(MONEY1, count); }

    static void Describe(auto& d) {
        d.Field("etm", &DailyServerQuests::TimeEnd).OmitDefault();
        d.Field("completed", &DailyServerQuests::CompletedTargets).OmitDefault();
        d.Field("q", &DailyServerQuests::Current).OmitDefault();
        d.Field("rwrd_all", &DailyServerQuests::RewardForAll).WriteNull();
    }

private:
    void Add(std::int32_t id, float amount);
};
FIELDS_RECORD(DailyServerQuests);

} // namespace game

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/net/records/ObservableValue.h"

namespace game {

struct Quest;
class Quests;
struct UnitData;

/// The player's progress in one main or ship quest. Rules read the static quest, looked
/// up by id in the given table on first use and kept; an unknown id gives no quest, and
/// such a quest is never completed.
class ServerQuest {
public:
    std::int32_t Id = 0;        ///< "qid"
    std::int32_t Progress = 0;  ///< "val"
    bool IsRewarded = false;    ///< "end"
    std::int64_t TimeEnd = 0;   ///< "tm": end of the repair timer, game-clock seconds; 0 before a repair

    const Quest* Data(const Quests& quests) const;
    /// Follows every change of the progress; created on first use.
    ObservableValue<std::int32_t>& Value();

    std::int64_t TimeLeft() const;
    bool IsCompleted(const Quests& quests) const;
    bool CanGetReward(const Quests& quests) const { return IsCompleted(quests) && !IsRewarded; }
    bool NeedNotification(const Quests& quests) const { return CanGetReward(quests); }
    bool CanStartRepair(const Quests& quests) const;
    bool IsUnderRepair(const Quests& quests) const;
    bool IsRepaired(const Quests& quests) const;
    /// Progress grows by n, never past the quest's need count.
    void AddValue(const Quests& quests, std::int32_t n);

    static void Describe(auto& d) {
        d.Field("qid", &ServerQuest::Id).OmitDefault();
        d.Field("val", &ServerQuest::Progress).OmitDefault();
        d.Field("end", &ServerQuest::IsRewarded).OmitDefault();
        d.Field("tm", &ServerQuest::TimeEnd).OmitDefault();
    }

private:
    mutable const Quest* _data = nullptr;
    mutable bool _looked = false;
    std::optional<ObservableValue<std::int32_t>> _value;
};
FIELDS_RECORD(ServerQuest);

/// The main and ship quests of the player.
class ServerQuests {
public:
    std::map<std::int32_t, ServerQuest> Current;  ///< "q"

    std::vector<ServerQuest*> AllActive(const Quests& quests);
    /// What the quest panel lists: open side quests, unrewarded completed ones and those
    /// whose repair can start.
    std::vector<ServerQuest*> AllToPanel(const Quests& quests);
    ServerQuest* GetActiveByUnit(const Quests& quests, const UnitData& unit);
    ServerQuest* GetById(std::int32_t id);

    static void Describe(auto& d) { d.Field("q", &ServerQuests::Current).OmitDefault(); }
};
FIELDS_RECORD(ServerQuests);

} // namespace game

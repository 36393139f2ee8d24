#pragma once

#include <memory>
#include <vector>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/ProfileSection.h"

namespace game {

struct Quest;
struct UpgradeData;

/// The main and ship quests ("quests"): starting, progress, ending for the reward and the
/// ship repairs. A reward is paid once: ending needs a completed, unrewarded quest and an
/// answer without an error.
class UserQuests {
public:
    explicit UserQuests(ProfileSection<ServerQuests> data);
    ~UserQuests();
    UserQuests(const UserQuests&) = delete;
    UserQuests& operator=(const UserQuests&) = delete;

    /// Leaves the upgrade event.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

    /// Null when the quest is not started.
    ServerQuest* Get(const Quest& quest) const;
    void InvokeQuestUpdate(const Quest& quest) { _onQuestUpdate.OnNext(&quest); }
    bool CanInitQuest(const Quest& quest) const;
    bool CanRewardSomeChildQuest(const Quest& quest) const;
    bool CanInitSomeChildQuest(const Quest& quest) const;
    bool CanStartRepairSomeChildQuest(const Quest& quest) const;

    /// "quest_init"; the record the device made, or null when it refused.
    ServerQuest* InitQuest(const Quest& quest);
    void ProgressQuest(ServerQuest& record, std::int32_t count);
    /// The common rewards (doubled with `wasRewardDoubled`); empty, and nothing asked, when
    /// the quest cannot give its reward now.
    std::vector<ItemCount> EndQuest(const Quest& quest, bool wasRewardDoubled);
    /// False, changing nothing, when the profile copy refuses the price.
    bool StartRepair(ServerQuest& record);
    bool CompleteRepair(ServerQuest& record);
    void OnUpgrade(const UpgradeData& upgrade);

    foundation::Observable<const Quest*> OnQuestUpdate() const { return _onQuestUpdate.AsObservable(); }

private:
    ProfileSection<ServerQuests> _section;

public:
    /// The live "quests" section.
    ServerQuests& Data;

private:
    foundation::Subject<const Quest*> _onQuestUpdate;
    foundation::Disposable _upgradeSubscription;
    bool _disposed = false;
    /// Answers that arrive after this part is gone are dropped.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game

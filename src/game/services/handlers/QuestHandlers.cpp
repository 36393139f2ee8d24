/*
 * Keeps quest and daily-quest records in the local profile and guards that a reward is claimed
 * once. A quest record is made at its start, marked rewarded at its end and then refused by both
 * requests. Daily quests use the reward itself as the marker: it is cleared when taken, so a
 * repeat finds nothing and gets an error. Refused requests return before the commit, so they leave
 * the save untouched.
 */
#include "game/services/handlers/QuestHandlers.h"

#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserDailyQuests.h"
#include "game/services/LocalServiceProvider.h"

namespace game {

namespace {

// Used for error texts only; records are looked up by the number.
std::string QuestId(std::int32_t id) { return std::to_string(id); }

} // namespace

foundation::Promise<AbstractOperationHandler::ResponsePtr> QuestInitOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    ServerQuests& quests = LocalData().GetQuests();
    // Only a rewarded record blocks a start. One that is unfinished, or completed but unclaimed,
    // is replaced below and loses its progress.
    if (const ServerQuest* existing = quests.GetById(request.id); existing && existing->IsRewarded)
        return Error(response, "Quest " + QuestId(request.id) + " already rewarded");
    ServerQuest record;
    record.Id = request.id;
    StaticData& statics = Game::Static();
    if (statics.HasTables())
        if (const Quest* quest = statics.Quests().Get(request.id, false))
            if (const Entity* entity = quest->QuestNeedEntity())
                record.Progress += LocalData().GetUpgrades().GetCurrentLevel(entity->UpgradeData());
    // Overwrites an existing record, where a plain insert would keep the old one.
    quests.Current.insert_or_assign(request.id, std::move(record));
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> QuestEndOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    ServerQuests& quests = LocalData().GetQuests();
    ServerQuest* quest = quests.GetById(request.id);
    // A quest has to be started before it can end; the record is not created here.
    if (!quest) return Error(response, "No quest " + QuestId(request.id));
    StaticData& statics = Game::Static();
    // A reward is taken once, and only for a completed quest.
    if (quest->IsRewarded || !statics.HasTables() || !quest->IsCompleted(statics.Quests()))
        return Error(response, "No quest reward = " + QuestId(request.id));
    // Sets the flag that both this check and the start check read; no items are added in this
    // handler.
    quest->IsRewarded = true;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> DailyQuestGetRewardOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    DailyServerQuest* quest = LocalData().GetDailyQuests().GetCurrentQuestById(request.qid);
    if (!quest) return Error(response, "No quest = " + QuestId(request.qid));
    if (!quest->Reward) return Error(response, "No quest reward = " + QuestId(request.qid));
    // Clearing the reward marks it as taken, so the check above refuses the next request.
    quest->Reward.reset();
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> DailyQuestGetRewardForAllOperationHandler::Handle(
    const RequestType&, const std::shared_ptr<ResponseType>& response) {
    DailyServerQuests& daily = LocalData().GetDailyQuests();
    // Taken already: a second request must not pay again.
    if (!daily.RewardForAll || daily.RewardForAll->empty()) return Error(response, ErrorCodes::NO_REWARD("all"));
    // The items are read out of the optional, so they must be added before the reset destroys
    // them.
    LocalData().GetItems().AddItems(*daily.RewardForAll);
    daily.RewardForAll.reset();
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> DailyQuestsRefreshOperationHandler::Handle(
    const RequestType&, const std::shared_ptr<ResponseType>& response) {
    StaticData& statics = Game::Static();
    DailyServerQuests& daily = LocalData().GetDailyQuests();
    // Without tables or settings nothing is generated, and the answer carries the daily quests as
    // they stand.
    if (statics.HasTables() && statics.Settings()) {
        const PlayerDailyQuestRules rules;
        // Works in place on the stored daily quests, drawing from the handler's own generator.
        daily.Generate(statics.DailyQuests(), *statics.Settings(), rules, _random);
    }
    // Filled after generation, so the caller receives the new state.
    response->GetUser().DailyQuests = daily;
    Commit();
    return Done(response);
}

void RegisterQuestHandlers(LocalServiceProvider& provider) {
    provider.Register<QuestInitOperation, QuestInitOperationHandler>();
    provider.Register<QuestEndOperation, QuestEndOperationHandler>();
    provider.Register<DailyQuestGetRewardOperation, DailyQuestGetRewardOperationHandler>();
    provider.Register<DailyQuestGetRewardForAllOperation, DailyQuestGetRewardForAllOperationHandler>();
    provider.Register<DailyQuestsRefreshOperation, DailyQuestsRefreshOperationHandler>();
}

} // namespace game

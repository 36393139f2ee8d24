/*
 * Declares the local handlers for starting and ending quests and for claiming and refreshing daily
 * quests. Each overrides one method that checks the stored record, changes it and commits; only
 * the refresh handler keeps state of its own, a random generator.
 */
#pragma once

#include <random>

#include "foundation/random/Random.h"
#include "game/net/operations/ItemOperations.h"
#include "game/services/AbstractOperationHandler.h"

namespace game {

class LocalServiceProvider;

/// "quest_init": a fresh record; a quest that paid its reward is never started again.
class QuestInitOperationHandler : public OperationHandler<QuestInitOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "quest_end": marks a completed quest rewarded, once.
class QuestEndOperationHandler : public OperationHandler<QuestEndOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Takes the reward of a single daily quest by clearing it; a missing quest or reward is an error.
class DailyQuestGetRewardOperationHandler : public OperationHandler<DailyQuestGetRewardOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Pays the common daily reward into the local items and clears it, so it is paid once.
class DailyQuestGetRewardForAllOperationHandler : public OperationHandler<DailyQuestGetRewardForAllOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

// Generates daily quests from the static tables and returns them in the response.
class DailyQuestsRefreshOperationHandler : public OperationHandler<DailyQuestsRefreshOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;

private:
    // Seeded once per handler; later refreshes continue the same sequence.
    foundation::Random _random{static_cast<std::uint64_t>(std::random_device{}())};
};

void RegisterQuestHandlers(LocalServiceProvider& provider);

} // namespace game

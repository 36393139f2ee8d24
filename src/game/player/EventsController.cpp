/*
 * Drives the player's timed events from a repeating timer: each tick may start the current event,
 * finish an expired one, and publish the seconds to the next change. `TryInitialize` must succeed
 * first; it settles an event left over in the profile, pays a stored rating reward, then
 * subscribes to the bank and the timer. Progress is written to the `ServerUser` profile and, for
 * items, also to the live `UserItems`, and then saved. Rating answers and subscriptions arrive
 * later, so their callbacks check the shared `_alive` token, which `Reset` and the destructor
 * switch off. In most getters a negative event id stands for the current event.
 */
#include "game/player/EventsController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "game/core/Game.h"
#include "game/core/events/EventController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Events.h"
#include "game/net/BaseApiResponse.h"
#include "game/net/QueryManager.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserBank.h"
#include "game/player/UserBankItem.h"
#include "game/player/UserData.h"
#include "game/player/UserEvents.h"
#include "game/player/UserItems.h"
#include "game/services/IMobileServiceProvider.h"
#include "game/ui/IWindowsController.h"
#include "game/world/MapBase.h"
#include "game/player/IServerDataUpdater.h"

namespace game {

namespace {

constexpr std::uint64_t RELOAD_LISTENER_TAG = 0x4576656e7473ULL;  // one listener per controller

// Checked before `Game::Static()` is read, directly or through a getter that returns null without
// it.
bool HasStatic() { return Game::Instance() && Game::Settings(); }

UserItems* CurrentItems() {
    UserData* user = UserData::Current();
    return user ? user->Items() : nullptr;
}

/// Sets the event currency on both stores of the player's items.
void SetCount(const Item* item, ServerUser* profile, double value) {
    // A null item is an ordinary case: `GetEventItem` returns null for event kinds that have no
    // currency.
    if (!item) return;
    if (UserItems* items = CurrentItems()) items->Set(item, value);
    if (profile) {
        if (!profile->Items) profile->Items.emplace();
        (*profile->Items)[item->Id] = value;
    }
}

// The profile is filled before the live items, because a change of the live count can run
// subscribers such as `HandleEventItemReceiving`, and these should find the profile already up to
// date. Either store may be missing; the other is still paid.
void AddToBoth(const std::vector<ItemCount>& rewards, ServerUser* profile) {
    if (profile) {
        if (!profile->Items) profile->Items.emplace();
        profile->Items->AddItems(rewards);
    }
    if (UserItems* items = CurrentItems()) items->AddItems(rewards);
}

} // namespace

EventsController::EventsController() = default;

// The token is cleared first, so a callback that still holds a copy of it does nothing. The
// listener is then removed by the same `this` and tag it was added with, so the handler itself can
// be left empty here.
EventsController::~EventsController() {
    *_alive = false;
    _timer.Dispose();
    _itemsSubscription.Dispose();
    _bankSubscription.Dispose();
    if (EventController::Instance())
        EventController::RemoveListener(
            EventController::EventDelegate<GameEvents::DeleteDataOnGameReload>::Keyed(this, RELOAD_LISTENER_TAG, {}));
}

UserEvents* EventsController::Events() {
    UserData* user = UserData::Current();
    return user ? user->Events() : nullptr;
}

ServerUser* EventsController::Profile() { return Game::Instance() ? Game::ServerUser() : nullptr; }

// Without a profile the level is unknown rather than zero; the schedule checks take the empty
// value as it is.
std::optional<std::int32_t> EventsController::PlayerLevel() {
    ServerUser* profile = Profile();
    return profile ? profile->Level : std::nullopt;
}

// Runs on the reload message and leaves the object ready for another `TryInitialize`. The subjects
// are not touched, so outside subscribers stay connected across a reload, and the reload listener
// stays registered too.
void EventsController::Reset() {
    _timer.Dispose();
    _itemsSubscription.Dispose();
    _bankSubscription.Dispose();
    _isInitialized = false;
    _isEventItemsInitialized = false;
    _itemsAmount = 0;
    _nextStageIndex = 0;
    _eventUnitData = nullptr;
    CurrentEvent.reset();
    PreviousEvent.reset();
    CanOpenWindowFromTimer = true;
    // Answers still on their way belong to the old player.
    *_alive = false;
    // A fresh token is needed because old callbacks keep a weak pointer to the previous one.
    // Setting the same token back to true would let them act on the new player.
    _alive = std::make_shared<bool>(true);
}

// Can be called repeatedly: until the player's event data has arrived it returns without setting
// the flag, so a later call tries again. Once the flag is set, further calls do nothing until
// `Reset`.
void EventsController::TryInitialize() {
    if (_isInitialized) return;
    UserEvents* events = Events();
    if (!events || !events->HasData()) return;
    _isInitialized = true;
    // The controller outlives a reload; the player model it follows does not.
    if (EventController::Instance()) {
        auto listener = EventController::EventDelegate<GameEvents::DeleteDataOnGameReload>::Keyed(
            this, RELOAD_LISTENER_TAG, [this](const GameEvents::DeleteDataOnGameReload&) { Reset(); });
        // `Reset` leaves the listener in place, so a second initialization finds it here and does
        // not add it twice.
        if (!EventController::HasListener(listener)) EventController::AddListener(listener);
    }

    // The -1 accepts any kind of event.
    CurrentEvent = GetClosestUnfinishedEvent(-1);
    PreviousEvent = GetPreviousEvent();
    // The profile may still name an event that ended while the game was closed. For example, with
    // `CurrentEventIndex` 4 and schedule 4 over, the closest unfinished one is 5; the ids differ,
    // so event 4 is finished now. `IsEventStarted` has already proved that the profile exists.
    if (IsEventStarted() &&
        (!CurrentEvent || CurrentEvent->Id != Profile()->CurrentEventIndex || !CurrentEvent->IsActive(PlayerLevel())))
        FinishEvent();
    // Must come after the possible `FinishEvent` above, which stores the reached leaderboard stage
    // in the profile and sets `PreviousEvent`; both are read here.
    TryShowRatingRewardsWindow();
    GetServerRatingData();
    std::weak_ptr<bool> alive = _alive;
    if (UserData* user = UserData::Current(); user && user->Bank())
        _bankSubscription = user->Bank()->OnBuySuccess().Subscribe([this, alive](const UserBankItem* bought) {
            if (auto a = alive.lock(); a && *a) HandleVaultPurchase(bought);
        });
    _timer = GameTime::Subscribe(
        [this, alive] {
            if (alive.lock() && *alive.lock()) OnTimerTick();
        },
        1000);
}

void EventsController::OnTimerTick() {
    if (!CurrentEvent) return;
    if (CurrentEvent->IsActive(PlayerLevel()) && CanOpenWindowFromTimer) {
        // A copy, because `TryStartEvent` takes a reference and the windows and subscribers it
        // triggers could replace `CurrentEvent` during the call.
        const EventSchedule current = *CurrentEvent;
        TryStartEvent(current);
    } else if (CurrentEvent->IsFinished()) {
        FinishEvent();
    }
    // Sent after a possible finish, so the value already describes the next event. If none is
    // left, subscribers get one -1 and later ticks stop at the first check.
    _onEventTimerTick.OnNext(GetSecondsToNextEventStage());
}

// Has two independent halves. The first runs once per event and resets its progress; the second
// attaches to the currency count and is retried on each tick until the count exists. After a
// restart in mid-event only the second half runs, so collected items are kept.
void EventsController::TryStartEvent(const EventSchedule& eventSchedule) {
    ServerUser* profile = Profile();
    if (!profile) return;
    if (!IsEventStarted() && CurrentEvent && CurrentEvent->IsAvailable(PlayerLevel())) {
        if (eventSchedule.EventId == static_cast<std::int32_t>(EventType::ZodUzEdeva)) ShowEventWindow(eventSchedule.EventId);
        // From here on `IsEventStarted` is true, which keeps the next tick from starting the event
        // again and wiping its items.
        profile->CurrentEventIndex = eventSchedule.Id;
        profile->CurrentEventStage = 0;
        // The currency is zeroed together with the vault, whose starting amount `ResetVault` also
        // sets to 0, so the two agree when counting begins.
        SetCount(GetEventItem(eventSchedule.EventId), profile, 0);
        ResetVault();
        Game::Save("event_started", {{"id", eventSchedule.Id}, {"eventId", eventSchedule.EventId}});
        _onEventStarted.OnNext({});
    }
    // `FinishEvent` clears this flag, so the next event takes a new baseline and replaces the old
    // subscription.
    if (!_isEventItemsInitialized) {
        UserItems* items = CurrentItems();
        UserItems::Amount* amount = items ? items->GetReactiveProperty(GetEventItem(eventSchedule.EventId)) : nullptr;
        if (!amount) return;
        _isEventItemsInitialized = true;
        // Taken before subscribing: the subscription reports the current count at once,
        // which must not count as received.
        _itemsAmount = static_cast<float>(amount->Value());
        _itemsSubscription.Dispose();
        std::weak_ptr<bool> alive = _alive;
        _itemsSubscription = amount->Subscribe([this, alive](const double& total) {
            if (auto a = alive.lock(); a && *a) HandleEventItemReceiving(static_cast<float>(total));
        });
    }
}

void EventsController::HandleEventItemReceiving(float total) {
    if (!CurrentEvent) return;
    if (total == _itemsAmount) return;
    // `_itemsAmount` is the highest count seen, and spending does not lower it. From 50, a drop to
    // 30 leaves it at 50, a later 45 is not reported, and 60 is reported as 10 received.
    if (total < _itemsAmount && _itemsAmount != 0) return;
    const float received = total - _itemsAmount;
    _itemsAmount = total;
    ServerLogs::EventItemReceived(CurrentEvent->Id, CurrentEvent->EventId, received, total);
    _onEventItemReceived.OnNext(total);
    // More items can mean a better place, so the rating is asked for again.
    GetServerRatingData();
}

// The order matters: the finished event stays current while subscribers are told and its
// leaderboard stage is worked out, and only then are the profile's index and the vault cleared.
// The last step picks the next event to wait for.
void EventsController::FinishEvent() {
    ServerUser* profile = Profile();
    if (!profile) return;
    // Taken from the profile, since `CurrentEvent` may already point to a later schedule.
    // `GetCurrentRatingStage` below looks up the place by this event's id.
    CurrentEvent = GetEventSchedule(profile->CurrentEventIndex);
    PreviousEvent = CurrentEvent;
    _isEventItemsInitialized = false;
    _onEventFinished.OnNext({});
    profile->PreviousEventIndex = profile->CurrentEventIndex;
    // Stored by value, so the reward survives in the profile until `TryShowRatingRewardsWindow`
    // pays it. With no items collected there is no stage and nothing is stored.
    if (const EventLeaderboardStage* stage = GetCurrentRatingStage()) profile->EventLeaderboardStage = *stage;
    else profile->EventLeaderboardStage.reset();
    profile->CurrentEventIndex = EventIndex::NONE;
    ResetVault();
    if (PreviousEvent) Game::Save("event_finish", {{"id", PreviousEvent->Id}, {"eventId", PreviousEvent->EventId}});
    CurrentEvent = GetClosestUnfinishedEvent(-1);
}

// Index 0 is a valid event; a negative index means that none is running.
bool EventsController::IsEventStarted() const {
    ServerUser* profile = Profile();
    return profile && profile->CurrentEventIndex >= 0;
}

bool EventsController::IsCurrentEventActive() const { return CurrentEvent && CurrentEvent->IsActive(PlayerLevel()); }

// Returns the first match in list order and compares no times, so "closest" depends on the order
// of the schedules. The argument is the kind of event (`EventId`), not the schedule's own `Id`.
std::optional<EventSchedule> EventsController::GetClosestUnfinishedEvent(std::int32_t eventId) const {
    UserEvents* events = Events();
    const std::vector<EventSchedule>* schedules = events ? events->EventSchedules() : nullptr;
    if (!schedules) return std::nullopt;
    for (const EventSchedule& schedule : *schedules)
        if (!schedule.IsFinished() && (eventId < 0 || schedule.EventId == eventId)) return schedule;
    return std::nullopt;
}

// Despite its name, `eventIndex` is compared with the schedule's `Id`; it is not a position in the
// list.
std::optional<EventSchedule> EventsController::GetEventSchedule(std::int32_t eventIndex) const {
    UserEvents* events = Events();
    const std::vector<EventSchedule>* schedules = events ? events->EventSchedules() : nullptr;
    if (!schedules) return std::nullopt;
    for (const EventSchedule& schedule : *schedules)
        if (schedule.Id == eventIndex) return schedule;
    return std::nullopt;
}

std::optional<EventSchedule> EventsController::GetPreviousEvent() const {
    ServerUser* profile = Profile();
    return profile ? GetEventSchedule(profile->PreviousEventIndex) : std::nullopt;
}

// Counts down to the end of an active event, to the start of a visible one, and otherwise to the
// moment it becomes visible. The result is -1 when there is no event.
std::int64_t EventsController::GetSecondsToNextEventStage() const {
    if (!CurrentEvent) return -1;
    if (CurrentEvent->IsActive(PlayerLevel())) return CurrentEvent->GetSecondsToEnd();
    if (CurrentEvent->IsVisible(PlayerLevel())) return CurrentEvent->GetSecondsToStart();
    return CurrentEvent->GetSecondsToShow();
}

// Places count from zero, so 0 is the top; -1 means that the place is not known.
float EventsController::Place() const {
    UserEvents* events = Events();
    if (!CurrentEvent || !events || !events->HasData()) return -1;
    return static_cast<float>(events->GetPlace(CurrentEvent->Id));
}

// Adds one for display, so place 0 is shown as 1. A player without event items gets an empty text
// even if a place is known.
std::string EventsController::GetCurrentPlaceString() const {
    const float place = Place();
    if (GetEventItemsAmount(-1) > 0 && place >= 0) return TextFormatting::ToKiloFormat(place + 1);
    return {};
}

const Item* EventsController::GetEventItem(std::int32_t eventId) const {
    if (eventId < 0) {
        if (!CurrentEvent) return nullptr;
        eventId = CurrentEvent->EventId;
    }
    if (eventId != static_cast<std::int32_t>(EventType::ZodUzEdeva) || !HasStatic()) return nullptr;
    return Game::Static().Items().EventItem1();
}

float EventsController::GetEventItemsAmount(std::int32_t eventId) const {
    const Item* item = GetEventItem(eventId);
    UserItems* items = CurrentItems();
    if (!item || !items) return 0;
    return static_cast<float>(items->GetCount(item, true));
}

std::string EventsController::GetEventItemKey() const {
    return CurrentEvent && CurrentEvent->EventId == static_cast<std::int32_t>(EventType::ZodUzEdeva) ? "<sprite=16>"
                                                                                                      : "";
}

// For a negative id the previous event serves as a fallback, so stage data can still be read after
// the last event has finished.
const StaticEvent* EventsController::GetEventData(std::int32_t eventId) const {
    if (!HasStatic()) return nullptr;
    if (eventId < 0) {
        if (CurrentEvent && CurrentEvent->EventId >= 0) eventId = CurrentEvent->EventId;
        else if (PreviousEvent) eventId = PreviousEvent->EventId;
        else return nullptr;
    }
    return Game::Static().Events().Get(eventId, false);
}

// The pointer is kept until `Reset`. A failed lookup is not remembered, so the next call searches
// the map again.
const UnitData* EventsController::GetEventUnitData() {
    if (_eventUnitData) return _eventUnitData;
    Game* game = Game::Instance();
    if (!game || !game->CurrentMap.Value()) return nullptr;
    _eventUnitData = game->CurrentMap.Value()->FindEventUnitData();
    return _eventUnitData;
}

// Stage needs add up. With `NeedCount` values 10, 20 and 30, stage 0 requires 10 items, stage 1
// requires 30 and stage 2 requires 60. An index past the last stage gives -1, which callers must
// not take for a reachable amount.
float EventsController::GetStageRequirements(std::int32_t stageIndex) const {
    const StaticEvent* data = GetEventData(-1);
    if (!data) return -1;
    // A negative argument means the profile's current stage.
    if (stageIndex < 0) stageIndex = Profile() ? Profile()->CurrentEventStage : 0;
    if (stageIndex >= static_cast<std::int32_t>(data->Stages.size())) return -1;
    if (stageIndex < 0) return 0;
    float sum = 0;
    for (std::int32_t i = 0; i <= stageIndex; ++i) sum += data->Stages[static_cast<std::size_t>(i)].NeedCount;
    return sum;
}

// `CurrentEventStage` is the index of the next stage to claim, so with three stages the value 3
// means that all are claimed.
bool EventsController::IsAllRewardsClaimed() const {
    const StaticEvent* data = GetEventData(-1);
    ServerUser* profile = Profile();
    return data && profile && profile->CurrentEventStage >= static_cast<std::int32_t>(data->Stages.size());
}

bool EventsController::HasUnclaimedRewards() const {
    // The check for claimed stages has to come first: past the last stage the requirement is -1,
    // which any item count would satisfy.
    if (!GetEventData(-1) || IsAllRewardsClaimed()) return false;
    ServerUser* profile = Profile();
    return GetEventItemsAmount(-1) >= GetStageRequirements(profile ? profile->CurrentEventStage : 0);
}

bool EventsController::IsEventStageAvailable(std::int32_t stageIndex) const {
    ServerUser* profile = Profile();
    return GetStageRequirements(stageIndex) <= GetEventItemsAmount(-1) && profile &&
           stageIndex >= profile->CurrentEventStage;
}

// Stages below the profile's current one are already claimed. `need > 0` also rejects the -1 given
// for an unknown stage.
bool EventsController::IsStageRewardsAvailable(std::int32_t stageIndex, std::int32_t eventId) const {
    ServerUser* profile = Profile();
    if (!profile || stageIndex < profile->CurrentEventStage) return false;
    const float need = GetStageRequirements(stageIndex);
    return GetEventItemsAmount(eventId) >= need && need > 0;
}

// Collects all stages reached but not yet claimed into one payout. With needs of 10, 20 and 30 and
// 35 items, stages 0 and 1 pass (10 and 30), stage 2 does not (60), and `_nextStageIndex` becomes
// 2.
void EventsController::TryShowRewardsWindow(const EventSchedule& eventSchedule, bool isFinished) {
    if (!HasStatic()) return;
    const StaticEvent* data = Game::Static().Events().Get(eventSchedule.EventId, false);
    std::vector<ItemCount> rewards;
    _nextStageIndex = 0;
    if (data) {
        for (std::size_t i = 0; i < data->Stages.size(); ++i) {
            const auto index = static_cast<std::int32_t>(i);
            if (!IsStageRewardsAvailable(index, eventSchedule.EventId)) continue;
            rewards.insert(rewards.end(), data->Stages[i].Reward.begin(), data->Stages[i].Reward.end());
            _nextStageIndex = index + 1;
        }
    }
    // Leaving here also protects the profile: `_nextStageIndex` is still 0, and claiming with it
    // would mark earlier stages as unclaimed.
    if (rewards.empty()) return;
    // Paid before the window opens, so closing it without collecting loses nothing. The collect
    // callback only leads to the message that all rewards are claimed.
    ClaimRewards(rewards);
    std::weak_ptr<bool> alive = _alive;
    ShowEventRewardsWindow(eventSchedule.EventId, rewards, isFinished,
                           isFinished ? std::function<void()>()
                                      : std::function<void()>([this, alive] {
                                            if (auto a = alive.lock(); a && *a) TryShowInfoWindow();
                                        }));
}

// Relies on `_nextStageIndex` having been set by `TryShowRewardsWindow`; the new stage is not
// worked out from `rewards`.
void EventsController::ClaimRewards(const std::vector<ItemCount>& rewards) {
    ServerUser* profile = Profile();
    AddToBoth(rewards, profile);
    if (profile) profile->CurrentEventStage = _nextStageIndex;
    Game::Save("event_rewards_claim");
    _onStageRewardReceived.OnNext({});
}

void EventsController::TryShowInfoWindow() {
    if (!IsAllRewardsClaimed() || !Game::Instance()) return;
    InfoWindowDef def;
    def.Text = Game::Localize("event_all_rewards_claimed");
    def.CanClose = true;
    def.ShowCloseButton = true;
    def.CloseAllOther = false;
    def.Minimize = true;
    Game::Windows().OpenInfoWindow(def);
}

// Points into the static tables, so a caller that wants to keep the stage must copy it, as
// `FinishEvent` does.
const EventLeaderboardStage* EventsController::GetCurrentRatingStage() const {
    if (GetEventItemsAmount(-1) <= 0 || !HasStatic()) return nullptr;
    return Game::Static().EventLeaderboard().StageOfPlace(Place());
}

// The number of items needed to beat the score at the stage's `From` place by one: with 120 there
// and 100 of one's own, 21. Returns -1 at the top place and when the score is unknown.
float EventsController::GetItemsToNextRatingStage() const {
    if (!CurrentEvent || Place() == 0 || !HasStatic()) return -1;
    const EventLeaderboardStage* stage = GetCurrentRatingStage();
    if (!stage) {
        // A player outside every stage aims for the last row of the table, which is where this
        // loop leaves the pointer.
        for (const auto& [id, row] : Game::Static().EventLeaderboard().All()) stage = &row;
    }
    if (!stage) return -1;
    UserEvents* events = Events();
    const float score =
        events ? events->GetLastPlayerScore(CurrentEvent->Id, static_cast<std::int32_t>(stage->From)) : -1;
    if (score < 0) return -1;
    return score - GetEventItemsAmount(-1) + 1;
}

void EventsController::GetServerRatingData() {
    if (!CurrentEvent || !Game::Instance()) return;
    IMobileServiceProvider* provider = Game::MobileServiceProvider();
    if (!provider) return;
    // Copied now, because `CurrentEvent` may have changed by the time the connection is made.
    const std::int32_t id = CurrentEvent->Id;
    std::weak_ptr<bool> alive = _alive;
    auto failed = [](const std::exception_ptr&) { GameLogger::debug(std::string(TAG) + "GetServerRating Error"); };
    // Nothing goes out before the login has made the connection.
    provider->OnConnect()
        .Then([id]() -> foundation::Promise<IServiceProvider::ResponsePtr> {
            // Looked up again because this step can run much later, when the game or its provider
            // may be gone. The exception below ends the chain in `failed`.
            IMobileServiceProvider* mobile = Game::Instance() ? Game::MobileServiceProvider() : nullptr;
            QueryManager* queries = mobile ? mobile->GetQueryManager() : nullptr;
            if (!queries) throw std::runtime_error("no request manager");
            return queries->RequestAny(std::make_shared<GetRatingOperation>(id), false);
        })
        .Then([this, alive](const IServiceProvider::ResponsePtr& response) -> foundation::Promise<void> {
            UserData* user = UserData::Current();
            if (!user || !response) return foundation::Promise<void>::Resolved();
            // Waits until the player model is built before the answer is applied to it. The token
            // is checked after the wait, since a reload may have happened meanwhile.
            return user->Inited.Then([this, alive, response] {
                auto a = alive.lock();
                if (!a || !*a || !Game::Instance()) return;
                if (auto* api = dynamic_cast<const BaseApiResponse*>(response.get()))
                    Game::ServerDataUpdater().Update(*api);
                _onRatingDataUpdated.OnNext({});
            });
        })
        .Catch(failed);
}

// Pays the leaderboard reward that `FinishEvent` stored, together with any stage rewards of the
// previous event still unclaimed. The timer is barred from starting events while the reward window
// is open.
void EventsController::TryShowRatingRewardsWindow() {
    ServerUser* profile = Profile();
    if (!profile || !profile->EventLeaderboardStage) return;
    const std::vector<ItemCount> rewards = profile->EventLeaderboardStage->Reward;
    // The reward list was copied first; clearing the stage at once means that a second call finds
    // nothing to pay.
    profile->EventLeaderboardStage.reset();
    CanOpenWindowFromTimer = false;
    bool windowOpen = false;
    if (PreviousEvent) {
        if (PreviousEvent->EventId == static_cast<std::int32_t>(EventType::ZodUzEdeva) && Game::Instance()) {
            std::weak_ptr<bool> alive = _alive;
            auto restore = [this, alive] {
                if (auto a = alive.lock(); a && *a) CanOpenWindowFromTimer = true;
            };
            // The result is empty when no window was opened. `restore` is passed as the collect
            // callback and also tied to closing; running it twice does no harm, as it only sets a
            // flag.
            std::optional<foundation::Promise<void>> closed =
                Game::Windows().OpenEventRewardsWindow(rewards, true, restore);
            // Closed without collecting still lets the timer start events again.
            if (closed) {
                windowOpen = true;
                closed->Then(restore).Catch([restore](const std::exception_ptr&) { restore(); });
            }
        }
        const EventSchedule previous = *PreviousEvent;
        TryShowRewardsWindow(previous, true);
    }
    // With no window open nothing would call `restore`, and the timer could not start events again
    // until `Reset`.
    if (!windowOpen) CanOpenWindowFromTimer = true;
    // The payment does not depend on the window, so the reward arrives even if none could be
    // shown.
    AddToBoth(rewards, profile);
    Game::Save();
}

const PBEventLevel* EventsController::GetCurrentEventVaultData() const {
    if (!CurrentEvent || !HasStatic()) return nullptr;
    const PBEvent* vault = Game::Static().PBEvent().Get(CurrentEvent->EventId, false);
    ServerUser* profile = Profile();
    return vault ? vault->LevelAt(profile ? profile->EventVaultLevel : 0) : nullptr;
}

// Items gathered since the vault's starting amount, times the rate, limited to the capacity. With
// 150 items, a start of 100, a rate of 0.5 and a capacity of 20, the raw value 25 becomes 20.
float EventsController::GetVaultItemsAmount() const {
    const PBEventLevel* level = GetCurrentEventVaultData();
    if (!level) return 0;
    ServerUser* profile = Profile();
    const float init = profile ? profile->EventVaultInitItemsAmount : 0;
    const float amount = (GetEventItemsAmount(-1) - init) * level->ExchangeRate;
    // The inner `max` keeps the upper bound from falling below zero; `std::clamp` is undefined
    // when its bounds are reversed.
    return std::clamp(amount, 0.0f, std::max(0.0f, level->Capacity));
}

bool EventsController::IsVaultOpened() const {
    const PBEventLevel* level = GetCurrentEventVaultData();
    return level && GetVaultItemsAmount() >= level->NeedCount;
}

// Changes the profile without saving; `TryStartEvent` and `FinishEvent` save afterwards.
void EventsController::ResetVault() {
    ServerUser* profile = Profile();
    if (!profile) return;
    profile->EventVaultLevel = 0;
    profile->EventVaultInfoShowed = false;
    profile->EventVaultInitItemsAmount = 0;
}

void EventsController::HandleVaultPurchase(const UserBankItem* bankItem) {
    const PBEventLevel* level = GetCurrentEventVaultData();
    ServerUser* profile = Profile();
    const Item* item = GetEventItem(-1);
    if (!bankItem || !level || !profile || !item || bankItem->Id() != level->Pos) return;
    // Only the running event's vault: after its end the vault was reset, and a coming
    // event's would be paid from the last one's items.
    if (!IsEventStarted() || profile->CurrentEventIndex != CurrentEvent->Id) return;
    // Worked out before the level and starting amount change, since the vault's content depends on
    // both.
    const std::vector<ItemCount> payout{ItemCount(item->Id, GetVaultItemsAmount())};
    const PBEvent* vault = Game::Static().PBEvent().Get(CurrentEvent->EventId, false);
    const auto last = vault && !vault->Levels.empty() ? static_cast<std::int32_t>(vault->Levels.size()) - 1 : 0;
    // A stored level outside the table is first brought into range. With three levels `last` is 2,
    // so 0 becomes 1, 2 stays 2, and a stored 7 becomes 2.
    profile->EventVaultLevel = std::min(std::clamp(profile->EventVaultLevel, 0, last) + 1, last);
    // The payout is included so that it does not start filling the next vault: with 150 items and
    // 20 paid, the new start is 170, exactly the count after payment. It is set before
    // `AddToBoth`, so subscribers to the count already see an empty vault.
    profile->EventVaultInitItemsAmount = GetEventItemsAmount(-1) + payout.front().Count;
    AddToBoth(payout, profile);
    Game::Save("event_vault_open");
    _onVaultOpened.OnNext({});
}

void EventsController::ShowBankWindow() {
    if (!IsEventStarted() || !Game::Instance()) return;
    if (const Item* item = GetEventItem(-1)) Game::Windows().OpenBankWindow(*item);
}

void EventsController::ShowEventWindow(std::int32_t eventId) {
    if (eventId == static_cast<std::int32_t>(EventType::ZodUzEdeva) && Game::Instance()) Game::Windows().OpenEventWindow();
}

void EventsController::ShowEventProgressWindow(std::int32_t eventType) {
    if (eventType != static_cast<std::int32_t>(EventType::ZodUzEdeva) || !Game::Instance()) return;
    // The answer comes later and the window does not wait for it; `OnRatingDataUpdated` announces
    // it.
    GetServerRatingData();
    Game::Windows().OpenEventProgressWindow();
}

void EventsController::ShowEventVaultWindow(std::int32_t eventType) {
    if (eventType == static_cast<std::int32_t>(EventType::ZodUzEdeva) && Game::Instance())
        Game::Windows().OpenEventVaultWindow();
}

// `onCollect` may be empty, as it is for a finished event. For a kind without windows nothing
// opens and the callback is never called, so payment must not depend on it.
void EventsController::ShowEventRewardsWindow(std::int32_t id, const std::vector<ItemCount>& rewards, bool isFinished,
                                              std::function<void()> onCollect) {
    if (id != static_cast<std::int32_t>(EventType::ZodUzEdeva) || !Game::Instance()) return;
    Game::Windows().OpenEventRewardsWindow(rewards, isFinished, std::move(onCollect));
}

} // namespace game

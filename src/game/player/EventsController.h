#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemCount.h"
#include "game/net/records/ServerEventRecords.h"
#include "game/player/IEventsController.h"

namespace game {

struct EventLeaderboardStage;
struct Item;
struct PBEventLevel;
struct StaticEvent;
struct UnitData;
class ServerUser;
class UserBankItem;
class UserEvents;

/// The kinds of timed event; only the first has a currency and windows.
enum class EventType : std::int32_t { Unknown = 0, ZodUzEdeva = 1 };

/// Runs the timed events of the current player: picks the current and the previous
/// schedule, starts and finishes events, follows the event currency, fetches the rating,
/// pays stage and rating rewards and opens the event windows. Its progress lives in the
/// local profile copy. Lives with the central object and starts over at each reload.
/// Main thread only.
class EventsController final : public IEventsController {
public:
    static constexpr const char* TAG = "[EventsController] ";

    EventsController();
    ~EventsController() override;
    EventsController(const EventsController&) = delete;
    EventsController& operator=(const EventsController&) = delete;

    void TryInitialize() override;
    void FinishEvent();
    void TryStartEvent(const EventSchedule& eventSchedule);
    void OnTimerTick();
    /// Forgets everything of the last player model.
    void Reset();

    /// While false the timer starts no event.
    bool CanOpenWindowFromTimer = true;
    std::optional<EventSchedule> CurrentEvent;
    std::optional<EventSchedule> PreviousEvent;
    bool IsInitialized() const { return _isInitialized; }

    bool IsEventStarted() const;
    bool IsCurrentEventAvailable() const { return CurrentEvent.has_value(); }
    bool IsCurrentEventActive() const;
    std::optional<EventSchedule> GetClosestUnfinishedEvent(std::int32_t eventId) const;
    std::optional<EventSchedule> GetPreviousEvent() const;
    std::optional<EventSchedule> GetEventSchedule(std::int32_t eventIndex) const;
    std::int64_t GetSecondsToNextEventStage() const;
    float Place() const;
    std::string GetCurrentPlaceString() const;
    const Item* GetEventItem(std::int32_t eventId) const;
    float GetEventItemsAmount(std::int32_t eventId) const;
    std::string GetEventItemKey() const;
    const StaticEvent* GetEventData(std::int32_t eventId) const;
    const UnitData* GetEventUnitData();

    float GetStageRequirements(std::int32_t stageIndex) const;
    bool IsAllRewardsClaimed() const;
    bool HasUnclaimedRewards() const;
    bool IsEventStageAvailable(std::int32_t stageIndex) const;
    bool IsStageRewardsAvailable(std::int32_t stageIndex, std::int32_t eventId) const;
    void TryShowRewardsWindow(const EventSchedule& eventSchedule, bool isFinished);
    void ClaimRewards(const std::vector<ItemCount>& rewards);
    void TryShowInfoWindow();

    const EventLeaderboardStage* GetCurrentRatingStage() const;
    float GetItemsToNextRatingStage() const;
    /// Asks the server for the current event's rating once the connection is made.
    void GetServerRatingData();
    void TryShowRatingRewardsWindow();

    const PBEventLevel* GetCurrentEventVaultData() const;
    float GetVaultItemsAmount() const;
    bool IsVaultOpened() const;
    void ResetVault();
    /// A confirmed purchase: when it is the current vault level's bank item, pays out the
    /// vault's content as event items, moves to the next level (the last one is kept) and
    /// saves "event_vault_open". Any other item changes nothing. The vault window only
    /// redraws, so a purchase confirmed while it is closed is paid all the same.
    void HandleVaultPurchase(const UserBankItem* bankItem);

    void ShowBankWindow();
    void ShowEventWindow(std::int32_t eventId);
    void ShowEventProgressWindow(std::int32_t eventType);
    void ShowEventVaultWindow(std::int32_t eventType);
    void ShowEventRewardsWindow(std::int32_t id, const std::vector<ItemCount>& rewards, bool isFinished,
                                std::function<void()> onCollect);

    foundation::Observable<foundation::Unit> OnEventStarted() const { return _onEventStarted.AsObservable(); }
    foundation::Observable<foundation::Unit> OnEventFinished() const { return _onEventFinished.AsObservable(); }
    foundation::Observable<std::int64_t> OnEventTimerTick() const { return _onEventTimerTick.AsObservable(); }
    foundation::Observable<float> OnEventItemReceived() const { return _onEventItemReceived.AsObservable(); }
    foundation::Observable<foundation::Unit> OnStageRewardReceived() const { return _onStageRewardReceived.AsObservable(); }
    foundation::Observable<foundation::Unit> OnRatingDataUpdated() const { return _onRatingDataUpdated.AsObservable(); }
    /// After a vault payout.
    foundation::Observable<foundation::Unit> OnVaultOpened() const { return _onVaultOpened.AsObservable(); }

private:
    void HandleEventItemReceiving(float total);
    static UserEvents* Events();
    static ServerUser* Profile();
    static std::optional<std::int32_t> PlayerLevel();

    bool _isInitialized = false;
    bool _isEventItemsInitialized = false;
    float _itemsAmount = 0;
    std::int32_t _nextStageIndex = 0;
    const UnitData* _eventUnitData = nullptr;
    foundation::Disposable _timer;
    foundation::Disposable _itemsSubscription;
    foundation::Disposable _bankSubscription;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    foundation::Subject<foundation::Unit> _onEventStarted;
    foundation::Subject<foundation::Unit> _onEventFinished;
    foundation::Subject<std::int64_t> _onEventTimerTick;
    foundation::Subject<float> _onEventItemReceived;
    foundation::Subject<foundation::Unit> _onStageRewardReceived;
    foundation::Subject<foundation::Unit> _onRatingDataUpdated;
    foundation::Subject<foundation::Unit> _onVaultOpened;
};

} // namespace game

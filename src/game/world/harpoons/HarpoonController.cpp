/*
 * Latches free harpoons onto units inside a trigger sphere and keeps track of which units are
 * there. OnTriggerEnter lists a unit and sets up a watch for its end and its disabling,
 * OnTriggerStay pairs free harpoons with the best units, and an exit, an end or a disabling takes
 * the unit off the list through Forget. Init ties the sphere's radius and the number of harpoons
 * to upgrade values. The list holds plain pointers and so depends on those removals, while the
 * watches hold handles that may outlast their units.
 */
#include "game/world/harpoons/HarpoonController.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Units.h"
#include "game/net/records/ServerUser.h"
#include "game/player/UserData.h"
#include "game/world/cargo/CharacterDeliveryComponent.h"
#include "game/world/character/ToxicZoneModifiers.h"
#include "game/world/harpoons/HarpoonView.h"
#include "game/world/units/UnitView.h"
#include "game/world/units/WorldData.h"

namespace game {

HarpoonController::HarpoonController() = default;

HarpoonController::~HarpoonController() = default;

CharacterDeliveryComponent* HarpoonController::DeliveryComponent() const { return _deliveryComponent.Get(); }

void HarpoonController::Init(UpgradeHero hero, foundation::ReactiveProperty<float>* catchingRadius,
                             foundation::ReactiveProperty<float>* rodsCount,
                             foundation::ReactiveProperty<float>* rodsGroup) {
    _hero = hero;
    _catchingRadius = catchingRadius;
    _rodsCount = rodsCount;
    _rodsGroup = rodsGroup;
    if (HarpoonView* t = _harpoonTemplate.Get()) t->GetGameObject().SetActive(false);
    // Dropping the earlier subscriptions lets Init run again without each change being handled
    // twice.
    _subscriptions.Clear();
    if (_catchingRadius) _subscriptions.Add(_catchingRadius->Subscribe([this](const float&) { UpdateCollider(); }));
    if (Game::Instance()) {
        if (ServerUser* user = Game::ServerUser())
            _subscriptions.Add(user->ToxicLevel.Property().Subscribe([this](const std::int32_t&) { UpdateCollider(); }));
    }
    if (_rodsCount) {
        _subscriptions.Add(_rodsCount->Subscribe([this](const float& count) {
            // A value that is not a number would never stop the loop, and a huge one
            // would fill the memory: harpoons come in handfuls.
            if (!std::isfinite(count)) return;
            // The fraction is cut off, so 2.9 asks for 2 harpoons; a count lower than before
            // removes none.
            const std::size_t wanted = static_cast<std::size_t>(std::clamp(count, 0.f, 1000.f));
            while (_harpoons.size() < wanted) {
                // Without a template no harpoon is added, and the loop would never reach the
                // wanted count.
                if (!CreateHarpoon()) break;
            }
        }));
    }
}

void HarpoonController::UpdateCollider() {
    engine::Collider* collider = _collider.Get();
    if (!collider || !_catchingRadius) return;
    // A radius of 4 with a toxic factor of 0.5 gives a sphere of 2. The upgrade value itself is
    // not changed, so repeated calls do not pile up factors.
    collider->SetRadius(_catchingRadius->Value() * GetToxicZoneUpgradeModifier(UpgradeType::CATCHING_RADIUS));
}

int HarpoonController::RodsGroup() const {
    // The limit on harpoons holding one unit: 1 without a value, 2 for 2.7, and 0 for a value that
    // is not finite, which makes the search pass over every unit.
    const float v = _rodsGroup ? _rodsGroup->Value() : 1.f;
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.f, 1000.f)) : 0;
}

HarpoonView* HarpoonController::CreateHarpoon() {
    HarpoonView* original = _harpoonTemplate.Get();
    if (!original) return nullptr;
    engine::GameObject& templateObject = original->GetGameObject();
    // The template is switched on only for the copying, so that the copy comes out active while
    // the template stays hidden.
    templateObject.SetActive(true);
    engine::GameObject& copy = GetEngine().Instantiate(templateObject, &GetGameObject());
    templateObject.SetActive(false);
    HarpoonView* harpoon = copy.GetComponent<HarpoonView>();
    if (!harpoon) return nullptr;
    harpoon->Init(this, _deliveryComponent.Get());
    _harpoons.push_back(harpoon);
    return harpoon;
}

HarpoonView* HarpoonController::GetFirstEmptyHarpoon() const {
    for (HarpoonView* h : _harpoons)
        if (!h->CurrentAttachedBot()) return h;
    return nullptr;
}

bool HarpoonController::TryGetFirstEmptyHarpoon(HarpoonView*& harpoon) const {
    harpoon = GetFirstEmptyHarpoon();
    return harpoon != nullptr;
}

HarpoonController::CatchScan HarpoonController::BeginScan() const {
    const CharacterDeliveryComponent* mine = _deliveryComponent.Get();
    return CatchScan{mine ? mine->Character() : nullptr};
}

bool HarpoonController::IsUnitAvailableToCatch(const UnitView& unit) const {
    CatchScan scan = BeginScan();
    return IsAvailable(unit, scan);
}

bool HarpoonController::IsAvailable(const UnitView& unit, CatchScan& scan) const {
    if (unit.IsBoostOfferUnit()) return false;
    const MapObjectBase* spawner = unit.Spawner();
    // A unit without a spawner skips the activity, level, quest and holder checks below.
    if (!spawner) return true;
    if (!unit.GetGameObject().ActiveSelf()) return false;
    // The level is read at the first unit that gets this far and kept in the scan for the units
    // after it.
    if (!scan.levelRead) {
        const UserData* user = CurrentUser();
        scan.playerLevel = user ? user->Level() : 0;
        scan.levelRead = true;
    }
    if (!spawner->IsAvailableOnZoneAtLevel(scan.playerLevel)) return false;
    // For a unit with only a quest reward, an active quest for it decides alone; the holders below
    // are not looked at.
    if (unit.Data && unit.Data->HasOnlyQuestReward()) {
        ServerUser* user = Game::Instance() ? Game::ServerUser() : nullptr;
        if (!user || !user->Quests || !Game::Settings()) return false;
        return user->Quests->GetActiveByUnit(Game::Static().Quests(), *unit.Data) != nullptr;
    }
    // Characters are compared, not controllers, so several harpoons of one character may share a
    // unit, while a hold by another character rules it out.
    for (const HarpoonView* h : unit.Harpoons()) {
        const CharacterDeliveryComponent* theirs = h->DeliveryComponent();
        if ((theirs ? theirs->Character() : nullptr) != scan.owner) return false;
    }
    return true;
}

// With 5 cargo left and a group of 2, take A (size 3, one harpoon), B (size 3, none) and C (size
// 8, none). A is chosen first, B replaces it because 0 is less than 1, and C does not fit, so B is
// returned. With C alone nothing is returned and the full-space signal goes out.
bool HarpoonController::TryGetNearestAvailableBotInside(UnitView*& unit) {
    unit = nullptr;
    if (_botsInside.empty()) return false;
    const int rodsGroup = RodsGroup();
    const CharacterDeliveryComponent* cargo = _deliveryComponent.Get();
    const float left = cargo ? cargo->CargoCapacityLeft() : 0.f;
    CatchScan scan = BeginScan();
    bool anyCandidate = false;
    for (UnitView* u : _botsInside) {
        if (u->IsDead || rodsGroup <= static_cast<int>(u->Harpoons().size())) continue;
        const int size = u->Data ? u->Data->Size : 0;
        const bool fits = left >= static_cast<float>(size);
        // Fewest harpoons first, then the highest priority; the entry order breaks ties.
        bool better = true;
        if (unit) {
            const std::size_t a = u->Harpoons().size(), b = unit->Harpoons().size();
            const int pa = u->Data ? u->Data->Priority : 0, pb = unit->Data ? unit->Data->Priority : 0;
            better = a < b || (a == b && pa > pb);
        }
        // The check is the scan's cost: a unit that could change neither the choice nor
        // whether any candidate was met is passed over without it.
        if (anyCandidate && !(fits && better)) continue;
        if (!IsAvailable(*u, scan)) continue;
        anyCandidate = true;
        if (fits && better) unit = u;
    }
    // Units that are dead, full of harpoons or not available do not count as candidates, so they
    // alone raise no signal.
    if (anyCandidate && !unit) _onFullSpace.OnNext(foundation::Unit{});
    return unit != nullptr;
}

void HarpoonController::OnTriggerEnter(engine::Collider& other) {
    UnitView* unit = other.GetGameObject().GetComponent<UnitView>();
    if (!unit) return;
    unit->IsPlayerNear = true;
    if (std::find(_botsInside.begin(), _botsInside.end(), unit) != _botsInside.end()) return;
    _botsInside.push_back(unit);
    engine::Handle<UnitView> handle(unit);
    // The subscriptions must exist before AnnounceEnd is called below, or an end announced from
    // there would be missed.
    if (!_hearsUnits) HearUnits();
    if (!WatchOf(handle)) {
        // The units met and gone since are let go of now and then.
        if (_watches.size() >= _pruneWatchesAt) PruneWatches();
        _watches.push_back(UnitWatch{handle});
    }
    // Once per end: the end removes the unit however often it came in.
    if (!WatchOf(handle)->endAwaited) {
        // The watch is looked up by handle at each use instead of through a kept pointer, since
        // adding and pruning move the entries of the vector.
        WatchOf(handle)->endAwaited = true;
        if (unit->OnDead.IsResolved()) {
            // An end already past lets go of the unit at once.
            WatchOf(handle)->endAwaited = false;
            RemoveBot(unit);
        } else {
            unit->AnnounceEnd();
        }
    }
    // An end already past has removed the unit; its disabling is heard from here on.
    if (UnitWatch* watch = WatchOf(handle)) watch->inside = true;
}

void HarpoonController::HearUnits() {
    _hearsUnits = true;
    // The callbacks hold a handle, so a signal that comes after the controller is gone does
    // nothing.
    engine::Handle<HarpoonController> self(this);
    _unitsHeard.Add(UnitView::AnyDisabled().Subscribe([self](UnitView* const& u) {
        HarpoonController* me = self.Get();
        UnitWatch* watch = me ? me->WatchOf(engine::Handle<UnitView>(u)) : nullptr;
        if (watch && watch->inside) me->HandleBotDisabling(u);
    }));
    _unitsHeard.Add(UnitView::AnyAnnouncedEnd().Subscribe([self](const engine::Handle<UnitView>& unit) {
        HarpoonController* me = self.Get();
        UnitWatch* watch = me ? me->WatchOf(unit) : nullptr;
        if (!watch || !watch->endAwaited) return;
        // The signal is shared by all units, so the watch filters out those never met here;
        // clearing the flag first makes one end count once.
        watch->endAwaited = false;
        me->RemoveBot(unit.Get());
    }));
}

HarpoonController::UnitWatch* HarpoonController::WatchOf(const engine::Handle<UnitView>& unit) {
    for (UnitWatch& watch : _watches)
        if (watch.unit == unit) return &watch;
    return nullptr;
}

void HarpoonController::OnTriggerStay(engine::Collider&) {
    if (!_isActive) return;
    HarpoonView* harpoon = nullptr;
    UnitView* unit = nullptr;
    // The free harpoon is asked for first, so no search runs and no full-space signal goes out
    // while all harpoons are busy. Each turn fills one harpoon, which brings the loop to its end.
    while (TryGetFirstEmptyHarpoon(harpoon) && TryGetNearestAvailableBotInside(unit)) {
        unit->AddHarpoon(harpoon);
        harpoon->SetCurrentAttachedBot(unit);
    }
}

void HarpoonController::OnTriggerExit(engine::Collider& other) {
    UnitView* unit = other.GetGameObject().GetComponent<UnitView>();
    if (!unit) return;
    unit->IsPlayerNear = false;
    Forget(unit);
    // A dead unit stays held so that its collection completes.
    if (unit->IsDead) return;
    for (HarpoonView* h : _harpoons) {
        if (h->CurrentAttachedBot() != unit) continue;
        // Both sides of the hold are undone, so the harpoon counts as empty again at the next
        // OnTriggerStay.
        unit->RemoveHarpoon(h);
        h->SetCurrentAttachedBot(nullptr);
    }
}

void HarpoonController::Forget(UnitView* unit) {
    _botsInside.erase(std::remove(_botsInside.begin(), _botsInside.end(), unit), _botsInside.end());
    if (!unit) {
        PruneWatches();
        return;
    }
    if (UnitWatch* watch = WatchOf(engine::Handle<UnitView>(unit))) watch->inside = false;
}

void HarpoonController::PruneWatches() {
    std::erase_if(_watches, [](const UnitWatch& watch) { return !watch.unit.Get(); });
    // The next pruning waits until the list has doubled, but never below 64: 20 survivors give 64,
    // 50 give 100. Sweeps thus stay rare compared with the entries added.
    _pruneWatchesAt = std::max<std::size_t>(64, 2 * _watches.size());
}

void HarpoonController::RemoveBot(UnitView* unit) {
    if (!unit) {
        Forget(nullptr);
        return;
    }
    Forget(unit);
    // SetCurrentAttachedBot is not called here, unlike in OnTriggerExit; HarpoonView::Update frees
    // a harpoon whose unit is inactive or being destroyed.
    for (HarpoonView* h : _harpoons)
        if (h->CurrentAttachedBot() == unit) unit->RemoveHarpoon(h);
}

void HarpoonController::HandleBotDisabling(UnitView* unit) { RemoveBot(unit); }

void HarpoonController::SetIsActive(bool value) {
    _isActive = value;
    if (value) return;
    for (HarpoonView* h : _harpoons)
        if (UnitView* unit = h->CurrentAttachedBot()) unit->RemoveHarpoon(h);
}

void HarpoonController::OnDestroy() {
    _subscriptions.Dispose();
    _unitsHeard.Dispose();
    _watches.clear();
    _botsInside.clear();
}

} // namespace game

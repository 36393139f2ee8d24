/*
 * Holds the player's item amounts as reactive values and keeps a second tally of what is in flight
 * between a drop's start and its landing. Nearly every change ends in Set, which writes the
 * amount, reports experience to the owning UserData and raises the update event. Additions and
 * removals first pass through TimeTargetOf, because some items stand for seconds on another, timed
 * item. Server records overwrite amounts through Update, less the part still in flight.
 */
#include "game/player/UserItems.h"

#include <cmath>
#include <sstream>

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/items/Item.h"
#include "game/data/items/ItemsContext.h"
#include "game/data/static/StaticData.h"
#include "game/net/operations/ItemOperations.h"
#include "game/net/records/RecordsEnvironment.h"
#include "game/net/records/ServerItems.h"
#include "game/player/UserData.h"
#include "game/player/IServerDataUpdater.h"

namespace game {

namespace {

const Items* Table() {
    const StaticData* data = ItemsContext::Static();
    return data && data->HasTables() ? &data->Items() : nullptr;
}

/// The time item a count really lands on, and the seconds it gives there.
struct TimeTarget {
    std::int32_t ItemId = 0;
    double Amount = 0;
    // When true, Amount is in seconds and ItemId is the timed item; when false, both are the asked
    // id and count unchanged.
    bool IsTime = false;
};

// Follows the link from an item to its timed item, if there is one: a count of 2 on a link of 1800
// seconds becomes 3600 on the linked id. An item that is itself timed has no conversion, so its
// count is already taken as seconds.
TimeTarget TimeTargetOf(std::int32_t itemId, double count) {
    const IRecordsEnvironment& env = RecordsEnvironment::Current();
    TimeTarget target{itemId, count, false};
    if (auto link = env.TimeItemOf(itemId)) {
        target.ItemId = link->TimeItemId;
        target.Amount = count * static_cast<double>(link->Seconds);
    }
    target.IsTime = env.IsTimeItem(target.ItemId);
    // A link whose target is not a timed item is dropped, undoing the conversion above.
    if (!target.IsTime) target = {itemId, count, false};
    return target;
}

} // namespace

UserItems::UserItems(UserData* user) : _user(user) {}

const Item* UserItems::ItemById(std::int32_t id) const {
    const Items* table = Table();
    return table ? table->Get(id, false) : nullptr;
}

// 0 means the experience item is unknown, so callers must not treat it as an id.
std::int32_t UserItems::ExpId() const {
    const Items* table = Table();
    const Item* exp = table ? table->Exp() : nullptr;
    return exp ? exp->Id : 0;
}

// Reading an unknown id gives 0 and creates no entry, unlike GetReactiveProperty.
double UserItems::Get(std::int32_t id) const {
    auto it = _items.find(id);
    return it == _items.end() ? 0.0 : it->second->Value();
}

double UserItems::Get(const Item* item) const { return item ? Get(item->Id) : 0.0; }

double UserItems::Get(std::string_view modelId) const {
    const Items* table = Table();
    const Item* item = table ? table->Get(modelId, false) : nullptr;
    return Get(item);
}

void UserItems::Set(std::int32_t id, double value) {
    // NaN or infinity would spread through all later sums, so it is stored as 0.
    if (!std::isfinite(value)) value = 0;
    auto it = _items.find(id);
    if (it != _items.end()) {
        // The existing Amount is changed in place, since pointers handed out by
        // GetReactiveProperty refer to it.
        it->second->SetValue(value);
    } else {
        _items.emplace(id, std::make_unique<Amount>(value));
    }
    // Runs after the write, so the level-up logic reads the new amount. The test against 0 keeps
    // item 0 from passing as experience when ExpId finds none.
    if (_user && id != 0 && id == ExpId()) _user->OnExperienceWritten();
    _updated.OnNext({});
}

void UserItems::Set(const Item* item, double value) {
    if (item) Set(item->Id, value);
}

UserItems::Amount* UserItems::GetReactiveProperty(std::int32_t id) {
    auto it = _items.find(id);
    // A missing item gets a zero entry, so a caller can subscribe before the first amount arrives.
    // The later Set then finds that same object.
    if (it == _items.end()) it = _items.emplace(id, std::make_unique<Amount>(0.0)).first;
    return it->second.get();
}

UserItems::Amount* UserItems::GetReactiveProperty(const Item* item) { return item ? GetReactiveProperty(item->Id) : nullptr; }

UserItems::Amount* UserItems::ReactiveExp() {
    const Items* table = Table();
    return table ? GetReactiveProperty(table->Exp()) : nullptr;
}
UserItems::Amount* UserItems::ReactiveMoney1() {
    const Items* table = Table();
    return table ? GetReactiveProperty(table->Money1()) : nullptr;
}
UserItems::Amount* UserItems::ReactiveMoney2() {
    const Items* table = Table();
    return table ? GetReactiveProperty(table->Money2()) : nullptr;
}

double UserItems::Exp() const {
    const Items* table = Table();
    return table ? Get(table->Exp()) : 0.0;
}
double UserItems::Money1() const {
    const Items* table = Table();
    return table ? Get(table->Money1()) : 0.0;
}
double UserItems::Money2() const {
    const Items* table = Table();
    return table ? Get(table->Money2()) : 0.0;
}

// With `real`, the part in flight is counted too: 70 held and 30 flying give 100.
double UserItems::GetCount(std::int32_t itemId, bool real) const {
    return Get(itemId) + (real ? GetDropedCount(itemId) : 0.0);
}
double UserItems::GetCount(const Item* item, bool real) const { return item ? GetCount(item->Id, real) : 0.0; }

double UserItems::GetDropedCount(std::int32_t itemId) const {
    auto it = _dropedItems.find(itemId);
    return it == _dropedItems.end() ? 0.0 : it->second;
}
double UserItems::GetDropedCount(const Item* item) const { return item ? GetDropedCount(item->Id) : 0.0; }

bool UserItems::Update(const ServerItems* items) {
    // With 30 in flight, a record of 100 stores 70, and the landing in OnDropFinish brings it to
    // 100.
    if (!items) return false;
    // A record counts what is still flying as held: the landing adds that part back.
    for (const auto& [id, amount] : *items) Set(id, amount - GetDropedCount(id));
    return true;
}

void UserItems::AddItems(const Item* item, double count, bool) {
    if (!item) return;
    // Timed items are tried first; only when that declines is the count added to the item itself.
    if (AddWithTimeItem(item, count)) return;
    Set(item->Id, Get(item->Id) + count);
}

void UserItems::AddItems(const ItemCount& itemCount) {
    // Only items of the loaded table: the table's stand-in for a missing id is the soft
    // currency, which must not receive what was meant for another item.
    AddItems(ItemById(itemCount.ItemId), itemCount.Count);
}

void UserItems::AddItems(const std::vector<ItemCount>& itemsCount) {
    for (const ItemCount& entry : itemsCount) AddItems(entry);
}

bool UserItems::AddWithTimeItem(const Item* item, double count) {
    if (!item) return false;
    TimeTarget target = TimeTargetOf(item->Id, count);
    if (!target.IsTime) return false;
    const Item* timeItem = ItemById(target.ItemId);
    // Returning false here sends AddItems back to adding the plain count on the original item.
    if (!timeItem) return false;
    ChangeTimeItem(true, timeItem, target.Amount);
    return true;
}

// A timed item's amount is the moment it runs out, on the same clock as Now(), not a remaining
// duration.
void UserItems::ChangeTimeItem(bool add, const Item* item, double seconds) {
    if (!item || !RecordsEnvironment::Current().IsTimeItem(item->Id)) return;
    const double held = Get(item->Id);
    if (!add) {
        Set(item->Id, held - seconds);
        return;
    }
    const double now = static_cast<double>(RecordsEnvironment::Current().Now());
    // An expired timer restarts from now, a running one is extended. At now 1000, adding 60 turns
    // 900 into 1060 and 1200 into 1260.
    Set(item->Id, held <= now ? now + seconds : held + seconds);
}

bool UserItems::CanRemove(const Item* item, double count) const {
    if (!item || !std::isfinite(count)) return false;
    // A timed amount is an end moment, so comparing it with a count would mean nothing; removal is
    // allowed whatever is held.
    if (TimeTargetOf(item->Id, count).IsTime) return true;
    return Get(item->Id) >= count;
}

// Expects a non-null item that CanRemove has already accepted; it checks neither.
void UserItems::RemoveUnchecked(const Item* item, double count) {
    TimeTarget target = TimeTargetOf(item->Id, count);
    Set(target.ItemId, Get(target.ItemId) - target.Amount);
}

bool UserItems::RemoveItems(const Item* item, double count, bool) {
    // More than is held would leave a negative amount that looks like a success; the
    // profile's own items refuse the same way.
    if (!CanRemove(item, count)) return false;
    RemoveUnchecked(item, count);
    return true;
}

bool UserItems::RemoveItems(const ItemCount& itemCount) { return RemoveItems(ItemById(itemCount.ItemId), itemCount.Count); }

// All or nothing: every entry is checked before the first one is removed, so a refusal leaves the
// amounts untouched.
bool UserItems::RemoveItems(const std::vector<ItemCount>& list) {
    std::map<std::int32_t, double> asked;
    for (const ItemCount& entry : list) {
        const Item* item = ItemById(entry.ItemId);
        if (!CanRemove(item, entry.Count)) return false;
        // Counts are summed per item because duplicates can each pass alone: with 5 held, two
        // entries of 3 are each affordable, but their total of 6 is refused below.
        if (!TimeTargetOf(item->Id, entry.Count).IsTime) asked[item->Id] += entry.Count;
    }
    for (const auto& [id, total] : asked)
        if (Get(id) < total) return false;
    for (const ItemCount& entry : list) RemoveItems(entry);
    return true;
}

bool UserItems::RemoveItems(std::int32_t itemId, double count) { return RemoveItems(ItemById(itemId), count); }

// Writes the amounts directly instead of through Set, so neither OnExperienceWritten nor the
// update event is raised. Entries stay in the map, which keeps handed-out pointers valid.
void UserItems::Clear() {
    for (auto& [id, amount] : _items) amount->SetValue(0.0);
}

void UserItems::Clear(const Item* item) {
    if (item) Set(item->Id, 0.0);
}

void UserItems::OnDropStart(const ItemCount& itemCount) {
    // Only what was really taken from the held amount counts as in flight; the start event is
    // raised either way.
    if (RemoveItems(itemCount)) _dropedItems[itemCount.ItemId] += itemCount.Count;
    _onDropStart.OnNext(itemCount);
}

void UserItems::OnDropFinish(const ItemCount& itemCount) {
    // Only what is really in flight comes back, so a landing never adds what never left.
    double back = 0;
    if (auto it = _dropedItems.find(itemCount.ItemId); it != _dropedItems.end()) {
        // With 5 in flight, a landing of 3 gives back 3 and leaves 2, while a landing of 8 gives
        // back 5 and erases the entry.
        back = std::min(static_cast<double>(itemCount.Count), it->second);
        it->second -= itemCount.Count;
        if (it->second <= 0) _dropedItems.erase(it);
    }
    if (back > 0) {
        ItemCount landed = itemCount.Clone();
        landed.Count = static_cast<float>(back);
        AddItems(landed);
    }
    // Raised after the amount is restored, so listeners read the final value. The all-finished
    // event follows whenever nothing is left in flight, even if this landing gave nothing back.
    _onDropFinish.OnNext(itemCount);
    if (_dropedItems.empty()) _onAllDropFinish.OnNext({});
}

// Changes no amount itself: new amounts come from the server's response, applied before the
// returned promise resolves. The continuation captures nothing, so it does not depend on this
// object still existing.
foundation::Promise<void> UserItems::ItemUse(const Item* item, float count) {
    IServiceProvider* provider = Game::ServiceProvider();
    if (!item || !provider) return foundation::Promise<void>::Rejected(std::runtime_error("Can't send"));
    auto operation = std::make_shared<ItemUseOperation>(item->Id, count);
    return provider->RequestPromise(operation, true).Then([](const std::shared_ptr<BaseApiResponse>& response) {
        if (response) Game::ServerDataUpdater().Update(*response);
    });
}

void UserItems::LogAllForDebug() const {
    if (_dropedItems.empty()) {
        GameLogger::debug("CurrentDrop is null");
        return;
    }
    std::ostringstream out;
    out << "CurrentDrop = ";
    bool first = true;
    for (const auto& [id, amount] : _dropedItems) {
        if (!first) out << ", ";
        first = false;
        out << "item_" << id << " = " << amount;
    }
    GameLogger::debug(out.str());
}

} // namespace game

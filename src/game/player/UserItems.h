#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemCount.h"

namespace game {

struct Item;
class ServerItems;
class UserData;

/// How much of every item the current player has, each amount an observable number that
/// counters bind to. Amounts are doubles: a time item's amount is the game-clock second
/// its effect ends. Reward flights move amounts out while their icons fly and back in on
/// landing. Main thread only.
class UserItems {
public:
    using Amount = foundation::ReactiveProperty<double>;

    /// `user` is the owner; its level-up runs when the experience amount is written.
    explicit UserItems(UserData* user);

    /// 0 for an id never written (nothing is created).
    double Get(std::int32_t id) const;
    double Get(const Item* item) const;
    /// By the item's code; 0 when the data has no such item.
    double Get(std::string_view modelId) const;
    void Set(std::int32_t id, double value);
    void Set(const Item* item, double value);

    /// Created at 0 when missing; null for no item. Entries are never removed.
    Amount* GetReactiveProperty(const Item* item);
    Amount* GetReactiveProperty(std::int32_t id);
    Amount* ReactiveExp();
    Amount* ReactiveMoney1();
    Amount* ReactiveMoney2();
    double Exp() const;
    double Money1() const;
    double Money2() const;

    /// With `real`, the amounts still in flight count as held.
    double GetCount(std::int32_t itemId, bool real) const;
    double GetCount(const Item* item, bool real) const;
    double GetDropedCount(std::int32_t itemId) const;
    double GetDropedCount(const Item* item) const;
    double GetCountWithDroped(std::int32_t itemId) const { return GetCount(itemId, true); }

    /// Writes every entry, less what of it is still in flight; ids it lacks keep their
    /// amounts. False for no record.
    bool Update(const ServerItems* items);

    void AddItems(const Item* item, double count, bool needLog = false);
    void AddItems(const ItemCount& itemCount);
    void AddItems(const std::vector<ItemCount>& itemsCount);
    /// True when the item is, or converts into, a time item and its end time was moved.
    bool AddWithTimeItem(const Item* item, double count);
    void ChangeTimeItem(bool add, const Item* item, double seconds);

    /// False, changing nothing, when more is asked than held (time items shorten their
    /// end time instead). Lists are all or nothing.
    bool RemoveItems(const Item* item, double count, bool needLog = false);
    bool RemoveItems(const ItemCount& itemCount);
    bool RemoveItems(const std::vector<ItemCount>& list);
    bool RemoveItems(std::int32_t itemId, double count);

    void Clear();
    void Clear(const Item* item);

    void OnDropStart(const ItemCount& itemCount);
    void OnDropFinish(const ItemCount& itemCount);

    /// "itemuse" through the service provider; the answer is applied before it resolves.
    foundation::Promise<void> ItemUse(const Item* item, float count);
    void LogAllForDebug() const;

    foundation::Observable<ItemCount> OnDropStartEvent() const { return _onDropStart.AsObservable(); }
    foundation::Observable<ItemCount> OnDropFinishEvent() const { return _onDropFinish.AsObservable(); }
    foundation::Observable<foundation::Unit> OnAllDropFinishEvent() const { return _onAllDropFinish.AsObservable(); }
    foundation::Observable<foundation::Unit> Updated() const { return _updated.AsObservable(); }

private:
    const Item* ItemById(std::int32_t id) const;
    std::int32_t ExpId() const;
    bool CanRemove(const Item* item, double count) const;
    void RemoveUnchecked(const Item* item, double count);

    UserData* _user;
    std::map<std::int32_t, std::unique_ptr<Amount>> _items;
    std::map<std::int32_t, double> _dropedItems;
    foundation::Subject<ItemCount> _onDropStart;
    foundation::Subject<ItemCount> _onDropFinish;
    foundation::Subject<foundation::Unit> _onAllDropFinish;
    foundation::Subject<foundation::Unit> _updated;
};

} // namespace game

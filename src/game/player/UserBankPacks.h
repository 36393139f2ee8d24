#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/reactive/Subject.h"
#include "game/data/items/ItemCountFormula.h"
#include "game/net/BaseApiRequest.h"

namespace game {

struct ShopItem;
struct StaticBankPack;
class UserBankItem;

/// The codes of a pack's `Type`.
struct UserBankPackItemType {
    static constexpr std::int32_t TYPE_NONE = 0;
    static constexpr std::int32_t TYPE_PACK = 1;
    static constexpr std::int32_t TYPE_PACK_REAL = 2;
    static constexpr std::int32_t TYPE_OFFER = 3;
    static constexpr std::int32_t TYPE_ADVERT = 4;
    /// "pack", "pack_real", "offer", "advert"; anything else `TYPE_NONE`.
    static std::int32_t GetTypeByString(const std::string& text);
};

/// One sellable bundle of the bank window, built from a static bank-pack row.
class UserBankPackItem {
public:
    static constexpr std::int32_t BOOKMARK_COIN = 1;
    static constexpr std::int32_t BOOKMARK_BANK = 2;
    static constexpr std::int32_t BOOKMARK_OTHER = 3;

    UserBankPackItem() = default;
    UserBankPackItem(std::int32_t id, const StaticBankPack& row);

    std::int32_t Id = 0;
    bool General = false;
    std::int32_t Type = UserBankPackItemType::TYPE_NONE;
    std::string Icon;
    std::optional<ItemCount> Price;
    std::int32_t BankPos = 0;
    std::int32_t OfferId = 0;
    std::int32_t Sale = 0;
    std::string SaleKey;
    /// The advert point that pays for the pack; 0: not for an advert.
    std::int32_t AdvertId = 0;
    std::int32_t Sort = 0;
    std::int32_t SortAll = 0;
    std::int32_t more = 0;
    std::string OldProductId;
    std::int32_t Group = 0;
    std::int32_t Pos = 0;
    std::int32_t ShopPos = 0;
    /// The code of the upgrade the pack sells.
    std::string Upgrades;
    const ShopItem* ShopItemRecord = nullptr;
    std::int32_t Bookmark = 0;
    /// 0: open.
    std::int32_t StartLevel = 0;
    std::int32_t EndLevel = 0;
    std::vector<std::int32_t> PosMustBeBought;
    std::vector<std::int32_t> PosMustNotBeBought;
    std::int32_t EventId = 0;
    bool Updated = false;
    /// Negative: open.
    std::int32_t StartWeight = -1;
    std::int32_t EndWeight = -1;

    /// The own contents, else (made once) the shop item's item and count.
    const std::vector<ItemCountFormula>& Items() const;
    std::string Name() const;
    std::string Desc() const;
    bool IsAd() const { return Type == UserBankPackItemType::TYPE_ADVERT; }
    bool NeedCustomIcon() const { return !Icon.empty(); }
    std::string IconPath() const { return "img/icons/" + Icon; }
    bool NeedMoreDetailedBtn() const { return more > 0; }
    /// Null for `TYPE_PACK`; else the current bank's item of `BankPos`. Looked up on every
    /// call: the player's bank can be replaced, and its items go with it.
    const UserBankItem* BankItem() const;
    std::optional<ItemCount> MainItemCount() const;
    bool IsValidLevel(std::int32_t level) const;
    bool IsValidWeight(std::int32_t userWeight) const;
    bool IsValidByBoughtPositions() const;
    static bool IsEqual(const UserBankPackItem* a, const UserBankPackItem* b);

private:
    std::optional<std::vector<ItemCountFormula>> _items;
    mutable std::optional<std::vector<ItemCountFormula>> _shopItems;
};

/// The packs of the static bank-pack table, the one-second alarm of free timed packs and
/// the kill offer. Owned by the player model, which frees it. Main thread only.
class UserBankPacks {
public:
    /// Builds one pack per static row and starts the alarm timer.
    UserBankPacks();
    ~UserBankPacks();
    UserBankPacks(const UserBankPacks&) = delete;
    UserBankPacks& operator=(const UserBankPacks&) = delete;

    const std::vector<std::unique_ptr<UserBankPackItem>>& All() const { return _all; }
    bool Inited() const { return _inited; }
    /// True while a free timed pack can be taken.
    foundation::ReactiveProperty<bool> NeedDNAAlarm{false};
    foundation::Observable<foundation::Unit> OnUserBankPacksUpdatedEvent() const { return _updated.AsObservable(); }

    UserBankPackItem* GetById(std::int32_t id) const;
    /// The first kill-offer pack whose weight and level windows hold, outside the pause
    /// since the last kill offer; null otherwise.
    UserBankPackItem* GetKillOffer() const;
    /// Packs are bought through the bank: rejected at once.
    foundation::Promise<std::vector<ItemCount>> BuyBankPack(const UserBankPackItem& pack, const AdOptions* adOptions);
    /// Empties the list and stops the timer; repeated calls do nothing.
    void Free();
    /// The alarm step the timer runs every second.
    void UpdateAlarm();

private:
    std::vector<std::unique_ptr<UserBankPackItem>> _all;
    std::vector<UserBankPackItem*> _timePacks;
    bool _inited = false;
    foundation::Disposable _timer;
    foundation::Subject<foundation::Unit> _updated;
};

} // namespace game

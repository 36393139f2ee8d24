#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "game/hud/IOfferData.h"
#include "game/net/records/MetaPayment.h"
#include "game/net/records/ServerOffer.h"

namespace game {

class UserBankItem;

/// A timed sales offer the server opened for the player (one entry of "actions"). The
/// kinds of this build are the no-ads and the choose offer. Owned by `UserOffers`.
/// Main thread only.
class UserOffer : public IOfferData, public std::enable_shared_from_this<UserOffer> {
public:
    using Json = foundation::fields::Json;

    explicit UserOffer(std::int32_t id) : _id(id) {}
    ~UserOffer() override = default;
    UserOffer(const UserOffer&) = delete;
    UserOffer& operator=(const UserOffer&) = delete;

    std::int32_t Id() const { return _id; }
    virtual const std::string& Type() const { return _type; }

    /// End of the offer, Unix seconds ("tm"); a double: a float has 128 s steps now.
    double TimeEnd = 0;
    std::int64_t Stm = 0;
    /// Withdrawn: never available again.
    bool Removed = false;
    /// Bank position id -> its bank item; nothing in this build fills it.
    std::map<std::int32_t, const UserBankItem*> BankItems;
    /// Resolved once the HUD first puts the offer's icon into a panel.
    foundation::Promise<void> PromiseAdd;

    // --- IOfferData -----------------------------------------------------------------------
    /// Seconds to `TimeEnd` from the game clock, in 64-bit arithmetic; never below 0.
    double TimeLeft() const override;
    std::string TimeLeftString() const override;
    OffersPanelType MainPanelType() const override { return OffersPanelType::Right; }
    std::vector<OffersPanelType> PanelTypes() const override { return {MainPanelType()}; }
    bool IsAvailable() const override { return TimeLeft() > 0 && !Removed && HaveLevel(); }
    bool NeedShowIcon() const override { return IsAvailable(); }
    /// The icon template made through the asset manager, given this offer.
    foundation::Promise<engine::Handle<engine::GameObject>> GetIcon() override;
    void OnAdd() override { PromiseAdd.TryResolve(); }
    void OnRemove() override {}
    std::int32_t SortIndex() const override { return 1; }
    bool HideFromPanel() const override { return false; }
    bool IsGroup() const override { return false; }

    // --- the offer's own members ----------------------------------------------------------
    virtual bool NeedRemoveOnEnd() const { return true; }
    virtual std::string GetOfferIconPath() const { return "img/offers/offer_icon_" + std::to_string(_id); }
    virtual std::string IconTemplateName() const { return "Offers/hud_new_offer_icon_common"; }
    virtual bool NeedShowWindowOnAdd() const { return true; }
    virtual bool NeedShowBankItemInBank() const { return false; }
    virtual bool NeedScreenRewardInBank() const { return false; }
    /// The first of `BankItems`; null when there is none.
    virtual const UserBankItem* BankItemToShow() const;
    virtual std::string Title() const;
    virtual std::string Desc() const;
    virtual std::string GetDesc(std::span<const std::string> keys) const;
    virtual std::string bankRef() const { return {}; }
    /// Whether the offer's window should be reported shown (`OnWindowShow`).
    virtual bool NeedWindowShow() const { return false; }
    virtual std::int32_t LevelNeed() const { return _levelNeed; }
    virtual bool HaveLevel() const { return true; }
    /// Reads "type", "tm", "stm" and "slevel"; an absent key leaves its field.
    virtual void Update(const Json& record);
    virtual void ShowMainWindow(const Json* addLogParams) = 0;
    /// Right after construction and the first `Update`.
    virtual void OnCreate() {}
    virtual void BuyBankItem() {}
    /// Sets the bank's purchase reference and starts the purchase; nothing without an item.
    void BuyBankItem(const UserBankItem* bankItem, std::shared_ptr<MetaPayment> metaPayment);
    virtual void OnIconClick(const Json* addLogParams) { ShowMainWindow(addLogParams); }
    /// Sends the offer-update operation with `data`; the answer is not awaited.
    virtual void SaveData(const ServerOffer& data);

    std::string ContentPath() const { return "img/offers/content/" + Type() + "/"; }
    virtual std::string GetFilePath(const std::string& fileName) const { return ContentPath() + fileName; }
    std::string BankRef() const { return bankRef(); }
    std::string GetBankRefForItem(const UserBankItem& bankItem) const;
    void SetRemoved() { Removed = true; }
    /// Ends the offer now; with `saveData` reports the end ("type" and "tm").
    void ForceOfferEndByTime(bool saveData);
    /// Reports the offer's window shown, when `NeedWindowShow`; the answer is applied.
    void OnWindowShow();

protected:
    std::int32_t _id;
    std::string _type;
    std::int32_t _levelNeed = 0;
};

/// The registry of offer kinds: the record's "type" and the class it makes.
struct UserOfferType {
    static constexpr const char* ONE_TIME = "one_time";

    std::string TypeString;
    std::function<std::unique_ptr<UserOffer>(std::int32_t id)> ClassType;

    /// Exactly the two kinds of this build, in order: "noads", "choose".
    static const std::vector<UserOfferType>& ENABLED();
    /// The registered kind, or null.
    static const UserOfferType* GetByType(const std::string& typeString);
};

} // namespace game

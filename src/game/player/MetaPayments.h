#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/net/records/MetaPayment.h"

namespace game {

class UserBankItem;

/// A bank item bought from a window: the reward flies in from the HUD.
class ShopMetaPayment : public MetaPayment {
public:
    static constexpr const char* TYPE = "shop";

    ShopMetaPayment() = default;
    ShopMetaPayment(const UserBankItem* bankItem, bool needScreenReward);

    std::string Type() const override { return TYPE; }
    foundation::Promise<void> OnConfirm(const std::vector<ItemCount>& drop) override;
    /// Releases the purchase lock "bankBuy".
    foundation::Promise<void> OnCancel() override;
    bool NeedScreenReward() const { return _needScreenReward; }

protected:
    void WriteKind(Json& out) const override { out["screen"] = _needScreenReward; }
    bool ReadKind(const Json& in, std::string& error) override;

private:
    bool _needScreenReward = false;  // "screen": stored, not read by the confirm step
};

/// The no-ads offer's bank item. `Confirm` is not stored: a record read back has none.
class NoAdsMetaPayment : public MetaPayment {
public:
    static constexpr const char* TYPE = "noads";
    using ConfirmListener = std::function<void(const std::vector<ItemCount>&)>;

    NoAdsMetaPayment() = default;
    NoAdsMetaPayment(const UserBankItem* bankItem, ConfirmListener onConfirm);

    std::string Type() const override { return TYPE; }
    foundation::Promise<void> OnConfirm(const std::vector<ItemCount>& drop) override;
    foundation::Promise<void> OnCancel() override { return foundation::Promise<void>::Resolved(); }

    ConfirmListener Confirm;
};

/// A stored record of a kind this build does not know: its items are still credited.
class DefaultMetaPayment : public MetaPayment {
public:
    explicit DefaultMetaPayment(std::string type = {}) : _type(std::move(type)) {}

    std::string Type() const override { return _type; }
    foundation::Promise<void> OnConfirm(const std::vector<ItemCount>& drop) override;
    foundation::Promise<void> OnCancel() override { return foundation::Promise<void>::Resolved(); }

protected:
    void OnRead() override;

private:
    std::string _type;
};

/// The player's bank item of a record (`MetaPayment.BankItem`); null without a player
/// model, a bank or such an item.
const UserBankItem* BankItemOf(const MetaPayment& payment);

} // namespace game

/*
 * Carries out what follows a bank purchase, according to the kind of payment. GetPaymentType turns
 * a stored type string into an object of the matching class, and the purchase then ends in its
 * OnConfirm or OnCancel. The confirm steps share the small helpers below, which credit the player
 * model, close windows and start the reward flight. All of these steps finish at once and return
 * resolved promises.
 */
#include "game/player/MetaPayments.h"

#include "game/core/Game.h"
#include "game/core/Locker.h"
#include "game/core/logging/GameLogger.h"
#include "game/hud/IHudController.h"
#include "game/player/UserBank.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/ui/IWindowsController.h"

namespace game {

namespace {

void Take(MetaPayment& payment, const UserBankItem* bankItem) {
    // Without a bank item both ids keep their defaults.
    if (!bankItem) return;
    payment.ProductId = bankItem->ProductId();
    payment.BankId = bankItem->Id();
}

void AddItems(const std::vector<ItemCount>& drop) {
    UserData* user = UserData::Current();
    if (UserItems* items = user ? user->Items() : nullptr) items->AddItems(drop);
}

void CloseWindow(const char* className) {
    if (Game::Instance()) Game::Windows().CloseOpenWindow(className);
}

void Fly(const std::vector<ItemCount>& drop) {
    // The flight is only visual; the items are credited by AddItems, so skipping it loses nothing.
    if (Game::Instance() && !drop.empty()) Game::HUD().DropItemsFromScreenCenter(drop, true, false);
}

} // namespace

std::shared_ptr<MetaPayment> MetaPayment::GetPaymentType(const std::string& type) {
    if (type == ShopMetaPayment::TYPE) return std::make_shared<ShopMetaPayment>();
    if (type == NoAdsMetaPayment::TYPE) return std::make_shared<NoAdsMetaPayment>();
    // The unknown string is kept, so Type() still reports the kind the record came with.
    return std::make_shared<DefaultMetaPayment>(type);
}

const UserBankItem* BankItemOf(const MetaPayment& payment) {
    UserData* user = UserData::Current();
    IUserBank* bank = user ? user->Bank() : nullptr;
    return bank ? bank->GetById(payment.BankId) : nullptr;
}

ShopMetaPayment::ShopMetaPayment(const UserBankItem* bankItem, bool needScreenReward) : _needScreenReward(needScreenReward) {
    Take(*this, bankItem);
}

bool ShopMetaPayment::ReadKind(const Json& in, std::string& error) {
    auto screen = in.find("screen");
    // A record without "screen" is valid and leaves the flag as it was, false on a new object;
    // only a value of another type fails the read.
    if (screen == in.end()) return true;
    if (!screen->is_boolean()) {
        error = "\"screen\" is not a bool";
        return false;
    }
    _needScreenReward = screen->get<bool>();
    return true;
}

foundation::Promise<void> ShopMetaPayment::OnConfirm(const std::vector<ItemCount>& drop) {
    GameLogger::debug("[Bank] BuySuccess");
    CloseWindow("BankWindow");
    AddItems(drop);
    Fly(drop);
    return foundation::Promise<void>::Resolved();
}

foundation::Promise<void> ShopMetaPayment::OnCancel() {
    GameLogger::debug("[Bank] FailedToBuy (Error)");
    // The lock is looked up only while a game exists; the cancel resolves either way.
    if (game::Locker* locker = Game::Instance() ? Game::Locker() : nullptr) locker->Unlock("bankBuy");
    return foundation::Promise<void>::Resolved();
}

NoAdsMetaPayment::NoAdsMetaPayment(const UserBankItem* bankItem, ConfirmListener onConfirm) : Confirm(std::move(onConfirm)) {
    Take(*this, bankItem);
}

foundation::Promise<void> NoAdsMetaPayment::OnConfirm(const std::vector<ItemCount>& drop) {
    CloseWindow("NoAdsWindow");
    CloseWindow("BankWindow");
    AddItems(drop);
    Fly(drop);
    // Runs after the credit, so the listener already sees the new counts in the player model.
    if (Confirm) Confirm(drop);
    return foundation::Promise<void>::Resolved();
}

foundation::Promise<void> DefaultMetaPayment::OnConfirm(const std::vector<ItemCount>& drop) {
    if (!drop.empty()) AddItems(drop);
    return foundation::Promise<void>::Resolved();
}

// Only logs: the record stays usable and OnConfirm can still credit its drop.
void DefaultMetaPayment::OnRead() { GameLogger::error("Payment type (" + _type + ") missing in meta payment"); }

} // namespace game

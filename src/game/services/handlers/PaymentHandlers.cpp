/*
 * Answers bank purchases and advert packs out of the local profile. Each handler looks the
 * position or pack up in the static tables and returns an error before touching the profile when
 * it is unknown. Otherwise it turns the contents into item counts, drops them into the local items
 * with the response passed along, commits and answers. The drop has to come before the commit, so
 * that one save carries the reward and, for the first handler, the transaction id that blocks a
 * second credit.
 */
#include "game/services/handlers/PaymentHandlers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/net/records/ServerUser.h"
#include "game/services/LocalServiceProvider.h"
#include "game/services/handlers/ItemHandlers.h"

namespace game {

namespace {

// Null until the static tables are loaded; callers treat that the same as an unknown id.
const StaticData* Tables() {
    StaticData& data = Game::Static();
    return data.HasTables() ? &data : nullptr;
}

// Null for an unknown position as well as for absent tables, so one check in the handler covers
// both.
const StaticBankItem* FindBankItem(std::int32_t pos) {
    const StaticData* tables = Tables();
    return tables ? tables->Bank().Get(pos, false) : nullptr;
}

// A profile without a stored level counts as level 1.
std::int32_t LevelOf(BaseApiResponse& data) { return data.GetUser().Level.value_or(1); }

// Formulas that give no count at this level are left out, so the result can be shorter than the
// input or empty.
std::vector<ItemCount> AtLevel(const std::vector<ItemCountFormula>& items, std::int32_t level) {
    std::vector<ItemCount> out;
    for (const ItemCountFormula& formula : items)
        if (auto count = formula.GetItemCount(level, 0, 0)) out.push_back(*count);
    return out;
}

// Bounds the list kept in the profile: storing id number 201 drops the oldest one, and that id
// would no longer be recognised as paid.
constexpr std::size_t MAX_PAID_TRANSACTIONS = 200;

std::string NoBankItem(std::int32_t pos) { return "No bankItem id = " + std::to_string(pos); }

} // namespace

foundation::Promise<AbstractOperationHandler::ResponsePtr> PaymentOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    const StaticBankItem* bankItem = FindBankItem(request.pos);
    if (!bankItem) return Error(response, NoBankItem(request.pos));
    BaseApiResponse& data = LocalData();
    if (!request.transaction_id.empty()) {
        // The store hands a purchase over again until it is acknowledged, also after a
        // restart between this credit reaching the disk and the acknowledgement: a
        // transaction is credited once.
        auto& paid = data.PaidTransactions;
        if (!paid) paid.emplace();
        // A known transaction is answered as done, with no drop and no commit, so the caller can
        // go on to acknowledge it.
        if (std::find(paid->begin(), paid->end(), request.transaction_id) != paid->end()) return Done(response);
        paid->push_back(request.transaction_id);
        if (paid->size() > MAX_PAID_TRANSACTIONS) paid->erase(paid->begin());
    }
    const std::vector<ItemCount> rewards = AtLevel(bankItem->Items(), LevelOf(data));
    if (!rewards.empty()) LocalItems(data).Drop(rewards, request.Action, *response);
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> PaymentHuaweiOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    const StaticBankItem* bankItem = FindBankItem(request.pos);
    if (!bankItem) return Error(response, NoBankItem(request.pos));
    std::vector<ItemCount> rewards;
    // The cast keeps only the base part of the formula, its plain count; the player's level plays
    // no role here.
    for (const ItemCountFormula& formula : bankItem->Items()) rewards.push_back(static_cast<const ItemCount&>(formula));
    if (!rewards.empty()) LocalItems(LocalData()).Drop(rewards, request.Action, *response);
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> BuyBankItemPackWithAdHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    const StaticData* tables = Tables();
    const StaticBankPack* pack = tables ? tables->BankPacks().Get(request.packId, false) : nullptr;
    // An unknown pack grants nothing rather than an empty success the caller cannot tell apart.
    if (!pack) return Error(response, "No bank pack id = " + std::to_string(request.packId));
    BaseApiResponse& data = LocalData();
    std::vector<ItemCountFormula> contents;
    // The pack's own items win; its bank position is used only when that list is absent or empty.
    // With neither, the contents stay empty and the request still succeeds.
    if (pack->BuyItems && !pack->BuyItems->empty()) contents = *pack->BuyItems;
    else if (pack->BankPos)
        if (const StaticBankItem* bankItem = FindBankItem(*pack->BankPos)) contents = bankItem->Items();
    const std::vector<ItemCount> rewards = AtLevel(contents, LevelOf(data));
    if (!rewards.empty()) LocalItems(data).Drop(rewards, request.Action, *response);
    Commit();
    return Done(response);
}

void RegisterPaymentHandlers(LocalServiceProvider& provider) {
    provider.Register<PaymentOperation, PaymentOperationHandler>();
    provider.Register<PaymentHuaweiOperation, PaymentHuaweiOperationHandler>();
    provider.Register<BuyBankItemPackWithAdOperation, BuyBankItemPackWithAdHandler>();
}

} // namespace game

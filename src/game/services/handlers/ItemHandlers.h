#pragma once

#include <string>
#include <vector>

#include "game/net/operations/ItemOperations.h"
#include "game/net/operations/ProfileOperations.h"
#include "game/services/AbstractOperationHandler.h"

namespace game {

class LocalServiceProvider;

/// The item rules every local handler shares: drops expand into their rolls, alternatives
/// are resolved first.
class LocalItems {
public:
    explicit LocalItems(BaseApiResponse& data) : _data(data) {}
    /// Adds to the local items; with `info`, the new amounts go into the answer's items.
    /// Returns what was actually added.
    std::vector<ItemCount> Add(const ItemCount& count, BaseApiResponse* info);
    /// Adds the items and appends one hidden drop record of what was added to the answer.
    void Drop(const std::vector<ItemCount>& items, const std::string& action, BaseApiResponse& response);

private:
    BaseApiResponse& _data;
};

/// "itembuy": a shop purchase for currency, a timer or a watched advert.
class ItemBuyOperationHandler : public OperationHandler<ItemBuyOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

class ItemUseOperationHandler : public OperationHandler<ItemUseOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "addServDrop": the items of a drop the server pushed.
class AddServerDropOperationHandler : public OperationHandler<AddServerDropOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

class AdShowOperationHandler : public OperationHandler<AdShowOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "ad_paid" reaches the server through the log only.
class AdBannerPaidOperationHandler : public OperationHandler<AdBannerPaidOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override {
        return Done(response);
    }
};

/// "buy_bank_save": the bank bookkeeping of a confirmed purchase.
class BankItemBuyOperationHandler : public OperationHandler<BankItemBuyOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

class AddItemsTestOperationHandler : public OperationHandler<AddItemsTestOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

class AddMoneyTestOperationHandler : public OperationHandler<AddMoneyTestOperation> {
public:
    using OperationHandler::OperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override {
        return Done(response);
    }
};

/// The item, shop and advert reward handlers; the test grants only in a test or editor build.
void RegisterItemHandlers(LocalServiceProvider& provider);

} // namespace game

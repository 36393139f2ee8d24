#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "game/data/static/IdMap.h"
#include "game/net/operations/OfferOperations.h"
#include "game/net/records/ServerOffer.h"
#include "game/services/AbstractOperationHandler.h"

namespace game {

class LocalServiceProvider;

/// Merges new data of an offer into its stored data, per offer type.
class OfferDataUpdaterBase {
public:
    using Json = foundation::fields::Json;
    virtual ~OfferDataUpdaterBase() = default;
    /// The JSON to store; `oldData` null when the offer had none.
    virtual Json Update(const Json* oldData, const Json& newData, BaseApiResponse& localData);
    /// The record merge: a new "stm" restarts the offer (the new record, with "reset").
    virtual ServerOffer Update(const std::optional<ServerOffer>& oldRecord, ServerOffer newRecord);
    /// The JSON to store for an offer that had no data.
    virtual Json PrepareNewOffer(const Json& data, BaseApiResponse&) { return data; }
};

/// The one-time offer's merge: its contents and limits follow the new data.
class OneTimeOfferDataUpdater : public OfferDataUpdaterBase {
public:
    using OfferDataUpdaterBase::Update;
    Json Update(const Json* oldData, const Json& newData, BaseApiResponse& localData) override;
};

/// Base of the offer and meta-payment handlers: the local profile's offers ("actions" of
/// the user's remote data) and the shared updater registry.
template <class TOperation>
class OfferOperationHandler : public OperationHandler<TOperation> {
public:
    using OperationHandler<TOperation>::OperationHandler;
    using Json = foundation::fields::Json;

    /// Offer type -> updater. Empty in this build: every offer is stored as sent.
    static std::map<std::string, std::shared_ptr<OfferDataUpdaterBase>>& Updaters() {
        static std::map<std::string, std::shared_ptr<OfferDataUpdaterBase>> updaters;
        return updaters;
    }

protected:
    IdMap<Json>& LocalOffers() const;
    static OfferDataUpdaterBase* UpdaterFor(const std::string& type) {
        if (type.empty()) return nullptr;
        auto it = Updaters().find(type);
        return it == Updaters().end() ? nullptr : it->second.get();
    }
};

/// "offer_update": stores one offer's new data; an ended offer leaves the profile but
/// the answer still carries it, so the player model sees it end.
class OfferUpdateOperationHandler : public OfferOperationHandler<OfferUpdateOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "offer_multi_update": several offers at once, all or none.
class OfferMultiUpdateOperationHandler : public OfferOperationHandler<OfferMultiUpdateOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "offer_win": remembers which offer's window of a type was shown last, and when.
class OfferWindowShowedOperationHandler : public OfferOperationHandler<OfferWindowShowedOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// "action_close": marks a stored offer closed.
class ActionCloseOperationHandler : public OfferOperationHandler<ActionCloseOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType& request, const std::shared_ptr<ResponseType>& response) override;
};

/// Not registered: an `InitOfferOperation` goes to the server.
class InitOfferOperationHandler : public OfferOperationHandler<InitOfferOperation> {
public:
    using OfferOperationHandler::OfferOperationHandler;

protected:
    foundation::Promise<ResponsePtr> Handle(const RequestType&, const std::shared_ptr<ResponseType>& response) override;
};

void RegisterOfferHandlers(LocalServiceProvider& provider);

} // namespace game

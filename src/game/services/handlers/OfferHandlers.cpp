/*
 * Maintains the profile's offers, held as raw JSON by id, and merges incoming offer data into
 * them. A handler reads the incoming JSON as a typed record, picks an updater by its type, and
 * stores the updater's result or, with no updater, the data itself. The updaters tell a new run of
 * an offer from a refresh of the current one by comparing Stm. After a change the full offer map
 * is copied into the answer and the profile is committed. Unreadable offer data rejects the
 * promise before any offer is touched.
 */
#include "game/services/handlers/OfferHandlers.h"

#include <stdexcept>
#include <vector>

#include "game/core/time/GameTime.h"
#include "game/net/records/ServerUser.h"
#include "game/services/LocalServiceProvider.h"

namespace game {

namespace {

using Json = foundation::fields::Json;

/// The offer record of a JSON value; none for null, a non-object or an unreadable value.
template <class T = ServerOffer>
std::optional<T> ReadOffer(const Json& data) {
    if (!data.is_object()) return std::nullopt;
    T record;
    if (!foundation::fields::FromJson(data, record)) return std::nullopt;
    return record;
}

std::exception_ptr EmptyData(std::int32_t offerId) {
    return std::make_exception_ptr(std::runtime_error("offer id=" + std::to_string(offerId) + " data was empty"));
}

// Creates the remote data when it is absent, so callers can assign straight into the result. It
// serves both the profile's user and the answer's user.
IdMap<Json>& RemoteOffers(ServerUser& user) {
    if (!user.RemoteData) user.RemoteData.emplace();
    return user.RemoteData->GetOffers();
}

} // namespace

// --- updaters -----------------------------------------------------------------------------

Json OfferDataUpdaterBase::Update(const Json* oldData, const Json& newData, BaseApiResponse&) {
    // With nothing stored the new data is kept exactly as it came. Unreadable new data leaves the
    // stored value in place, while unreadable old data counts as absent in the typed merge below.
    if (!oldData) return newData;
    auto oldRecord = ReadOffer(*oldData);
    auto newRecord = ReadOffer(newData);
    if (!newRecord) return *oldData;
    return foundation::fields::ToJson(Update(oldRecord, std::move(*newRecord)));
}

// A new Stm that differs from the stored one starts the offer over: stored 100 and incoming 200
// returns the new record with NeedReset set. Incoming 100, or no Stm at all, merges into the old
// record instead, and any earlier NeedReset is cleared.
ServerOffer OfferDataUpdaterBase::Update(const std::optional<ServerOffer>& oldRecord, ServerOffer newRecord) {
    if (!oldRecord) return newRecord;
    ServerOffer merged = *oldRecord;
    merged.NeedReset = false;
    newRecord.NeedReset = false;
    if (newRecord.Stm) {
        if (!merged.Stm || *merged.Stm != *newRecord.Stm) {
            newRecord.NeedReset = true;
            return newRecord;
        }
    }
    // Only values the new record carries replace the old ones, so a partial refresh that sends
    // just TimeEnd keeps the stored Type and Ttl.
    if (!newRecord.Type.empty()) merged.Type = newRecord.Type;
    if (newRecord.Ttl) merged.Ttl = newRecord.Ttl;
    if (newRecord.TimeEnd) merged.TimeEnd = newRecord.TimeEnd;
    return merged;
}

Json OneTimeOfferDataUpdater::Update(const Json* oldData, const Json& newData, BaseApiResponse&) {
    if (!oldData) return newData;
    auto oldRecord = ReadOffer<ServerOfferOneTime>(*oldData);
    auto newRecord = ReadOffer<ServerOfferOneTime>(newData);
    if (!newRecord) return *oldData;
    std::optional<ServerOffer> oldBase;
    if (oldRecord) oldBase = static_cast<const ServerOffer&>(*oldRecord);
    // Starts from the old record so that fields the new one leaves out survive; an unreadable old
    // record makes the new one the base.
    ServerOfferOneTime result = oldRecord ? *oldRecord : *newRecord;
    // The reference cast assigns only the ServerOffer part, with the base merge and its reset
    // rule, and leaves the one-time fields of the result as they are.
    static_cast<ServerOffer&>(result) = OfferDataUpdaterBase::Update(oldBase, static_cast<const ServerOffer&>(*newRecord));
    // Items, bank position and sale replace the old values only when given: two stored items stay
    // if the new record lists none.
    if (!newRecord->Items.empty()) result.Items = newRecord->Items;
    if (newRecord->BankPosition) result.BankPosition = newRecord->BankPosition;
    if (!newRecord->Sale.empty()) result.Sale = newRecord->Sale;
    // The limits and filters are copied without a check, so a value missing from the new record
    // also clears the stored one.
    result.BuyLimit = newRecord->BuyLimit;
    result.PreBoostFilter = newRecord->PreBoostFilter;
    result.CollectionsFilter = newRecord->CollectionsFilter;
    result.MoneyLimit = newRecord->MoneyLimit;
    if (newRecord->Closed) result.Closed = newRecord->Closed;
    if (newRecord->TimeEnd) result.TimeEnd = newRecord->TimeEnd;
    return foundation::fields::ToJson(result);
}

// --- handlers -----------------------------------------------------------------------------

template <class TOperation>
IdMap<Json>& OfferOperationHandler<TOperation>::LocalOffers() const {
    // Returns the live map of the profile, not a copy, so edits through it are what Commit saves.
    // The explicit this is needed because LocalData comes from a base class that depends on the
    // template parameter.
    return RemoteOffers(this->LocalData().GetUser());
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> OfferUpdateOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    IdMap<Json>& offers = LocalOffers();
    const auto record = ReadOffer(request.Data);
    if (!record) return foundation::Promise<ResponsePtr>::Rejected(EmptyData(request.OfferId));
    Json stored = request.Data;
    // The type in the incoming data picks the updater, not the stored type. Find gives null for an
    // offer not yet stored, and the updaters above then return the new data unchanged.
    if (OfferDataUpdaterBase* updater = UpdaterFor(record->Type))
        stored = updater->Update(offers.Find(request.OfferId), request.Data, LocalData());
    offers.insert_or_assign(request.OfferId, std::move(stored));
    // Copied before the disabled offer is erased, so the answer still shows it in its disabled
    // state while the profile no longer keeps it. Swapping these two steps would hide it from the
    // answer.
    RemoteOffers(response->GetUser()) = offers;
    if (!record->Enabled()) offers.erase(request.OfferId);
    response->IsLocal = true;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> OfferMultiUpdateOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    // Every entry is read before any changes: an empty one leaves the profile as it was.
    std::vector<std::pair<std::int32_t, ServerOffer>> records;
    records.reserve(request.offers.size());
    for (const auto& [id, data] : request.offers) {
        auto record = ReadOffer(data);
        if (!record) return foundation::Promise<ResponsePtr>::Rejected(EmptyData(id));
        records.emplace_back(id, std::move(*record));
    }
    IdMap<Json>& offers = LocalOffers();
    for (const auto& [id, record] : records) {
        // The parsed record serves only for its type and enabled state; the updaters and the map
        // work on the raw JSON.
        const Json& data = request.offers.at(id);
        OfferDataUpdaterBase* updater = UpdaterFor(record.Type);
        // Disabled offers go first, without running an updater. Otherwise a stored offer is
        // merged, a new one goes through PrepareNewOffer, and a type with no updater is stored as
        // it came. The answer is filled after this loop, so unlike in the single update it does
        // not list the offers erased here.
        if (!record.Enabled()) offers.erase(id);
        else if (updater && offers.contains(id)) offers.insert_or_assign(id, updater->Update(offers.Find(id), data, LocalData()));
        else if (updater) offers.insert_or_assign(id, updater->PrepareNewOffer(data, LocalData()));
        else offers.insert_or_assign(id, data);
    }
    RemoteOffers(response->GetUser()) = offers;
    response->IsLocal = true;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> OfferWindowShowedOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    ServerUser& user = LocalData().GetUser();
    // One entry is kept per offer type, so showing another offer of that type replaces both the id
    // and the time.
    if (!user.OppenedWindows) user.OppenedWindows.emplace();
    (*user.OppenedWindows)[request.OfferType] = {request.OfferId, GameTime::Now()};
    response->GetUser().OppenedWindows = user.OppenedWindows;
    Commit();
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> ActionCloseOperationHandler::Handle(
    const RequestType& request, const std::shared_ptr<ResponseType>& response) {
    IdMap<Json>& offers = LocalOffers();
    // An unknown id or a value that is not an object changes nothing, so it skips the save and
    // still answers as done. The flag is written into the stored JSON directly, which leaves its
    // other fields alone.
    if (Json* offer = offers.Find(request.OfferId); offer && offer->is_object()) {
        (*offer)["closed"] = true;
        RemoteOffers(response->GetUser()) = offers;
        // Saved now: a closed offer must not come back after a restart.
        Commit();
    }
    return Done(response);
}

foundation::Promise<AbstractOperationHandler::ResponsePtr> InitOfferOperationHandler::Handle(
    const RequestType&, const std::shared_ptr<ResponseType>& response) {
    // Changes no offer itself; it just saves the profile as it stands.
    Commit();
    return Done(response);
}

void RegisterOfferHandlers(LocalServiceProvider& provider) {
    provider.Register<OfferMultiUpdateOperation, OfferMultiUpdateOperationHandler>();
    provider.Register<OfferUpdateOperation, OfferUpdateOperationHandler>();
    provider.Register<ActionCloseOperation, ActionCloseOperationHandler>();
    provider.Register<OfferWindowShowedOperation, OfferWindowShowedOperationHandler>();
}

} // namespace game

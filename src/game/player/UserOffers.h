#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/data/static/IdMap.h"
#include "game/player/UserOffer.h"

namespace game {

/// Offer groups the server may send: which icons to hide or group.
struct GroupOfferData {
    bool HideFromPanel = false;  ///< "hide_icon"
    bool IsGrouping = false;     ///< "grouping"
    std::int32_t SortId = 0;     ///< "sort"

    static void Describe(auto& d) {
        d.Field("hide_icon", &GroupOfferData::HideFromPanel).OmitDefault();
        d.Field("grouping", &GroupOfferData::IsGrouping).OmitDefault();
        d.Field("sort", &GroupOfferData::SortId).OmitDefault();
    }
};
FIELDS_RECORD(GroupOfferData);

/// The player's timed offers (`UserData.Offers`): one typed offer per kind, made from the
/// server's "actions" records and updated as later records arrive. Main thread only.
class UserOffers {
public:
    using Json = foundation::fields::Json;
    using OfferPtr = std::shared_ptr<UserOffer>;

    UserOffers() = default;
    ~UserOffers();
    UserOffers(const UserOffers&) = delete;
    UserOffers& operator=(const UserOffers&) = delete;

    /// In the order of addition.
    const std::vector<OfferPtr>& All() const { return _all; }
    /// After every applied block; listeners in subscription order.
    foundation::Observable<foundation::Unit> Updated() const { return _updated.AsObservable(); }

    /// Applies an "actions" block in its order, then raises `Updated`; nothing for null.
    void Update(const IdMap<Json>* offersData);
    void InvokeUpdate() { _updated.OnNext({}); }
    /// Listeners of `Updated` now held.
    std::size_t UpdatedListenerCount() const { return _updated.ObserverCount(); }
    UserOffer* GetById(std::int32_t id) const;
    UserOffer* GetByType(const UserOfferType& kind) const;
    template <class T>
    std::vector<T*> GetAllByType() const {
        std::vector<T*> out;
        for (const auto& offer : _all)
            if (auto* typed = dynamic_cast<T*>(offer.get())) out.push_back(typed);
        return out;
    }
    template <class T>
    T* GetByType(bool activeOnly) const {
        for (const auto& offer : _all)
            if (auto* typed = dynamic_cast<T*>(offer.get()); typed && (!activeOnly || typed->IsAvailable())) return typed;
        return nullptr;
    }
    template <class T>
    bool HasOffer() const { return GetByType<T>(false) != nullptr; }
    template <class T>
    bool TryGetOffer(T*& offer) const {
        offer = GetByType<T>(false);
        return offer != nullptr;
    }
    /// Takes the offer out of `All` when its `NeedRemoveOnEnd`, detaching its listeners.
    void RemoveOffer(UserOffer& offer);
    /// Empties `All`, detaching every offer's listeners.
    void Free();

    /// A new offer of the record's registered kind, updated and created; null otherwise.
    static std::unique_ptr<UserOffer> CreateOffer(std::int32_t id, const Json& record);

private:
    std::vector<OfferPtr> _all;
    foundation::Subject<foundation::Unit> _updated;
};

} // namespace game

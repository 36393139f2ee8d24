/*
 * Turns the server's offer records into live offer objects and keeps the list in step with them.
 * Each record of a block updates a held offer, creates a new one or removes one, and listeners are
 * told once after the whole block. An offer's `OnCreate` runs while it is being built and its
 * `OnRemove` when it is dropped, so its subscriptions end with its time in the list.
 */
#include "game/player/UserOffers.h"

#include <algorithm>

#include "foundation/fields/Json.h"
#include "game/core/logging/GameLogger.h"
#include "game/net/records/ServerOffer.h"

namespace game {

UserOffers::~UserOffers() { Free(); }

void UserOffers::Update(const IdMap<Json>* offersData) {
    if (!offersData) return;
    for (const auto& [id, json] : *offersData) {
        UserOffer* existing = GetById(id);
        ServerOffer record;
        if (!json.is_object() || !foundation::fields::FromJson(json, record)) {
            GameLogger::error("[UserOffers] offer " + std::to_string(id) + " unreadable: skipped");
            continue;
        }
        if (existing && record.NeedReset) {
            existing->SetRemoved();
            RemoveOffer(*existing);
            existing = nullptr;
        }
        if (record.Enabled()) {
            if (existing) {
                existing->Update(json);
                continue;
            }
            std::unique_ptr<UserOffer> created = CreateOffer(id, json);
            if (!created) continue;
            // One kind may be held under one id only: while an offer of type "choose" with id 7 is
            // in the list, a new "choose" record with id 9 is turned away.
            const bool kindTaken = std::any_of(_all.begin(), _all.end(), [&](const OfferPtr& offer) {
                return offer->Type() == created->Type() && offer->Id() != created->Id();
            });
            if (created->IsAvailable() && !kindTaken) {
                _all.push_back(std::move(created));
            } else {
                // The candidate subscribed in `OnCreate`: detach it before it goes.
                created->OnRemove();
            }
        } else if (existing) {
            existing->SetRemoved();
            RemoveOffer(*existing);
        }
    }
    _updated.OnNext({});
}

UserOffer* UserOffers::GetById(std::int32_t id) const {
    for (const auto& offer : _all)
        if (offer->Id() == id) return offer.get();
    return nullptr;
}

UserOffer* UserOffers::GetByType(const UserOfferType& kind) const {
    for (const auto& offer : _all)
        if (offer->Type() == kind.TypeString) return offer.get();
    return nullptr;
}

void UserOffers::RemoveOffer(UserOffer& offer) {
    if (!offer.NeedRemoveOnEnd()) return;
    auto it = std::find_if(_all.begin(), _all.end(), [&](const OfferPtr& held) { return held.get() == &offer; });
    if (it == _all.end()) return;
    // This copy keeps the offer alive through `OnRemove` after the list lets go of it. The
    // caller's reference may dangle once this method returns.
    OfferPtr removed = *it;
    _all.erase(it);
    removed->OnRemove();
}

void UserOffers::Free() {
    // The list is emptied before the first `OnRemove`, so code reached from there sees no offers
    // and cannot disturb the loop.
    std::vector<OfferPtr> all;
    all.swap(_all);
    for (const auto& offer : all) offer->OnRemove();
}

std::unique_ptr<UserOffer> UserOffers::CreateOffer(std::int32_t id, const Json& record) {
    if (!record.is_object()) return nullptr;
    auto type = record.find("type");
    if (type == record.end() || !type->is_string() || type->get<std::string>().empty()) return nullptr;
    const UserOfferType* kind = UserOfferType::GetByType(type->get<std::string>());
    if (!kind) return nullptr;
    std::unique_ptr<UserOffer> offer = kind->ClassType(id);
    // The record goes in first, so `OnCreate` already finds the offer's data in place.
    offer->Update(record);
    offer->OnCreate();
    return offer;
}

// The records' JSON readers and writers, compiled here once.
FIELDS_RECORD_DEFINE(GroupOfferData)

} // namespace game

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "game/data/items/ItemCount.h"

namespace game {

struct ServerAdReward {
    std::vector<ItemCount> Items;         ///< "items"
    std::string TranslKey;                ///< "transl_key"
    std::vector<std::string> TranslArgs;  ///< "transl_args"

    static void Describe(auto& d) {
        d.Field("items", &ServerAdReward::Items).OmitDefault();
        d.Field("transl_key", &ServerAdReward::TranslKey).OmitDefault();
        d.Field("transl_args", &ServerAdReward::TranslArgs).OmitDefault();
    }
};
FIELDS_RECORD(ServerAdReward);

struct ServerAdPartner {
    std::int32_t PointId = 0;             ///< "id": the partner's placement id on the server
    std::string Name;                     ///< "partner"
    bool Available = false;               ///< "available"
    std::optional<ServerAdReward> Reward; ///< "reward"

    static void Describe(auto& d) {
        d.Field("id", &ServerAdPartner::PointId).OmitDefault();
        d.Field("partner", &ServerAdPartner::Name).OmitDefault();
        d.Field("available", &ServerAdPartner::Available).OmitDefault();
        d.Field("reward", &ServerAdPartner::Reward).OmitDefault();
    }
};
FIELDS_RECORD(ServerAdPartner);

/// One advert placement.
struct ServerAd {
    static constexpr const char* REWARD = "reward";
    static constexpr const char* REWARDED_INTERSTITIAL = "rewarded_interstitial";
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* OFFERWALL = "offerwall";
    static constexpr const char* BANNER = "banner";
    static constexpr const char* APP_OPEN = "app_open";
    static constexpr const char* NATIVE_BANNER = "nbanner";

    std::optional<std::int32_t> Time;       ///< "tm": game-clock second from which it is available
    std::optional<std::int32_t> Count;      ///< "cnt"
    std::vector<ServerAdPartner> Partners;  ///< "partners"
    std::string AdvertType;                 ///< "type"

    static void Describe(auto& d) {
        d.Field("tm", &ServerAd::Time).OmitDefault();
        d.Field("cnt", &ServerAd::Count).OmitDefault();
        d.Field("partners", &ServerAd::Partners).OmitDefault();
        d.Field("type", &ServerAd::AdvertType).OmitDefault();
    }
};
FIELDS_RECORD(ServerAd);

/// Saved advert counters.
struct ServerUserAdvertSavedData {
    std::optional<std::int32_t> BuyMovesWatched;  ///< "buy_moves"

    static void Describe(auto& d) { d.Field("buy_moves", &ServerUserAdvertSavedData::BuyMovesWatched).OmitDefault(); }
};
FIELDS_RECORD(ServerUserAdvertSavedData);

/// An advert the server asks the client to show at once ("show_adv").
struct UserServerAdvert {
    std::int32_t Id = 0;       ///< "id": the ad point to show
    std::int32_t OfferId = 0;  ///< "aid"

    static void Describe(auto& d) {
        d.Field("id", &UserServerAdvert::Id);
        d.Field("aid", &UserServerAdvert::OfferId);
    }
};
FIELDS_RECORD(UserServerAdvert);

/// A drop announced with a response.
struct ServerDrop {
    std::string Action;           ///< "action": the action that produced it
    std::vector<ItemCount> Items; ///< "drop"
    bool IsHidden = false;        ///< "hide"
    bool NeedAddToUserItems = false;  ///< "add"

    static void Describe(auto& d) {
        d.Field("action", &ServerDrop::Action).OmitDefault();
        d.Field("drop", &ServerDrop::Items).OmitDefault();
        d.Field("hide", &ServerDrop::IsHidden).OmitDefault();
        d.Field("add", &ServerDrop::NeedAddToUserItems).OmitDefault();
    }
};
FIELDS_RECORD(ServerDrop);

} // namespace game

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/fields/FieldTraits.h"
#include "foundation/reactive/Observable.h"
#include "foundation/reactive/Subject.h"
#include "game/net/records/ServerAd.h"
#include "game/player/IUserData.h"

// The parts of the player model whose rules come with their own features. Each keeps
// what the player model hands it and offers the members the model calls; the rules
// themselves are added where those features are built.

namespace game {

class UserData;

/// Advert placements ("adverts") and the partner settings ("adv_partners").
class UserAds {
public:
    void Update(const std::map<std::int32_t, ServerAd>* ads, bool /*byServer*/) {
        if (ads) Data = *ads;
    }
    void UpdateSettings(const std::map<std::string, std::map<std::string, std::string>>* partners) {
        if (partners) Partners = *partners;
    }
    std::optional<std::map<std::int32_t, ServerAd>> Data;
    std::optional<std::map<std::string, std::map<std::string, std::string>>> Partners;
};

/// Saved advert state ("advert_data").
class UserAdvertSavedData {
public:
    void Update(const ServerUserAdvertSavedData* data, bool /*byServer*/) {
        if (data) Data = *data;
    }
    std::optional<ServerUserAdvertSavedData> Data;
};

class UserBankPacks {};
class UserOffers {};

/// Timed-event data of the player ("global").
class UserEvents {
public:
    foundation::Observable<foundation::Unit> OnUpdated() const { return _updated.AsObservable(); }

private:
    foundation::Subject<foundation::Unit> _updated;
};

} // namespace game

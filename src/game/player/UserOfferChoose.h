#pragma once

#include <optional>

#include "foundation/reactive/Disposable.h"
#include "game/player/UserOffer.h"

namespace game {

/// The choose offer ("choose"): the player picks one of several bank items in its window,
/// reopened by the map once a pause has passed. Main thread only.
class UserOfferChoose : public UserOffer {
public:
    static constexpr const char* TYPE = "choose";

    explicit UserOfferChoose(std::int32_t id) : UserOffer(id) {}
    ~UserOfferChoose() override;

    /// The last choose record, read whole; the choose window reads it.
    std::optional<ServerOfferChoose> Data;

    OffersPanelType MainPanelType() const override { return OffersPanelType::NotShow; }
    bool NeedShowWindowOnAdd() const override { return false; }
    /// The window pause ("offer_pause_win") has passed since it was last reported shown.
    bool NeedWindowShow() const override;
    void Update(const Json& record) override;
    void ShowMainWindow(const Json* addLogParams) override;
    void OnCreate() override;
    void OnRemove() override;

private:
    foundation::Disposable _buySubscription;
};

} // namespace game

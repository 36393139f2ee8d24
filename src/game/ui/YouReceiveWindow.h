#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "game/ads/AdTypes.h"
#include "game/core/events/GameEvents.h"
#include "game/data/items/ItemCount.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"
#include "game/ui/ItemCountView.h"

namespace game {

/// What the player receives, as a row of item views, with "claim" or, when an advert
/// point for doubling is given, "double" through a rewarded advert. Grants nothing itself:
/// the opener waits for `OnCompletePromise` and reads `WasRewardDoubled`.
class YouReceiveWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "YouReceiveWindow";

    bool WasRewardDoubled = false;
    /// Resolved when the dialog closes (or goes without closing).
    foundation::Promise<void> OnCompletePromise;

    static YouReceiveWindow* Of(const ItemCount& itemCount, bool closeOther, std::optional<UserAdType> x2Point);
    static YouReceiveWindow* Of(const std::vector<ItemCount>& itemCounts, bool closeOther,
                                std::optional<UserAdType> x2Point);
    static YouReceiveWindow* Of(engine::ui::SpritePtr sprite, float count, bool closeOther);

    void Init(const std::vector<ItemCount>& itemCounts, std::optional<UserAdType> x2Point);
    void Init(engine::ui::SpritePtr sprite, float count);

    ButtonText* GreenButton() const { return _greenButton.Get(); }
    ButtonText* PlainButton() const { return _plainButton.Get(); }
    ItemCountView* ItemViewTemplate() const { return _itemView.Get(); }
    engine::ui::Text* TitleText() const { return _title.Get(); }
    const std::optional<UserAdType>& AdPoint() const { return _adPoint; }
    bool IsDoubling() const { return _doubling; }

    std::string_view TypeName() const override { return TYPE; }

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("title", &YouReceiveWindow::_title);
        d.Field("green_button", &YouReceiveWindow::_greenButton);
        d.Field("plain_button", &YouReceiveWindow::_plainButton);
        d.Field("item_view", &YouReceiveWindow::_itemView);
    }

protected:
    void OnShowPlaySound() override;
    void OnClose() override;
    void OnDestroy() override;

private:
    void InitBase();
    void UpdateGreenButton();
    void OnAdsUpdated(const GameEvents::UserAdsUpdated&);
    void StartDoubling();
    void EndDoubling();

    engine::Handle<engine::ui::Text> _title;
    engine::Handle<ButtonText> _greenButton;
    engine::Handle<ButtonText> _plainButton;
    engine::Handle<ItemCountView> _itemView;
    std::optional<UserAdType> _adPoint;
    bool _listening = false;
    // The advert and its request run: "double" stays locked so one advert sends one request.
    bool _doubling = false;
};

/// A list cell for a life another player sent.
class FreeLiveView : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("user_name", &FreeLiveView::_userName);
        d.Field("description", &FreeLiveView::_description);
        d.Field("take_button", &FreeLiveView::_takeButton);
    }

    /// `onTake` runs on each tap until it answers true; then the button does nothing.
    void Init(const std::string& userName, std::function<bool()> onTake);

    std::string_view TypeName() const override { return "FreeLiveView"; }

private:
    engine::Handle<engine::ui::Text> _userName;
    engine::Handle<engine::ui::Text> _description;
    engine::Handle<ButtonText> _takeButton;
};

} // namespace game

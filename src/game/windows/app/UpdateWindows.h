#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"

namespace game {

class UserBankItem;
class UserOfferNoAds;
class WindowsController;

/// Sells the removal of interstitial adverts, or lets the player go on with an advert.
/// Keeps the HUD.
class NoAdsWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "NoAdsWindow";

    engine::Handle<ButtonText> _closeButton;
    engine::Handle<engine::ui::Text> _closeDescription;
    engine::Handle<ButtonText> _claimButton;
    engine::Handle<engine::ui::Text> _claimDescription;
    engine::Handle<engine::ui::Text> _title;
    engine::Handle<engine::ui::Text> _descriptionFirst;
    engine::Handle<engine::ui::Text> _descriptionSecond;
    engine::Handle<engine::ui::Text> _itemCount;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_closeButton", &NoAdsWindow::_closeButton);
        d.Field("_closeDescription", &NoAdsWindow::_closeDescription);
        d.Field("_claimButton", &NoAdsWindow::_claimButton);
        d.Field("_claimDescription", &NoAdsWindow::_claimDescription);
        d.Field("_title", &NoAdsWindow::_title);
        d.Field("_descriptionFirst", &NoAdsWindow::_descriptionFirst);
        d.Field("_descriptionSecond", &NoAdsWindow::_descriptionSecond);
        d.Field("_itemCount", &NoAdsWindow::_itemCount);
    }

    /// Over the other windows, the top one minimised.
    static NoAdsWindow* Of(UserOfferNoAds& offer);
    void Init(UserOfferNoAds& offer);
    /// The text of the second buy item's count; none when the position has no second item.
    static std::optional<std::string> SecondItemCountText(const UserBankItem* position);

    bool HideHudAll() const override { return false; }
    std::string_view TypeName() const override { return TYPE; }

private:
    void OnCloseClick();

    UserOfferNoAds* _offer = nullptr;
};

/// Blocks the game when the server requires a newer application: it never closes and its
/// one button goes to the store.
class ForcedUpdateWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "ForcedUpdateWindow";

    engine::Handle<engine::ui::Text> _attention;
    engine::Handle<engine::ui::Text> _message;
    engine::Handle<ButtonText> _btn;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_attention", &ForcedUpdateWindow::_attention);
        d.Field("_message", &ForcedUpdateWindow::_message);
        d.Field("_btn", &ForcedUpdateWindow::_btn);
    }

    /// Closes all other windows; none when the stack refuses.
    static ForcedUpdateWindow* Of();
    /// Opens the window now, or as soon as the stack lets a window that closes the others
    /// open (no creation lock, a top window that may close). Once per stack.
    static void OpenWhenPossible(WindowsController& stack);
    /// A refused opening waits for its chance.
    static bool IsPending();
    void Init();

    std::string_view TypeName() const override { return TYPE; }
};

/// Asks for an update while no other window may open.
class EventUpdateWindow : public AbstractWindow {
public:
    static constexpr std::string_view TYPE = "EventUpdateWindow";
    static constexpr const char* EVENT_UPDATE_WIN_LOCK = "EventUpdateWindow";

    engine::Handle<engine::ui::Text> _attention;
    engine::Handle<engine::ui::Text> _message;
    engine::Handle<ButtonText> _btn;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_attention", &EventUpdateWindow::_attention);
        d.Field("_message", &EventUpdateWindow::_message);
        d.Field("_btn", &EventUpdateWindow::_btn);
    }

    static EventUpdateWindow* Of(const std::optional<Map>& logParams = std::nullopt);
    void Init();

    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;
};

} // namespace game

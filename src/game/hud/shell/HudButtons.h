#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "game/ui/BasicButton.h"

namespace game {

class UserBankPackItem;
class UserOfferChoose;
class UserOfferNoAds;
struct UpgradeData;

/// A feature button of the HUD: a tap opens its window, a rule on the player's state shows
/// or hides the button's own object, and a badge may follow a flag. A hidden button keeps
/// its timers and can show itself again.
class HudButton : public engine::Component {
public:
    engine::Handle<BasicButton> _btn;
    engine::Handle<engine::GameObject> _notif;
    engine::Handle<engine::GameObject> _alarm;
    engine::Handle<engine::GameObject> _tutorHand;
    engine::Handle<engine::ui::Text> _timer;

    static void Describe(auto& d) {
        d.Field("_btn", &HudButton::_btn);
        d.Field("_notif", &HudButton::_notif);
        d.Field("_alarm", &HudButton::_alarm);
        d.Field("_tutorHand", &HudButton::_tutorHand);
        d.Field("_timer", &HudButton::_timer);
    }

    /// The rule, applied at once (also what the one-second timer runs).
    virtual void UpdateVisibility() {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _subscriptions.Dispose(); }
    /// What a tap does.
    virtual void OnClick() {}
    /// Subscriptions and the first evaluation.
    virtual void OnAwake() {}
    /// Switches the own object, only when it differs.
    void SetVisible(bool visible);
    static void SetBadge(const engine::Handle<engine::GameObject>& badge, bool shown);
    /// The rule each second, the first time one second after creation.
    void EverySecond();

    foundation::CompositeDisposable _subscriptions;
};

class ShopButton : public HudButton {
public:
    void UpdateVisibility() override;
    std::string_view TypeName() const override { return "ShopButton"; }

protected:
    void OnClick() override;
    void OnAwake() override;
};

class UpgradesButton : public HudButton {
public:
    void UpdateVisibility() override;
    void UpdateAlarm();
    std::string_view TypeName() const override { return "UpgradesButton"; }

protected:
    void OnClick() override;
    void OnAwake() override;

private:
    std::vector<const UpgradeData*> _upgrades;
};

class DailyQuestsButton : public HudButton {
public:
    void UpdateVisibility() override;
    std::string_view TypeName() const override { return "DailyQuestsButton"; }

protected:
    void OnClick() override;
    void OnAwake() override { EverySecond(); }
};

class UnitQuestsButton : public HudButton {
public:
    void UpdateVisibility() override;
    std::string_view TypeName() const override { return "UnitQuestsButton"; }

protected:
    void OnClick() override;
    void OnAwake() override;
};

class OneTimeOfferButton : public HudButton {
public:
    void UpdateVisibility() override;
    std::string_view TypeName() const override { return "OneTimeOfferButton"; }

protected:
    void OnClick() override;
    void OnAwake() override;

private:
    UserBankPackItem* Pack() const;
    std::int32_t _packId = 0;
};

/// The choose offer's icon with its countdown.
class ChooseOfferButton : public HudButton {
public:
    void UpdateVisibility() override;
    UserOfferChoose* Offer() const { return _offer; }
    std::string_view TypeName() const override { return "ChooseOfferButton"; }

protected:
    void OnClick() override;
    void OnAwake() override;

private:
    void UpdateTimer();
    UserOfferChoose* _offer = nullptr;
};

class NoAdsButton : public HudButton {
public:
    void UpdateVisibility() override;
    UserOfferNoAds* Offer() const { return _offer; }
    std::string_view TypeName() const override { return "NoAdsButton"; }

protected:
    void OnClick() override;
    void OnAwake() override;

private:
    UserOfferNoAds* _offer = nullptr;
};

/// Always shown; a tap opens the settings.
class SettingsButton : public HudButton {
public:
    std::string_view TypeName() const override { return "SettingsButton"; }

protected:
    void OnClick() override;
};

/// The no-connection label; its showing is the scene's.
class NoConnectionPanel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _text;
    static void Describe(auto& d) { d.Field("_text", &NoConnectionPanel::_text); }
    std::string_view TypeName() const override { return "NoConnectionPanel"; }

protected:
    void Start() override;
};

} // namespace game

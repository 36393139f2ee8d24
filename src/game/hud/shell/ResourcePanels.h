#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/CompositeDisposable.h"
#include "foundation/reactive/ReactiveProperty.h"
#include "foundation/tween/Tween.h"
#include "game/ui/BasicButton.h"
#include "game/ui/IItemDropAnimated.h"
#include "game/ui/ItemCountView.h"

namespace game {

class BasicButton;
class ItemCountView;

/// A HUD counter of one amount of the player: the short number, an add button, and a blink
/// of the icon when the amount grows. A landing point of reward flights.
class ResourcePanel : public engine::Component, public IItemDropAnimated {
public:
    using Amount = foundation::ReactiveProperty<double>;

    engine::Handle<engine::ui::Text> amount;
    engine::Handle<BasicButton> btnAdd;
    engine::Handle<engine::ui::Image> icon;
    float iconScaleMax = 1.2f;
    float iconScaleMin = 0.8f;
    float iconScaleTime = 0.5f;  // seconds

    static void Describe(auto& d) {
        d.Field("amount", &ResourcePanel::amount);
        d.Field("btnAdd", &ResourcePanel::btnAdd);
        d.Field("icon", &ResourcePanel::icon);
        d.Field("iconScaleMax", &ResourcePanel::iconScaleMax);
        d.Field("iconScaleMin", &ResourcePanel::iconScaleMin);
        d.Field("iconScaleTime", &ResourcePanel::iconScaleTime);
    }

    void OnItemDropArrival() override {}
    /// The icon's world position.
    glm::vec3 GetPositionGlobal() const override;
    /// The amount shown; null: nothing is shown or followed.
    virtual Amount* Property() = 0;
    virtual void SetAmount(double count, bool anim);
    void SetupButtonClicks(std::function<void()> onClick);
    virtual void SetButtonsNotClickable();
    void AppearTween(float iconStart, float iconDuration, float btnStart, float btnDuration);
    /// Lifts the panel above the open window, with a canvas of its own.
    void AddToWindow();
    /// Puts the panel back where it was on the HUD.
    void AddBackToHud();
    bool IsBlinking() const { return iconBlinkTween.IsActive(); }
    std::optional<double> LastAmount() const { return lastX; }

protected:
    void Awake() override;
    void OnDestroy() override;
    virtual void OnAwake() {}

    foundation::CompositeDisposable _subscriptions;

private:
    engine::Handle<engine::GameObject> _parent;
    int _transformIndex = 0;
    std::optional<double> lastX;
    foundation::Sequence iconBlinkTween;
    foundation::Sequence appearSeq;
};

/// A currency counter; its add button opens the bank once the tutorial's first step is behind.
class MoneyPanel : public ResourcePanel {
protected:
    void Start() override;
    virtual Amount* MoneyProperty() = 0;

public:
    Amount* Property() override { return MoneyProperty(); }
};

class Money1Panel : public MoneyPanel {
public:
    std::string_view TypeName() const override { return "Money1Panel"; }

protected:
    Amount* MoneyProperty() override;
};

class Money2Panel : public MoneyPanel {
public:
    std::string_view TypeName() const override { return "Money2Panel"; }

protected:
    Amount* MoneyProperty() override;
};

class Money3Panel : public MoneyPanel {
public:
    std::string_view TypeName() const override { return "Money3Panel"; }

protected:
    Amount* MoneyProperty() override;
};

/// The level number and the experience bar between the previous and the current level.
class LevelPanel : public ResourcePanel {
public:
    engine::Handle<engine::ui::Text> _levelText;
    engine::Handle<engine::ui::Slider> _progressBar;

    static void Describe(auto& d) {
        ResourcePanel::Describe(d);
        d.Field("_levelText", &LevelPanel::_levelText);
        d.Field("_progressBar", &LevelPanel::_progressBar);
    }

    Amount* Property() override;
    void SetAmount(double count, bool anim) override;
    glm::vec3 GetPositionGlobal() const override;
    std::string_view TypeName() const override { return "LevelPanel"; }

protected:
    void OnAwake() override;
};

/// The fold-out list of the other items the player's level has unlocked.
class OtherResourcesPanel : public engine::Component, public IItemDropAnimated {
public:
    engine::Handle<ItemCountView> _template;
    engine::Handle<BasicButton> _btn;
    engine::Handle<engine::GameObject> _btnIconUp;
    engine::Handle<engine::GameObject> _btnIcon;
    engine::Handle<engine::GameObject> _itemsContainer;

    static void Describe(auto& d) {
        d.Field("_template", &OtherResourcesPanel::_template);
        d.Field("_btn", &OtherResourcesPanel::_btn);
        d.Field("_btnIconUp", &OtherResourcesPanel::_btnIconUp);
        d.Field("_btnIcon", &OtherResourcesPanel::_btnIcon);
        d.Field("_itemsContainer", &OtherResourcesPanel::_itemsContainer);
    }

    void OnItemDropArrival() override {}
    glm::vec3 GetPositionGlobal() const override;
    void SetVisible(bool val);
    std::vector<ItemCountView*> Items() const;
    std::string_view TypeName() const override { return "OtherResourcesPanel"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _subscriptions.Dispose(); }

private:
    void Redraw();
    void WireFold();

    std::vector<engine::Handle<ItemCountView>> _items;
    foundation::CompositeDisposable _itemSubscriptions;
    foundation::CompositeDisposable _subscriptions;
};

/// An alarm mark or a text in its place.
class AlarmWithText : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _alarmText;
    engine::Handle<engine::GameObject> _alarmImage;

    static void Describe(auto& d) {
        d.Field("_alarmText", &AlarmWithText::_alarmText);
        d.Field("_alarmImage", &AlarmWithText::_alarmImage);
    }
    void SetText(const std::string& text);
    void SetAlarm();
    std::string_view TypeName() const override { return "AlarmWithText"; }
};

/// A button with a text beside it, held together for the scene.
class ButtonWithTextLabel : public engine::Component {
public:
    engine::Handle<BasicButton> btn;
    engine::Handle<engine::ui::Text> text;

    static void Describe(auto& d) {
        d.Field("btn", &ButtonWithTextLabel::btn);
        d.Field("text", &ButtonWithTextLabel::text);
    }
    std::string_view TypeName() const override { return "ButtonWithTextLabel"; }
};

} // namespace game

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/NestedLists.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/reactive/Subject.h"
#include "foundation/tween/Tween.h"
#include "game/hud/IOfferData.h"
#include "game/ui/BasicButton.h"
#include "game/ui/IItemDropAnimated.h"

namespace game {

class OffersPanel;
class OffersController;
class UserOffer;

/// Icon data that is not a player offer; no kind of it is made in this game.
class IconData : public IOfferData {
public:
    static constexpr const char* ICON_ASSET = "Events/EventBaseIcon";

    double EndTime = 0;
    std::int64_t LoseTryAgainTime = 0;

    virtual std::string Type() const = 0;
    virtual std::string IconAssetName() const { return ICON_ASSET; }
    double TimeLeft() const override;
    std::string TimeLeftString() const override;
    std::int64_t LoseTryAgainTimeLeft() const;
    std::string LoseTryAgainTimeLeftString() const;
    OffersPanelType MainPanelType() const override { return OffersPanelType::Left; }
    std::vector<OffersPanelType> PanelTypes() const override { return {MainPanelType()}; }
    bool IsAvailable() const override { return TimeLeft() > 0; }
    bool NeedShowIcon() const override { return IsAvailable(); }
    foundation::Promise<engine::Handle<engine::GameObject>> GetIcon() override;
    void OnAdd() override {}
    void OnRemove() override {}
    std::int32_t SortIndex() const override { return 1; }
    bool HideFromPanel() const override { return false; }
    bool IsGroup() const override { return false; }
    /// `addLogParams` null: not the player's own tap.
    virtual void OnIconClick(const foundation::fields::Json* addLogParams) = 0;
};
class IconsGroupBase;
class ActionsGroup;

/// An offer's button on a HUD panel: its time left, its alarm, a tap that opens the offer
/// and the reward drop that flies into it.
class OfferIconBase : public engine::Component, public IOfferIcon, public IItemDropAnimated {
public:
    engine::Handle<BasicButton> button;
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Text> timeText;
    engine::Handle<engine::GameObject> alarmPanel;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::GameObject> dropTemplate;
    engine::Handle<engine::GameObject> dropStart;

    static void Describe(auto& d) {
        d.Field("button", &OfferIconBase::button);
        d.Field("image", &OfferIconBase::image);
        d.Field("timeText", &OfferIconBase::timeText);
        d.Field("alarmPanel", &OfferIconBase::alarmPanel);
        d.Field("canvasGroup", &OfferIconBase::canvasGroup);
        d.Field("dropTemplate", &OfferIconBase::dropTemplate);
        d.Field("dropStart", &OfferIconBase::dropStart);
    }

    void OnItemDropArrival() override {}
    glm::vec3 GetPositionGlobal() const override;
    virtual bool NeedShowAlarm() const = 0;
    IOfferData* Data() const { return _data; }
    void SetData(IOfferData& data) override;
    virtual bool AddAsFirstSibling() const { return false; }
    virtual void OnTimer();
    void UpdateAlarm();
    void OnAdd(OffersPanel& newPanel);
    void OnRemove(OffersPanel& offersPanel);
    /// The group screen for a grouped offer among several, else the offer's window.
    void OnClick();
    OffersPanel* Panel() const { return _panel.Get(); }
    /// Forgets the data without telling it: it is gone.
    void DropData() { _data = nullptr; }
    void OnPanelHide() {}
    void OnPanelShow() {}
    engine::ui::Image* GetImage() const { return image.Get(); }
    std::string TimeText() const { return timeText.Get() ? timeText.Get()->GetText() : std::string(); }

    /// `count` flights 0.1 s apart, each from its own copy of the icon.
    foundation::Promise<void> ShowDrop(int levelDifficultyMultiplier, std::function<void(engine::GameObject&)> initAction);
    foundation::Promise<void> CreateAndShowDrop(std::function<void(engine::GameObject&)> initAction);
    foundation::Promise<void> ShakeAnimation();

protected:
    void OnDestroy() override;

    IOfferData* _data = nullptr;
    engine::Handle<OffersPanel> _panel;
    foundation::Tween _shakeTween;
    bool _clickBound = false;
};

/// The ordinary icon: the offer's time left.
class OfferIcon : public OfferIconBase {
public:
    static void Describe(auto& d) { OfferIconBase::Describe(d); }
    bool NeedShowAlarm() const override { return false; }
    std::string_view TypeName() const override { return "OfferIcon"; }
};

/// The update icon: a fixed caption.
class SoftUpdateIcon : public OfferIconBase {
public:
    static void Describe(auto& d) { OfferIconBase::Describe(d); }
    bool NeedShowAlarm() const override { return false; }
    void SetData(IOfferData& data) override;
    void OnTimer() override {}
    std::string_view TypeName() const override { return "SoftUpdateIcon"; }
};

/// One HUD panel of offer icons, sorted, scaled, faded, and shown only while it holds icons.
class OffersPanel : public engine::Component {
public:
    static constexpr float OffsetY = 40.f;
    static constexpr float FADE_TIME = 0.5f;

    engine::Handle<engine::ui::RectTransform> ScrollContent;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    std::int32_t panelType = 0;
    engine::Handle<IconsGroupBase> offersGroup;
    engine::Handle<BasicButton> BtnUp;
    engine::Handle<BasicButton> BtnDown;
    bool ButtonsShowed = false;

    static void Describe(auto& d) {
        d.Field("ScrollContent", &OffersPanel::ScrollContent);
        d.Field("canvasGroup", &OffersPanel::canvasGroup);
        d.Field("PanelType", &OffersPanel::panelType);
        d.Field("offersGroup", &OffersPanel::offersGroup);
        d.Field("BtnUp", &OffersPanel::BtnUp);
        d.Field("BtnDown", &OffersPanel::BtnDown);
    }

    OffersPanelType PanelType() const { return static_cast<OffersPanelType>(panelType); }
    virtual void Add(OfferIconBase& offerIcon);
    void OnOfferFinish(OfferIconBase& offerIcon);
    OfferIconBase* GetIconByData(const IOfferData* data) const;
    bool AlreadyAddToLoad(const IOfferData* data) const;
    void AddToLoad(IOfferData* data) { ToLoadList.push_back(data); }
    /// Drops a loading entry whose icon never came.
    void RemoveFromLoad(const IOfferData* data);
    int GetIconsCount() const;
    void Show(bool needVisibleUnlock);
    void Hide(bool needVisibleLock);
    void SetActive(bool state);
    void UpdateIconsParent();
    void CheckButtons();
    void SortIcons();
    bool VisibleLock() const { return visibleLock; }
    /// The icons, in sorted order.
    std::vector<OfferIconBase*> Icons() const;

    std::vector<engine::Handle<OfferIconBase>> All;
    std::vector<IOfferData*> ToLoadList;
    std::string_view TypeName() const override { return "OffersPanel"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FadeTo(float alpha, std::function<void()> onComplete);

    bool visibleLock = false;
    foundation::Tween _tween;
};

/// Several offers' icons in one place of a panel.
class IconsGroupBase : public engine::Component {
public:
    enum class Position : std::int32_t { AlwaysTop = 0, AlwaysBottom = 1 };

    engine::Handle<engine::ui::RectTransform> panelContent;
    engine::Handle<engine::GameObject> alarmPanel;
    std::int32_t position = 0;

    static void Describe(auto& d) {
        d.Field("panelContent", &IconsGroupBase::panelContent);
        d.Field("alarmPanel", &IconsGroupBase::alarmPanel);
        d.Field("position", &IconsGroupBase::position);
    }

    /// The icons under the content that are switched on themselves, in order: the group's
    /// own object may be off for lack of icons.
    std::vector<OfferIconBase*> Icons() const;
    int IconsCount() const { return static_cast<int>(Icons().size()); }
    virtual bool NeedShowAlarm() const = 0;
    void UpdateVisual();
    void TimerTick();
    void CheckAlarm();
    virtual void AddContent(engine::GameObject& content);

protected:
    void Start() override;
    void OnDestroy() override { _timer = {}; }
    virtual void OnUpdate() = 0;
    virtual void OnTimer() = 0;

private:
    foundation::ScopedDisposable _timer;
};

/// The screen of an action group: pages through the grouped offers' windows.
class ActionsGroupScreen : public engine::Component {
public:
    engine::Handle<BasicButton> left;
    engine::Handle<BasicButton> right;
    engine::Handle<engine::GameObject> indicatorPanel;
    engine::Handle<engine::GameObject> indicatorTemplate;
    engine::Handle<engine::GameObject> HOLDER;
    engine::Handle<BasicButton> UIBlockCloser;

    static void Describe(auto& d) {
        d.Field("left", &ActionsGroupScreen::left);
        d.Field("right", &ActionsGroupScreen::right);
        d.Field("indicatorPanel", &ActionsGroupScreen::indicatorPanel);
        d.Field("indicatorTemplate", &ActionsGroupScreen::indicatorTemplate);
        d.Field("HOLDER", &ActionsGroupScreen::HOLDER);
        d.Field("UIBlockCloser", &ActionsGroupScreen::UIBlockCloser);
    }

    void Init(const std::vector<OfferIconBase*>& iconsGroup, OfferIconBase* selectedIcon);
    void CreateIndicators(const std::vector<OfferIconBase*>& iconsGroup);
    void SwipeToIcon(const OfferIconBase* icon);
    void ShowWindow();
    void Next();
    void Prev();
    void CloseClick();
    int CurrentIndex() const { return currentIndex; }
    bool IsWindowLoad() const { return isWindowLoad; }
    /// The icon of the shown page, or null.
    OfferIconBase* CurrentIcon() const;
    std::string_view TypeName() const override { return "ActionsGroupScreen"; }

protected:
    void Start() override;
    void OnDestroy() override { _closed = {}; }

private:
    void WindowClosedEvent(class AbstractWindow* window);
    void DestroySelf();

    std::vector<std::pair<engine::Handle<OfferIconBase>, engine::Handle<engine::GameObject>>> toggles;
    int currentIndex = 0;
    bool isWindowLoad = false;
    foundation::ScopedDisposable _closed;
};

/// One button with the soonest-ending grouped offer's countdown; opens the group screen.
class ActionsGroup : public IconsGroupBase {
public:
    engine::Handle<engine::ui::Text> timer;
    engine::Handle<BasicButton> button;
    engine::Handle<ActionsGroupScreen> screenTemplate;

    static void Describe(auto& d) {
        IconsGroupBase::Describe(d);
        d.Field("timer", &ActionsGroup::timer);
        d.Field("button", &ActionsGroup::button);
        d.Field("screenTemplate", &ActionsGroup::screenTemplate);
    }

    bool NeedShowAlarm() const override;
    std::vector<OfferIconBase*> GetOfferIcons() const;
    std::vector<OfferIconBase*> GetSortedOfferIcons() const;
    /// The group screen on `icon`, or on the first grouped offer; null when none is made.
    ActionsGroupScreen* OnClick(OfferIconBase* icon);
    std::string TimerText() const { return timer.Get() ? timer.Get()->GetText() : std::string(); }
    void OnTimer() override;
    std::string_view TypeName() const override { return "ActionsGroup"; }

protected:
    void Start() override;
    void OnUpdate() override {}
};

/// Shows its first icon and slides open to show the others.
class OffersGroup : public IconsGroupBase {
public:
    engine::Handle<engine::ui::RectTransform> panelLeft;
    engine::Handle<engine::ui::RectTransform> panelRight;
    engine::Handle<BasicButton> buttonLeft;
    engine::Handle<BasicButton> buttonRight;
    float fadeDuration = 0.5f;

    static void Describe(auto& d) {
        IconsGroupBase::Describe(d);
        d.Field("panelLeft", &OffersGroup::panelLeft);
        d.Field("panelRight", &OffersGroup::panelRight);
        d.Field("buttonLeft", &OffersGroup::buttonLeft);
        d.Field("buttonRight", &OffersGroup::buttonRight);
        d.Field("fadeDuration", &OffersGroup::fadeDuration);
    }

    bool NeedShowAlarm() const override;
    void SortIcons();
    void Collapse(bool force);
    void Expand(bool force);
    bool IsExpanded() const { return isExpanded; }
    std::string_view TypeName() const override { return "OffersGroup"; }

protected:
    void Start() override;
    void OnUpdate() override;
    void OnTimer() override {}
    void OnDestroy() override;

private:
    void WatchClickOut();

    bool isExpanded = false;
    glm::vec2 btnDefaultSize{0.f};
    std::vector<foundation::Tween> _tweens;
    /// A tap outside the content (or not over the interface) folds it.
    foundation::ScopedDisposable clickOut;
};

/// Keeps the HUD's offer panels in step with the player's offers, once a second.
class OffersController : public engine::Component {
public:
    static constexpr std::int64_t TIMER_MS = 1000;

    void Init();
    void OnUpdate();
    void OnTimer();
    void UpdateOffersIcons(OffersPanel& panel);
    void UpdateIcon(OffersPanel& panel, IOfferData& data);
    static bool NeedShowIconInPanel(const IOfferData& data, OffersPanelType panelType);
    void AddIconToPanel(IOfferData& data, OffersPanel& panel, bool needAddToPanel, bool needShowWindow);
    void RemoveIcon(OfferIconBase& offerIcon);
    void RemoveOfferIconByData(const IOfferData* offer);
    void Clear();
    void ShowAll(bool needVisibleUnlock);
    void HideAll(bool needVisibleLock);
    void ShowByTypes(const std::vector<OffersPanelType>& types);
    OffersPanel* GetPanelByType(OffersPanelType panelType) const;
    void OnIconClick(IOfferData* data, bool byUser);
    void TriggerEventOnAdd(IOfferData* data) { _added.OnNext(data); }
    void TriggerEventOnRemove(IOfferData* data) { _removed.OnNext(data); }
    foundation::Observable<IOfferData*> OfferAddEvent() const { return _added.AsObservable(); }
    foundation::Observable<IOfferData*> OfferRemoveEvent() const { return _removed.AsObservable(); }
    /// The controller of the HUD's content, or null.
    static OffersController* Current();
    /// Opens the offer's window through the HUD's controller, when there is one.
    static void SetClickOnOffer(IOfferData* offerData, bool byUser);
    /// The icon the offer's main panel holds for it, or null.
    static OfferIconBase* GetOfferIcon(const IOfferData* offer);
    /// Whether the phone store knows every product the offers' bank items sell; items
    /// without a product id are skipped. Without a store nothing is known.
    static bool IsProductInfoLoaded(const std::vector<const UserOffer*>& offers);
    /// Where the icons' data comes from; by default the player's offers.
    std::function<std::vector<IOfferData*>()> Source;
    std::vector<OffersPanel*> Panels() const;
    /// Drops every icon whose data left the source, without reading that data.
    void Prune();
    std::string_view TypeName() const override { return "OffersController"; }

protected:
    void OnDestroy() override;

private:
    std::vector<IOfferData*> Offers() const;
    /// Icons whose data left the source are dropped without touching the data.
    void DropOrphans(OffersPanel& panel, const std::vector<IOfferData*>& live);

    struct PanelList {
        std::vector<OffersPanel*> panels;
        void Clear() { panels.clear(); }
    };
    /// What Panels() gives, in a list kept for the next walk (one per nesting depth); it
    /// lasts as long as this object.
    class LivePanels {
    public:
        explicit LivePanels(const OffersController& owner);
        auto begin() const { return _lease->panels.begin(); }
        auto end() const { return _lease->panels.end(); }
        const std::vector<OffersPanel*>& List() const { return _lease->panels; }

    private:
        engine::detail::NestedLists<PanelList>::Lease _lease;
    };

    std::vector<engine::Handle<OffersPanel>> _panels;
    mutable engine::detail::NestedLists<PanelList> _panelLists;
    foundation::ScopedDisposable _timerListener;
    foundation::ScopedDisposable _offersUpdated;
    std::vector<engine::Handle<OfferIconBase>> tmpList;
    foundation::Subject<IOfferData*> _added;
    foundation::Subject<IOfferData*> _removed;
};

void RegisterOfferHudComponents();

} // namespace game

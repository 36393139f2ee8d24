/*
 * Runs groups of offer icons on the HUD. A shared base shows or hides a group by its icon count
 * and refreshes its alarm mark on a game timer. One kind of group opens a screen that pages
 * through offers: for the current icon it empties the window stack, triggers the icon's click and
 * moves the window that opens into itself. The other kind animates its panel between a single
 * square and the full row, and folds up on a click outside. Deferred callbacks hold handles
 * instead of pointers, so they do nothing once their target is gone.
 */
#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/time/GameTime.h"
#include "game/core/util/ObservableUtils.h"
#include "game/hud/offers/Offers.h"
#include "game/ui/Util.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

// A missing icon or one without data counts as index 0, level with offers whose own index is 0.
std::int32_t SortOf(const OfferIconBase* icon) { return icon && icon->Data() ? icon->Data()->SortIndex() : 0; }

} // namespace

// --- base ----------------------------------------------------------------------------------

std::vector<OfferIconBase*> IconsGroupBase::Icons() const {
    std::vector<OfferIconBase*> out;
    engine::ui::RectTransform* content = panelContent.Get();
    if (!content) return out;
    engine::GameObject& parent = content->GetGameObject();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject* child = parent.GetChild(i);
        // The child's own active flag is tested, not its state in the hierarchy, so icons are
        // still listed while the group itself is switched off. With three children, one inactive
        // and one being destroyed, a single icon is left.
        if (!child || !child->ActiveSelf() || child->IsDestroying()) continue;
        if (auto* icon = child->GetComponent<OfferIconBase>()) out.push_back(icon);
    }
    return out;
}

void IconsGroupBase::Start() {
    UpdateVisual();
    engine::Handle<IconsGroupBase> self(this);
    _timer = GameTime::Subscribe([self] {
        if (IconsGroupBase* group = self.Get()) group->TimerTick();
    });
}

void IconsGroupBase::UpdateVisual() {
    // The group is switched on before the alarm and OnUpdate run, and an empty group skips both.
    const bool any = IconsCount() > 0;
    GetGameObject().SetActive(any);
    if (!any) return;
    // Repeated on each refresh of a filled group, because siblings added since the last one come
    // after it.
    if (static_cast<Position>(position) == Position::AlwaysBottom) GetGameObject().SetAsLastSibling();
    CheckAlarm();
    OnUpdate();
}

void IconsGroupBase::TimerTick() {
    // Hiding the group does not end the timer subscription, so ticks still arrive and are dropped
    // here.
    if (!GetGameObject().ActiveSelf()) return;
    CheckAlarm();
    OnTimer();
}

void IconsGroupBase::CheckAlarm() {
    if (engine::GameObject* alarm = alarmPanel.Get()) alarm->SetActive(NeedShowAlarm());
}

void IconsGroupBase::AddContent(engine::GameObject& content) {
    if (engine::ui::RectTransform* parent = panelContent.Get()) content.SetParent(&parent->GetGameObject(), false);
    // The refresh lets the first icon added to an empty, hidden group bring that group back into
    // view.
    UpdateVisual();
}

// --- action group ----------------------------------------------------------------------------

void ActionsGroup::Start() {
    IconsGroupBase::Start();
    if (BasicButton* b = button.Get()) {
        engine::Handle<ActionsGroup> self(this);
        b->SetOnClick([self] {
            // No icon is passed, so the screen opens at its initial index instead of searching for
            // a page.
            if (ActionsGroup* group = self.Get()) group->OnClick(nullptr);
        });
    }
}

bool ActionsGroup::NeedShowAlarm() const {
    const auto icons = Icons();
    return std::any_of(icons.begin(), icons.end(), [](OfferIconBase* icon) { return icon->NeedShowAlarm(); });
}

void ActionsGroup::OnTimer() {
    const OfferIconBase* soonest = nullptr;
    double least = std::numeric_limits<double>::infinity();
    for (OfferIconBase* icon : Icons()) {
        // An icon without data sorts first and leaves the text empty.
        const double left = icon->Data() ? icon->Data()->TimeLeft() : -std::numeric_limits<double>::infinity();
        // Finds the least time left: with 300, 40 and 90 the text comes from the second icon.
        // Testing for no choice yet admits the first icon even when its time is infinite, which
        // the comparison alone would refuse. With no icons the text is cleared.
        if (!soonest || left < least) {
            soonest = icon;
            least = left;
        }
    }
    if (engine::ui::Text* text = timer.Get())
        text->SetText(soonest && soonest->Data() ? soonest->Data()->TimeLeftString() : std::string());
}

std::vector<OfferIconBase*> ActionsGroup::GetOfferIcons() const {
    std::vector<OfferIconBase*> out;
    OffersController* controller = OffersController::Current();
    OffersPanel* panel = controller ? controller->GetPanelByType(OffersPanelType::Right) : nullptr;
    if (!panel) return out;
    // The pages come from the right offers panel, filtered by the group flag, while the alarm and
    // the timer above read the icons in this group's own content.
    for (OfferIconBase* icon : panel->Icons())
        if (icon->Data() && icon->Data()->IsGroup()) out.push_back(icon);
    return out;
}

std::vector<OfferIconBase*> ActionsGroup::GetSortedOfferIcons() const {
    std::vector<OfferIconBase*> icons = GetOfferIcons();
    // Stable, so equal indexes keep their panel order: 5, 2, 5 becomes 2, then the first 5, then
    // the second.
    std::stable_sort(icons.begin(), icons.end(), [](auto* a, auto* b) { return SortOf(a) < SortOf(b); });
    return icons;
}

ActionsGroupScreen* ActionsGroup::OnClick(OfferIconBase* icon) {
    ActionsGroupScreen* templ = screenTemplate.Get();
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    engine::GameObject* holder = stack ? stack->Holder() : nullptr;
    if (!templ || !holder) return nullptr;
    engine::GameObject& copy = GetEngine().Instantiate(templ->GetGameObject(), holder);
    copy.SetActive(true);
    auto* screen = copy.GetComponent<ActionsGroupScreen>();
    // With an empty list Init ends in DestroySelf, so a screen returned from here is not certain
    // to stay open.
    if (screen) screen->Init(GetSortedOfferIcons(), icon);
    return screen;
}

// --- group screen ----------------------------------------------------------------------------

void ActionsGroupScreen::Start() {
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    engine::Handle<ActionsGroupScreen> self(this);
    if (stack)
        _closed = stack->WindowClosedAllEvent().Subscribe([self](AbstractWindow* const& window) {
            if (ActionsGroupScreen* screen = self.Get()) screen->WindowClosedEvent(window);
        });
    if (BasicButton* closer = UIBlockCloser.Get())
        closer->SetOnClick([self] {
            if (ActionsGroupScreen* screen = self.Get()) screen->CloseClick();
        });
}

void ActionsGroupScreen::Init(const std::vector<OfferIconBase*>& iconsGroup, OfferIconBase* selectedIcon) {
    engine::Handle<ActionsGroupScreen> self(this);
    if (BasicButton* l = left.Get())
        l->SetOnClick([self] {
            if (ActionsGroupScreen* screen = self.Get()) screen->Prev();
        });
    if (BasicButton* r = right.Get())
        r->SetOnClick([self] {
            if (ActionsGroupScreen* screen = self.Get()) screen->Next();
        });
    // The order matters: SwipeToIcon searches the list built here, and ShowWindow reads the index
    // that SwipeToIcon sets.
    CreateIndicators(iconsGroup);
    if (selectedIcon) SwipeToIcon(selectedIcon);
    ShowWindow();
}

void ActionsGroupScreen::CreateIndicators(const std::vector<OfferIconBase*>& iconsGroup) {
    toggles.clear();
    engine::GameObject* templ = indicatorTemplate.Get();
    engine::GameObject* panel = indicatorPanel.Get();
    for (OfferIconBase* icon : iconsGroup) {
        engine::Handle<engine::GameObject> indicator;
        if (templ && panel) indicator = &GetEngine().Instantiate(*templ, panel);
        // An entry is added even without an indicator, so a position in this list is the page
        // number for both icon and mark.
        toggles.emplace_back(engine::Handle<OfferIconBase>(icon), indicator);
    }
    // Destroyed after the loop has made its copies, so the marks can be built once per screen.
    if (templ && !templ->IsDestroying()) GetEngine().Destroy(*templ);
}

void ActionsGroupScreen::SwipeToIcon(const OfferIconBase* icon) {
    // An icon that is not in the list leaves the current index as it was.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (toggles[i].first.Get() == icon) currentIndex = static_cast<int>(i);
}

OfferIconBase* ActionsGroupScreen::CurrentIcon() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(toggles.size())) return nullptr;
    // Yields null too when the icon was destroyed after the screen opened; ShowWindow then closes
    // the screen.
    return toggles[static_cast<std::size_t>(currentIndex)].first.Get();
}

void ActionsGroupScreen::DestroySelf() {
    isWindowLoad = false;
    // Several paths can end here for the same screen, so an object already being destroyed is left
    // alone.
    if (!GetGameObject().IsDestroying()) GetEngine().Destroy(GetGameObject());
}

void ActionsGroupScreen::ShowWindow() {
    OfferIconBase* icon = CurrentIcon();
    WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr;
    // Nothing to show: the screen would block the HUD with no window to close it.
    if (!icon || !icon->Data() || !stack) {
        DestroySelf();
        return;
    }
    // Raised before the stack is emptied, so that WindowClosedEvent does not take the windows
    // closed for a page change as the player leaving.
    isWindowLoad = true;
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (engine::GameObject* mark = toggles[i].second.Get()) {
            // Set without notifying, so marking the current page does not set off the toggle's
            // change handlers.
            if (auto* toggle = mark->GetComponent<engine::ui::Toggle>())
                toggle->SetIsOnWithoutNotify(static_cast<int>(i) == currentIndex);
        }
    engine::Handle<ActionsGroupScreen> self(this);
    engine::Handle<OfferIconBase> shown(icon);
    // The rest waits until the old windows are closed. By then the screen, the icon or the
    // controllers may be gone, so each is looked up again instead of being captured as a pointer.
    stack->CloseAllScreensPromise({}, true).Then([self, shown](const bool&) {
        ActionsGroupScreen* screen = self.Get();
        if (!screen) return;
        OfferIconBase* target = shown.Get();
        WindowsController* windows = Game::Instance() ? WindowsController::Current() : nullptr;
        OffersController* controller = OffersController::Current();
        if (target && target->Data() && controller) controller->OnIconClick(target->Data(), false);
        // Read straight after the click, so the offer's window must be the current screen by now.
        // If the click opened nothing, the screen destroys itself instead of staying empty over
        // the HUD.
        AbstractWindow* window = windows ? windows->CurrentScreen() : nullptr;
        engine::GameObject* holder = screen->HOLDER.Get();
        if (!window || !holder) {
            screen->DestroySelf();
            return;
        }
        window->GetGameObject().SetParent(holder, false);
        if (auto* rect = window->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
            // Equal anchors at 0.5 with a zero offset centre the window in the holder, whatever
            // placement it had before.
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetAnchoredPosition({0.f, 0.f});
        }
        engine::GameObject* own = screen->UIBlockCloser.Get() ? &screen->UIBlockCloser.Get()->GetGameObject() : nullptr;
        // The screen's closer takes over from the window's: if the window has one, it is switched
        // off and the screen's is switched on. A window without a closer gets none, so the
        // screen's is switched off as well.
        if (engine::GameObject* closer = window->GetGameObject().FindChild("UIBlockCloser")) {
            closer->SetActive(false);
            if (own) own->SetActive(true);
        } else if (own) {
            own->SetActive(false);
        }
        // Lowered last, once the window is in place; from here on a closing window ends the whole
        // screen.
        screen->isWindowLoad = false;
    });
}

void ActionsGroupScreen::Next() {
    if (toggles.empty()) return DestroySelf();
    // Wraps around: with four pages, index 3 goes to 0, and Prev goes from 0 back to 3.
    currentIndex = currentIndex + 1 >= static_cast<int>(toggles.size()) ? 0 : currentIndex + 1;
    ShowWindow();
}

void ActionsGroupScreen::Prev() {
    if (toggles.empty()) return DestroySelf();
    currentIndex = currentIndex - 1 < 0 ? static_cast<int>(toggles.size()) - 1 : currentIndex - 1;
    ShowWindow();
}

void ActionsGroupScreen::CloseClick() {
    // Closes just the top window; the screen itself goes when the closing event reaches
    // WindowClosedEvent.
    if (WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr)
        if (AbstractWindow* top = stack->CurrentScreen()) top->Close();
}

void ActionsGroupScreen::WindowClosedEvent(AbstractWindow* window) {
    if (!window || isWindowLoad) return;
    if (WindowsController* stack = Game::Instance() ? WindowsController::Current() : nullptr)
        stack->CloseAllScreensPromise({}, true);
    DestroySelf();
}

// --- offers group ----------------------------------------------------------------------------

bool OffersGroup::NeedShowAlarm() const {
    const auto icons = Icons();
    // The first icon stays visible in the collapsed square, so the group's alarm speaks for the
    // icons behind it. Flags of no, yes raise it; yes, yes does not, as the first icon already
    // shows its own. The empty test must come first, since front and begin() + 1 need an element.
    if (icons.empty() || icons.front()->NeedShowAlarm()) return false;
    return std::any_of(icons.begin() + 1, icons.end(), [](OfferIconBase* icon) { return icon->NeedShowAlarm(); });
}

void OffersGroup::Start() {
    // Taken before Collapse below shrinks the left panel to zero; read later, Expand would have no
    // size to restore.
    if (engine::ui::RectTransform* l = panelLeft.Get()) btnDefaultSize = l->SizeDelta();
    engine::Handle<OffersGroup> self(this);
    if (BasicButton* l = buttonLeft.Get())
        l->SetOnClick([self] {
            if (OffersGroup* g = self.Get()) g->Collapse(false);
        });
    if (BasicButton* r = buttonRight.Get())
        r->SetOnClick([self] {
            if (OffersGroup* g = self.Get()) g->Expand(false);
        });
    // Collapsing at once comes before the base Start, whose first refresh calls OnUpdate and reads
    // isExpanded.
    Collapse(true);
    IconsGroupBase::Start();
}

void OffersGroup::OnUpdate() {
    // Expanding again fits the width to the present number of icons.
    if (isExpanded) Expand(false);
    SortIcons();
}

void OffersGroup::SortIcons() {
    std::vector<OfferIconBase*> icons = Icons();
    std::stable_sort(icons.begin(), icons.end(), [](auto* a, auto* b) { return SortOf(a) < SortOf(b); });
    // Sending icons to the end in sorted order leaves them sorted: indexes 3, 1, 2 end as 1, 2, 3,
    // after any children that are not listed icons.
    for (OfferIconBase* icon : icons) icon->GetGameObject().SetAsLastSibling();
}

namespace {

foundation::Tween SizeTween(engine::ui::RectTransform& rect, glm::vec2 end, float duration) {
    engine::Handle<engine::ui::RectTransform> h(&rect);
    // The start is the size at this moment, so a tween begun halfway through an earlier one
    // carries on without a jump. From width 100 to 300, a progress of 0.25 gives 150.
    const glm::vec2 start = rect.SizeDelta();
    foundation::Tween t = foundation::TweenEngine::Default().Float(0.f, 1.f, duration, [h, start, end](float u) {
        if (engine::ui::RectTransform* r = h.Get()) r->SetSizeDelta(start + (end - start) * u);
    });
    t.SetLink(rect.GetGameObject().Lifetime());
    return t;
}

foundation::Tween ScaleTween(engine::Transform& transform, float end, float duration) {
    engine::Handle<engine::Transform> h(&transform);
    const glm::vec3 start = transform.LocalScale();
    foundation::Tween t = foundation::TweenEngine::Default().Float(0.f, 1.f, duration, [h, start, end](float u) {
        if (engine::Transform* tr = h.Get()) tr->SetLocalScale(start + (glm::vec3(end) - start) * u);
    });
    t.SetLink(transform.GetGameObject().Lifetime());
    return t;
}

// The camera the rectangle's canvas is seen through; none for an overlay canvas.
const engine::ui::ICanvasCamera* EventCamera(const engine::ui::RectTransform& rect) {
    engine::ui::Canvas* canvas = rect.GetGameObject().GetComponentInParent<engine::ui::Canvas>();
    if (!canvas) return nullptr;
    engine::ui::Canvas& root = canvas->RootCanvas();
    // In overlay mode rectangles are already in screen space, so the hit test gets no camera.
    return root.GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay ? nullptr : root.WorldCamera();
}

} // namespace

void OffersGroup::OnDestroy() {
    clickOut = foundation::ScopedDisposable{};
    for (foundation::Tween& t : _tweens) t.Kill(false);
    _tweens.clear();
    IconsGroupBase::OnDestroy();
}

void OffersGroup::WatchClickOut() {
    engine::ui::RectTransform* content = panelContent.Get();
    if (!content) return;
    ObservableUtils::Context context;
    context.Input = &GetEngine().GetInput();
    context.Pump = &foundation::FramePump::Default();
    Util::FeedPointerQuery(context);
    engine::Handle<engine::ui::RectTransform> area(content);
    PointerRect rect{content->Lifetime(), [area](glm::vec2 p) {
                         // The rectangle is looked up at each query, so the test follows the panel
                         // while it grows; a rectangle that is gone contains no point.
                         engine::ui::RectTransform* r = area.Get();
                         return r && engine::ui::RectTransformUtility::RectangleContainsScreenPoint(*r, p, EventCamera(*r));
                     }};
    engine::Handle<OffersGroup> self(this);
    // Assigning replaces the earlier watch, so expanding repeatedly leaves a single one.
    clickOut = ObservableUtils(context).DoWhenMouseClickOutsideOfRectOrNotOverUI(std::move(rect), [self](float) {
        if (OffersGroup* group = self.Get()) group->Collapse(false);
    });
}

void OffersGroup::Collapse(bool force) {
    clickOut = foundation::ScopedDisposable{};
    isExpanded = false;
    const float duration = force ? 0.f : fadeDuration;
    // Running tweens are stopped first, or the old and new ones would write the same sizes in
    // turn.
    for (foundation::Tween& t : _tweens) t.Kill(false);
    _tweens.clear();
    if (engine::ui::RectTransform* l = panelLeft.Get()) _tweens.push_back(SizeTween(*l, {0.f, 0.f}, duration));
    if (engine::ui::RectTransform* r = panelRight.Get()) _tweens.push_back(ScaleTween(r->GetTransform(), 1.f, duration));
    // The panel shrinks to a square of its own height: 600 by 120 becomes 120 by 120, room for one
    // icon.
    if (engine::ui::RectTransform* c = panelContent.Get())
        _tweens.push_back(SizeTween(*c, {c->SizeDelta().y, c->SizeDelta().y}, duration));
}

void OffersGroup::Expand(bool force) {
    isExpanded = true;
    const float duration = force ? 0.f : fadeDuration;
    for (foundation::Tween& t : _tweens) t.Kill(false);
    _tweens.clear();
    if (engine::ui::RectTransform* l = panelLeft.Get()) _tweens.push_back(SizeTween(*l, btnDefaultSize, duration));
    // The reverse of Collapse: the right panel scales away while the left one regains its stored
    // size.
    if (engine::ui::RectTransform* r = panelRight.Get()) _tweens.push_back(ScaleTween(r->GetTransform(), 0.f, duration));
    if (engine::ui::RectTransform* c = panelContent.Get()) {
        float width = 0.f;
        if (auto* layout = c->GetGameObject().GetComponent<engine::ui::LayoutGroup>()) {
            // The layout is measured now, as icons added just before may not have been through a
            // layout pass. In the fallback below, height 120 with four icons gives 480, and no
            // icons still give one square.
            layout->CalculateLayoutInputHorizontal();
            width = engine::ui::LayoutUtility::GetPreferredSize(*c, engine::ui::Axis::Horizontal);
        } else {
            // Without a layout the icons are squares side by side.
            width = c->SizeDelta().y * static_cast<float>(std::max(1, IconsCount()));
        }
        _tweens.push_back(SizeTween(*c, {width, c->SizeDelta().y}, duration));
    }
    // Started with each expansion and ended by Collapse, so clicks outside are watched while the
    // group is open.
    WatchClickOut();
}

} // namespace game

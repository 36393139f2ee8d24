/*
 * Keeps the HUD's counters in step with the player's reactive amounts. A counter's Awake remembers
 * its place among its siblings, subscribes SetAmount to whatever Property() returns, then lets the
 * subclass add more through OnAwake; OnDestroy ends the subscriptions and both tweens. The level
 * counter treats a pushed value only as a signal and rereads experience and level itself. The
 * fold-out list is rebuilt on a change of the level record and keeps a second set of
 * subscriptions, one per entry that has an amount to follow.
 */
#include "game/hud/shell/ResourcePanels.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/core/util/Utils.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/items/Item.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/player/UserSettings.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonInnerScaleAnim.h"
#include "game/ui/ItemCountView.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

UserItems* PlayerItems() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Items() : nullptr;
}

// Null until both the game and its settings exist; Game::Static() is not asked before that.
const Items* StaticItems() { return Game::Instance() && Game::Settings() ? &Game::Static().Items() : nullptr; }

std::string Kilo(double value) { return TextFormatting::ToKiloFormat(static_cast<float>(value)); }

} // namespace

// --- ResourcePanel ----------------------------------------------------------------------------

void ResourcePanel::Awake() {
    // Taken once, for AddBackToHud. A panel without a parent leaves the handle empty, and
    // AddBackToHud then does not move it.
    if (engine::GameObject* parent = GetGameObject().Parent()) {
        _parent = parent;
        _transformIndex = GetGameObject().SiblingIndex();
    }
    // Property() is virtual, so the subclass picks the amount here. When it returns null the panel
    // stays unsubscribed for good, as nothing tries again later.
    if (Amount* property = Property()) {
        _subscriptions.Add(property->Subscribe([this](const double& value) { SetAmount(value, true); }));
    }
    OnAwake();
}

void ResourcePanel::OnDestroy() {
    _subscriptions.Dispose();
    if (iconBlinkTween.IsActive()) iconBlinkTween.Kill();
    if (appearSeq.IsActive()) appearSeq.Kill();
}

glm::vec3 ResourcePanel::GetPositionGlobal() const {
    if (engine::ui::Image* image = icon.Get()) return image->GetTransform().Position();
    return GetTransform().Position();
}

void ResourcePanel::SetAmount(double count, bool anim) {
    if (engine::ui::Text* text = amount.Get()) text->SetText(Kilo(count));
    engine::ui::Image* image = icon.Get();
    // Blinks only on growth over a known earlier amount: 100 to 150 blinks, 150 to 120 does not,
    // and the first amount ever set does not, since lastX is still empty. Growth during a running
    // blink updates the text without restarting the sequence.
    if (anim && lastX && count > *lastX && !iconBlinkTween.IsActive() && image) {
        engine::Transform& t = image->GetTransform();
        iconBlinkTween = foundation::TweenEngine::Default().CreateSequence();
        // The three steps take a quarter, a half and a quarter of iconScaleTime. With the defaults
        // that is 0.125 s up to 1.2, 0.25 s down to 0.8 and 0.125 s back to 1, so the icon ends at
        // its normal scale.
        iconBlinkTween.Append(engine::DOScale(t, iconScaleMax, iconScaleTime * 0.25f));
        iconBlinkTween.Append(engine::DOScale(t, iconScaleMin, iconScaleTime * 0.5f));
        iconBlinkTween.Append(engine::DOScale(t, 1.f, iconScaleTime * 0.25f));
        iconBlinkTween.SetLink(GetGameObject().Lifetime());
    }
    // Stored even when no blink started, so the next comparison is against the latest amount.
    lastX = count;
}

void ResourcePanel::SetupButtonClicks(std::function<void()> onClick) {
    if (BasicButton* button = btnAdd.Get()) button->SetOnClick(std::move(onClick));
}

void ResourcePanel::SetButtonsNotClickable() {
    BasicButton* button = btnAdd.Get();
    if (!button) return;
    button->SetOnClick({});
    // The cast makes the call look up SetEnabled in Component instead of BasicButton.
    // SetupButtonClicks does not undo this method: it sets a handler, but neither enables the
    // component nor brings back the destroyed animation.
    static_cast<engine::Component*>(button)->SetEnabled(false);
    if (auto* anim = button->GetGameObject().GetComponent<ButtonInnerScaleAnim>()) GetEngine().Destroy(*anim);
}

// Both starts are positions on one shared timeline, so the two parts may overlap: icon at 0 for
// 0.3 s and button at 0.2 for 0.3 s gives 0.5 s in total. Without an icon nothing is animated, not
// even the button.
void ResourcePanel::AppearTween(float iconStart, float iconDuration, float btnStart, float btnDuration) {
    // An earlier run is stopped first; otherwise two sequences would drive the same scales.
    if (appearSeq.IsActive()) appearSeq.Kill();
    engine::ui::Image* image = icon.Get();
    if (!image) return;
    BasicButton* button = btnAdd.Get();
    // Zeroed at once rather than by the tween, so that the icon and button stay hidden while they
    // wait for a start later than 0.
    image->GetTransform().SetLocalScale(glm::vec3(0.f));
    if (button) button->GetTransform().SetLocalScale(glm::vec3(0.f));
    appearSeq = foundation::TweenEngine::Default().CreateSequence();
    appearSeq.Insert(iconStart, engine::DOScale(image->GetTransform(), 1.f, iconDuration).SetEase(foundation::Ease::OutCubic));
    if (button)
        appearSeq.Insert(btnStart,
                         engine::DOScale(button->GetTransform(), 1.f, btnDuration).SetEase(foundation::Ease::OutCubic));
    appearSeq.SetLink(GetGameObject().Lifetime());
}

void ResourcePanel::AddToWindow() {
    WindowsController* windows = Game::Instance() ? WindowsController::Current() : nullptr;
    engine::GameObject* holder = windows ? windows->Holder() : nullptr;
    if (!holder) return;
    GetGameObject().SetParent(holder, true);
    // An existing canvas is reused, so a repeated call does not add a second one.
    auto* canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = &GetGameObject().AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(200);
}

void ResourcePanel::AddBackToHud() {
    if (engine::GameObject* parent = _parent.Get()) {
        // The parent comes first, because the saved index counts positions among that parent's
        // children.
        GetGameObject().SetParent(parent, true);
        GetGameObject().SetSiblingIndex(_transformIndex);
    }
    // Removed immediately, so an AddToWindow that follows at once finds no dying canvas and adds a
    // new one.
    if (auto* canvas = GetGameObject().GetComponent<engine::ui::Canvas>()) GetEngine().DestroyImmediate(*canvas);
}

// --- the counters ---------------------------------------------------------------------------

void MoneyPanel::Start() {
    SetupButtonClicks([] {
        UserData* user = Game::Instance() ? UserData::Current() : nullptr;
        // Read at each click and not at Start, so the button begins to work without being wired
        // again: at step 1 a click does nothing, at step 2 it opens the bank.
        if (!user || !user->Settings() || user->Settings()->TutorStep() <= 1) return;
        Game::Windows().OpenBank();
    });
}

ResourcePanel::Amount* Money1Panel::MoneyProperty() {
    UserItems* items = PlayerItems();
    return items ? items->ReactiveMoney1() : nullptr;
}

ResourcePanel::Amount* Money2Panel::MoneyProperty() {
    UserItems* items = PlayerItems();
    return items ? items->ReactiveMoney2() : nullptr;
}

// Unlike the other two currencies, this one is found through its item in the static table, so it
// also needs the static data to be loaded.
ResourcePanel::Amount* Money3Panel::MoneyProperty() {
    UserItems* items = PlayerItems();
    const Items* table = StaticItems();
    return items && table ? items->GetReactiveProperty(table->Money3()) : nullptr;
}

ResourcePanel::Amount* LevelPanel::Property() {
    UserItems* items = PlayerItems();
    return items ? items->ReactiveExp() : nullptr;
}

void LevelPanel::OnAwake() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    if (!user) return;
    // A new level changes the limits and the number even when the experience stays the same, so
    // the level record is followed beside the amount. The value passed on is ignored by this
    // class's SetAmount.
    _subscriptions.Add(user->LevelRecord.Subscribe([this](const PlayerLevel* const&) {
        Amount* property = Property();
        SetAmount(property ? property->Value() : 0.0, true);
    }));
}

// Both arguments are ignored and the state is read afresh, so either subscription may call this.
// The base version is not called: lastX stays empty and the icon does not blink.
void LevelPanel::SetAmount(double, bool) {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    if (!user) return;
    const PlayerLevel* level = user->LevelRecord.Value();
    UserItems* items = user->Items();
    const Items* table = StaticItems();
    // A missing table or a negative count is shown as 0.
    const double experience = std::max(items && table ? items->GetCount(table->Exp(), false) : 0.0, 0.0);
    const PlayerLevel* previous = level ? level->PrevLevel() : nullptr;
    const float maximum = level ? level->ExpToNext : 0.f;
    if (engine::ui::Slider* bar = _progressBar.Get()) {
        // ExpToNext is used as a running total, not as a share of one level. With 100 on the
        // previous level, 250 on this one and 175 experience, the bar runs from 100 to 250 and
        // stands halfway, while the text gives 175 against 250. The limits are set before the
        // value so that it is placed in the new range.
        bar->SetMinValue(previous ? previous->ExpToNext : 0.f);
        bar->SetMaxValue(maximum);
        bar->SetValue(static_cast<float>(experience));
    }
    if (engine::ui::Text* text = amount.Get()) text->SetText(Kilo(experience) + "/" + Kilo(maximum));
    if (engine::ui::Text* text = _levelText.Get()) text->SetText(level ? std::to_string(level->Id) : std::string());
}

glm::vec3 LevelPanel::GetPositionGlobal() const { return GetTransform().Position(); }

// --- OtherResourcesPanel ------------------------------------------------------------------------

glm::vec3 OtherResourcesPanel::GetPositionGlobal() const { return GetTransform().Position(); }

void OtherResourcesPanel::Awake() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    if (user) {
        _subscriptions.Add(user->LevelRecord.Subscribe([this](const PlayerLevel* const&) {
            // The entries' subscriptions go before their views, so no count is sent to a view that
            // is being destroyed. Redraw only appends, so the list must be empty before it runs.
            _itemSubscriptions.Clear();
            for (auto& view : _items)
                if (ItemCountView* v = view.Get()) GetEngine().Destroy(v->GetGameObject());
            _items.clear();
            Redraw();
        }));
    }
    SetVisible(false);
}

void OtherResourcesPanel::Start() { WireFold(); }

void OtherResourcesPanel::WireFold() {
    // Once the button woke: its click event is known only then.
    if (BasicButton* button = _btn.Get()) {
        button->SetOnClick([this] {
            // The container's own active flag is the fold state; no second flag has to be kept in
            // step with it.
            engine::GameObject* container = _itemsContainer.Get();
            SetVisible(!(container && container->ActiveSelf()));
        });
    }
}

void OtherResourcesPanel::Redraw() {
    UserData* user = UserData::Current();
    const ::game::Items* table = StaticItems();
    ItemCountView* templateView = _template.Get();
    engine::GameObject* container = _itemsContainer.Get();
    const int level = user ? user->LevelNumber() : 0;
    std::vector<const Item*> shown;
    if (table)
        for (const auto& [id, item] : table->All())
            if (item.NeedLocatedInOtherResourcePanelLevel > 0 && item.NeedLocatedInOtherResourcePanelLevel <= level)
                shown.push_back(&item);
    BasicButton* button = _btn.Get();
    if (shown.empty()) {
        if (button) button->GetGameObject().SetActive(false);
        return;
    }
    // A button that was hidden before it woke could not be wired in Start, so its click is set
    // again once it is shown.
    if (button && !button->GetGameObject().ActiveSelf()) {
        button->GetGameObject().SetActive(true);
        WireFold();
    }
    if (!templateView || !container) return;
    // Switched on only while it is being copied, so that the copies start active; it is hidden
    // again after the loop.
    templateView->GetGameObject().SetActive(true);
    UserItems* items = user ? user->Items() : nullptr;
    for (const Item* item : shown) {
        engine::GameObject& copy = GetEngine().Instantiate(templateView->GetGameObject(), container);
        auto* view = copy.GetComponent<ItemCountView>();
        if (!view) continue;
        view->SetItem(item, {});
        _items.emplace_back(view);
        if (UserItems::Amount* count = items ? items->GetReactiveProperty(item) : nullptr) {
            // The callback holds a handle, not the bare view, so a count that arrives after the
            // view is gone is dropped.
            engine::Handle<ItemCountView> handle(view);
            _itemSubscriptions.Add(count->Subscribe([handle, items, item](const double&) {
                if (ItemCountView* v = handle.Get()) v->SetCount(static_cast<float>(items->GetCount(item, false)));
            }));
        }
    }
    templateView->GetGameObject().SetActive(false);
}

std::vector<ItemCountView*> OtherResourcesPanel::Items() const {
    std::vector<ItemCountView*> out;
    // A destroyed entry can still resolve through its handle for a while, hence the extra
    // IsDestroying check.
    for (const auto& h : _items)
        if (ItemCountView* v = h.Get(); v && !v->GetGameObject().IsDestroying()) out.push_back(v);
    return out;
}

void OtherResourcesPanel::SetVisible(bool val) {
    if (engine::GameObject* container = _itemsContainer.Get()) container->SetActive(val);
    if (engine::GameObject* up = _btnIconUp.Get()) up->SetActive(val);
    if (engine::GameObject* closed = _btnIcon.Get()) closed->SetActive(!val);
    // The rebuild waits a frame and covers the container's parent, whose layout depends on whether
    // the container is shown. Only a handle is captured, so the callback does nothing if the
    // container has gone by then.
    engine::Handle<engine::GameObject> container(_itemsContainer.Get());
    Utils::NextFrame(1, [container] {
        engine::GameObject* c = container.Get();
        engine::GameObject* parent = c ? c->Parent() : nullptr;
        auto* rect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (rect) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    });
}

// --- small holders -----------------------------------------------------------------------------

void AlarmWithText::SetText(const std::string& text) {
    // The mark and the text replace each other: this hides the mark, and SetAlarm shows it and
    // empties the text.
    if (engine::GameObject* image = _alarmImage.Get()) image->SetActive(false);
    if (engine::ui::Text* t = _alarmText.Get()) t->SetText(text);
}

void AlarmWithText::SetAlarm() {
    if (engine::GameObject* image = _alarmImage.Get()) image->SetActive(true);
    if (engine::ui::Text* t = _alarmText.Get()) t->SetText({});
}

} // namespace game

/*
 * Builds the HUD's object tree on demand, decides its visibility from a list of string keys, and
 * passes calls from the rest of the game on to the content now built. Root() makes the layers;
 * InitHud() instantiates the content into the holder layer and follows the window stack, and
 * Free() takes the content down so that InitHud() can run again. Hide() and Show() edit the key
 * list, and UpdateVisible() turns its change between empty and non-empty into a fade. Scene
 * objects are held by handles that are read again at each use, so calls made without content do
 * nothing or give null or a fallback.
 */
#include "game/hud/shell/HudController.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/ads/views/AdOfferIconView.h"
#include "game/ads/IAdvertisingController.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/hud/Bars.h"
#include "game/hud/IntoxicationBarView.h"
#include "game/hud/WorldViews.h"
#include "game/hud/offers/Offers.h"
#include "game/hud/shell/HudContent.h"
#include "game/hud/shell/ResourcePanels.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/DropController.h"
#include "game/ui/Loader.h"
#include "game/ui/WindowsController.h"

namespace game {

namespace {

// Anchors at 0 and 1 with no extra size tie the child to its parent's edges, so each layer keeps
// covering the whole holder when that is resized.
engine::GameObject& StretchedChild(engine::GameObject& parent, const char* name) {
    engine::GameObject& child = parent.CreateChild(name);
    auto& rect = child.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(glm::vec2(0.f), glm::vec2(1.f));
    rect.SetSizeDelta(glm::vec2(0.f));
    return child;
}

} // namespace

HudController::HudController(game::Locker* locker, std::string contentTemplate)
    : _locker(locker), _contentTemplate(std::move(contentTemplate)) {}

HudController::~HudController() {
    if (_hudTween.IsActive()) _hudTween.Kill();
}

// Returns the living root or builds a new one, so the layers come back after the old tree was
// destroyed. While the holder is not in the scene nothing is stored, and the next call searches
// again.
engine::GameObject* HudController::Root() {
    if (engine::GameObject* root = _root.Get(); root && !root->IsDestroying()) return root;
    engine::Engine* engine = engine::Engine::Current();
    engine::GameObject* holder = engine ? engine->Find(HOLDER_PATH) : nullptr;
    if (!holder) return nullptr;
    // The content lies below the top layers, which carry flights, texts and hints.
    engine::GameObject& root = StretchedChild(*holder, "HUDController");
    _root = &root;
    _hudHolder = &StretchedChild(root, "Holder");
    engine::GameObject& indicator = StretchedChild(root, "AttackIndicator");
    auto& image = indicator.AddComponent<engine::ui::Image>();
    // Red with zero alpha: the indicator covers the screen but stays invisible until its alpha is
    // raised.
    image.SetColor(foundation::Color{1.f, 0.f, 0.f, 0.f});
    // A full-screen image that took raycasts would catch the touches meant for the content beneath
    // it.
    image.SetRaycastTarget(false);
    _attackIndicator = &image;
    _topLayerNotSafe = &StretchedChild(root, "HudTopLayerNotSafe");
    _topLayer = &StretchedChild(root, "HudTopLayer");
    _hintsLayer = &StretchedChild(root, "HudHintsLayer");
    // Hide() may have been called before the tree existed, so the new root takes over the state
    // already recorded.
    root.SetActive(_isShowed);
    return &root;
}

// The handle comes in by reference because Root() may fill it during this call; a copy taken
// earlier would still be empty or point into a destroyed tree.
engine::GameObject* HudController::Layer(engine::Handle<engine::GameObject>& layer, const char* /*name*/) {
    if (!Root()) return nullptr;
    return layer.Get();
}

engine::Transform* HudController::HudTopLayer() {
    engine::GameObject* layer = Layer(_topLayer, "HudTopLayer");
    return layer ? &layer->GetTransform() : nullptr;
}

engine::Transform* HudController::HudTopLayerNotSafe() {
    engine::GameObject* layer = Layer(_topLayerNotSafe, "HudTopLayerNotSafe");
    return layer ? &layer->GetTransform() : nullptr;
}

engine::Transform* HudController::HudHintsLayer() {
    engine::GameObject* layer = Layer(_hintsLayer, "HudHintsLayer");
    return layer ? &layer->GetTransform() : nullptr;
}

engine::ui::Image* HudController::AttackIndicator() {
    Root();
    return _attackIndicator.Get();
}

HUDContent* HudController::ContentView() const { return _content.Get(); }

// The cast holds because _loader is only ever assigned from a game::Loader, further down here. A
// new overlay goes under the locker's parent if there is a locker, otherwise under the HUD holder;
// with neither the result is null and the next call tries again.
ILoadingOverlay* HudController::Loader() {
    if (auto* loader = static_cast<game::Loader*>(_loader.Get()); loader && !loader->GetGameObject().IsDestroying())
        return loader;
    engine::GameObject* holder = nullptr;
    if (game::Locker* locker = _locker.Get()) holder = locker->GetGameObject().Parent();
    if (!holder) {
        engine::Engine* engine = engine::Engine::Current();
        holder = engine ? engine->Find(HOLDER_PATH) : nullptr;
    }
    if (!holder) return nullptr;
    game::Loader& loader = MakeLoaderOverlay(*holder);
    _loader = engine::Handle<engine::Component>(&loader);
    return &loader;
}

// Runs once until Free() clears the flag. The flag is set before loading, so after a failed load a
// second call does nothing either, and Free() must come first.
void HudController::InitHud() {
    if (_initOnce) return;
    _initOnce = true;
    // Root() has to run before _hudHolder is read, since it is what fills that handle.
    engine::GameObject* root = Root();
    engine::GameObject* holder = _hudHolder.Get();
    if (root && holder) {
        engine::Engine& engine = root->GetEngine();
        std::string error;
        if (const engine::Template* content = engine.LoadTemplate(_contentTemplate, &error)) {
            // Built in the state the hide keys give, before its first frame.
            if (engine::GameObject* made = engine.Instantiate(*content, holder))
                _content = made->GetComponent<HUDContent>();
        } else {
            GameLogger::error("[HUD] no content: " + error);
        }
    }
    if (HUDContent* made = _content.Get())
        if (OffersController* offers = made->offersController.Get()) offers->Init();
    // Made even when the content failed to load, so reward drops do not depend on the content.
    _dropController = std::make_unique<game::DropController>(*this);
    SetOffersPanelsVisibility(true);
    ApplyVisibilityAtOnce();
    HUDContent* content = _content.Get();
    if (!content) return;
    // The stack's current window now, then every change of the top window.
    WindowsController* windows = Game::Instance() ? WindowsController::Current() : nullptr;
    OnTopWindow(windows ? windows->CurrentScreen() : nullptr);
    if (windows) {
        // The lambda captures a bare this, so the subscription must not outlive the controller.
        // Keeping it in a scoped member ends it on destruction, and Free() ends it earlier.
        _windowSubscription = windows->CurrentScreenChanged().Subscribe([this](AbstractWindow* const& top) { OnTopWindow(top); });
    }
    // Sent last, when the visibility and the window state are already settled for the listeners.
    _built.OnNext(foundation::Unit{});
}

// Touches only the "def" key: if another caller still holds a key of its own, closing the last
// window leaves the HUD hidden.
void HudController::OnTopWindow(AbstractWindow* top) {
    if (!top || !top->HideHudAll()) {
        Show(HIDE_DEF_KEY);
        SetOffersPanelsVisibility(true);
    } else {
        Hide(HIDE_DEF_KEY);
    }
    if (engine::Camera* camera = Game::Instance() ? Game::GuiOnMapCamera() : nullptr) {
        // Stricter than the test for the HUD: a window whose HideHudAll() is false leaves the HUD
        // shown but still switches this camera off.
        const bool on = top == nullptr;
        if (camera->GetGameObject().ActiveSelf() != on) camera->GetGameObject().SetActive(on);
    }
}

// Takes down what InitHud() made, but keeps the root, the layers and the hide keys, so a HUD
// hidden now is still hidden after the next InitHud().
void HudController::Free() {
    if (_dropController) _dropController->Free();
    _windowSubscription = foundation::ScopedDisposable{};
    if (_hudTween.IsActive()) _hudTween.Kill();
    if (HUDContent* content = _content.Get(); content && !content->GetGameObject().IsDestroying())
        content->GetEngine().Destroy(content->GetGameObject());
    for (engine::GameObject* layer : {_topLayerNotSafe.Get(), _topLayer.Get()}) {
        if (!layer) continue;
        // The children are collected first, so that destroying them cannot shift the indices being
        // walked.
        std::vector<engine::GameObject*> children;
        for (std::size_t i = 0; i < layer->ChildCount(); ++i) children.push_back(layer->GetChild(i));
        for (engine::GameObject* child : children)
            if (child && !child->IsDestroying()) child->GetEngine().Destroy(*child);
    }
    _initOnce = false;
    // Emptied at once, so the accessors stop returning content that may still be on its way to
    // destruction.
    _content = engine::Handle<HUDContent>();
}

// Each key is stored once, so holds are not counted: Hide("a") twice followed by a single
// Show("a") releases it.
void HudController::Hide(const std::string& key) {
    if (std::find(_hideKeys.begin(), _hideKeys.end(), key) == _hideKeys.end()) _hideKeys.push_back(key);
    UpdateVisible();
}

void HudController::Show(const std::string& key) {
    std::erase(_hideKeys, key);
    UpdateVisible();
}

void HudController::SetOffersPanelsVisibility(bool visible) {
    HUDContent* content = _content.Get();
    OffersController* offers = content ? content->offersController.Get() : nullptr;
    if (!offers) return;
    if (visible) offers->ShowAll(false);
    else offers->HideAll(false);
}

// Acts only when the list turns empty or stops being empty: going from no key to one starts a
// fade, from one to two does nothing. _isShowed changes before the listeners are told, so
// IsShown() already agrees with the value they receive, though the fade has yet to start.
void HudController::UpdateVisible() {
    const bool needShow = _hideKeys.empty();
    if (needShow == _isShowed) return;
    _isShowed = needShow;
    if (_hudTween.IsActive()) _hudTween.Kill();
    _shownChanged.OnNext(needShow);
    HUDContent* content = _content.Get();
    if (!content || !content->CanvasGroup.Get()) {
        // Nothing to fade: the next content starts in the state the keys give.
        ApplyVisibilityAtOnce();
        return;
    }
    engine::GameObject* root = Root();
    // The root must be active before a fade-in can be seen. On hiding it stays active until the
    // fade completes, or the HUD would vanish at once.
    if (needShow && root) root->SetActive(true);
    TweenHudAlpha(needShow ? 1.f : 0.f);
    if (!needShow) {
        // The root can be destroyed during the half second of the fade, so the callback keeps a
        // handle and checks it.
        engine::Handle<engine::GameObject> handle(root);
        _hudTween.OnComplete([handle] {
            if (engine::GameObject* r = handle.Get(); r && !r->IsDestroying()) r->SetActive(false);
        });
    }
}

// Starts from the current alpha, so a reversal does not jump: a hide interrupted at 0.4 fades from
// 0.4 to 1, still over the full HUD_HIDE_TIME. Interaction switches at the start, so a HUD that is
// fading out no longer takes input.
void HudController::TweenHudAlpha(float endVal) {
    HUDContent* content = _content.Get();
    engine::ui::CanvasGroup* group = content ? content->CanvasGroup.Get() : nullptr;
    if (!group) return;
    group->SetInteractable(endVal >= 1.f);
    engine::Handle<engine::ui::CanvasGroup> handle(group);
    _hudTween = foundation::TweenEngine::Default().Float(group->Alpha(), endVal, HUD_HIDE_TIME, [handle](float a) {
        if (engine::ui::CanvasGroup* g = handle.Get()) g->SetAlpha(a);
    });
}

// Sets the end state of a fade directly, for content just built or when there is nothing to fade.
// It may create the root through Root().
void HudController::ApplyVisibilityAtOnce() {
    if (engine::GameObject* root = Root(); root && root->ActiveSelf() != _isShowed) root->SetActive(_isShowed);
    HUDContent* content = _content.Get();
    if (engine::ui::CanvasGroup* group = content ? content->CanvasGroup.Get() : nullptr) {
        group->SetAlpha(_isShowed ? 1.f : 0.f);
        group->SetInteractable(_isShowed);
    }
}

// --- what the rest of the game reaches -------------------------------------------------------------

void HudController::DropItemsFromScreenCenter(const std::vector<ItemCount>& items, bool needUp, bool moneyPiles) {
    // Ignored until the first InitHud() has made the drop controller; Free() keeps that object.
    if (_dropController) _dropController->DropItems(items, glm::vec3(0.f), needUp, moneyPiles);
}

engine::Transform* HudController::Content() {
    HUDContent* content = _content.Get();
    return content ? &content->GetTransform() : nullptr;
}

namespace {
// Converts a panel handle to the interface the reward flights use; an empty handle gives null.
template <class T>
IItemDropAnimated* Target(const engine::Handle<T>& panel) {
    return panel.Get();
}
} // namespace

IItemDropAnimated* HudController::Money1Panel() { return _content.Get() ? Target(_content.Get()->Money1Panel) : nullptr; }
IItemDropAnimated* HudController::Money2Panel() { return _content.Get() ? Target(_content.Get()->Money2Panel) : nullptr; }
IItemDropAnimated* HudController::Money3Panel() { return _content.Get() ? Target(_content.Get()->Money3Panel) : nullptr; }
IItemDropAnimated* HudController::OtherResourcesPanel() {
    return _content.Get() ? Target(_content.Get()->OtherResourcesPanel) : nullptr;
}
IItemDropAnimated* HudController::LevelPanel() { return _content.Get() ? Target(_content.Get()->LevelPanel) : nullptr; }

void HudController::ShowTutorMove(const std::string& text) {
    HUDContent* content = _content.Get();
    engine::ui::Text* label = content ? content->TutorMove.Get() : nullptr;
    if (!label) return;
    label->SetText(text);
    label->GetGameObject().SetActive(true);
}

void HudController::HideTutorMove() {
    HUDContent* content = _content.Get();
    if (engine::ui::Text* label = content ? content->TutorMove.Get() : nullptr) label->GetGameObject().SetActive(false);
}

void HudController::UpdateEventsPanel() {
    HUDContent* content = _content.Get();
    if (EventsPanelView* panel = content ? content->EventsPanelView.Get() : nullptr) panel->UpdateViews();
}

// The result depends on the moment: the content's icon view if there is one, otherwise a
// stand-alone icon made once and owned here. Callers should ask again after InitHud() or Free()
// rather than keep the pointer.
game::AdOfferIcon* HudController::OfferIcon() {
    if (HUDContent* content = _content.Get())
        if (auto* icon = content->GetGameObject().GetComponentInChildren<AdOfferIconView>(true)) return icon;
    if (!_offerIcon) _offerIcon = std::make_unique<game::AdOfferIcon>();
    return _offerIcon.get();
}

// Chosen anew at each call like the offer icon, so the controller changes when content appears or
// goes. The fallback stick is kept for reuse.
IPlayerController* HudController::PlayerController() {
    HUDContent* content = _content.Get();
    if (GuiPlayerController* joystick = content ? content->PlayerController.Get() : nullptr) return joystick;
    if (!_stick) _stick = MakeInputStickController();
    return _stick.get();
}

void HudController::BindCargoBar(CharacterDeliveryComponent* cargo) {
    HUDContent* content = _content.Get();
    if (CargoBarView* bar = content ? content->CargoBarView.Get() : nullptr) bar->Init(cargo);
}

void HudController::ShowCargoFullText() {
    HUDContent* content = _content.Get();
    if (CargoBarView* bar = content ? content->CargoBarView.Get() : nullptr) bar->ShowFullText();
}

void HudController::BindHealthBar(PlayerView* player) {
    HUDContent* content = _content.Get();
    HPBarView* bar = content ? content->HPBarView.Get() : nullptr;
    if (!bar) return;
    // Handed over before Init(), so the bar already has its indicator when it is bound to the
    // player.
    bar->SetAttackIndicator(AttackIndicator());
    bar->Init(player);
}

IIntoxicationBarView* HudController::IntoxicationBar() {
    HUDContent* content = _content.Get();
    return content ? content->IntoxicationBarView.Get() : nullptr;
}

// Without a bar the base class does the clearing, so a death is handled even when no content is
// built.
void HudController::HandlePlayerDeath() {
    if (IIntoxicationBarView* bar = IntoxicationBar()) bar->HandlePlayerDeath();
    else IHudController::HandlePlayerDeath();
}

void HudController::ShowXPIcon(float value, const glm::vec3& position) { XPIconView::Show(position, value); }

} // namespace game

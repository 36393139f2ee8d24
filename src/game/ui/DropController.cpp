/*
 * Flies reward views over the HUD's top layer to the counter of their item and tells the item
 * store what is in the air. The drop methods turn both end points into the layer's local space,
 * get an object to fly and pass it to Launch, which reports the start, builds the tween with
 * TweenItem and registers a Flight under a fresh key. The end of a flight comes back through the
 * sequence's kill callback to FinishFloatingItem, which unregisters it, reports the finish, tells
 * the target panel and destroys the object. DropFakeItems and DropClip share the tween but touch
 * neither the store nor the registered flights.
 */
#include "game/ui/DropController.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/camera/Camera.h"
#include "engine/ui/CameraCanvasAdapter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/BasePrefabs.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/ui/UtilsVisual.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "game/hud/IHudController.h"
#include "game/net/records/ServerAd.h"
#include "game/player/UserData.h"
#include "game/player/UserItems.h"
#include "game/ui/IItemDropAnimated.h"
#include "game/ui/IconPlacer.h"
#include "game/ui/ItemCountView.h"

namespace game {

namespace {

// Compared with a squared length, so it stands for a distance of 1e-5.
constexpr float ZERO_POINT_SQUARED = 1e-10f;

glm::vec3 Flat(glm::vec3 p) { return {p.x, p.y, 0.f}; }

engine::Camera* MainCamera() { return Game::Instance() ? Game::MainCamera() : engine::Camera::Main(); }

const ::game::Items* ItemsTable() {
    const StaticData* data = ItemsContext::Static();
    return data ? &data->Items() : nullptr;
}

} // namespace

DropController::DropController(IHudController& hud, UserItemsSource items, std::uint64_t seed)
    : _hud(hud), _items(std::move(items)), _random(seed) {}

DropController::~DropController() {
    // Whatever still flies dies with the controller, quietly: the player model is rebuilt.
    _alive.reset();
    // The token is gone before the kills, so each kill callback finds it expired and stays out of
    // FinishFloatingItem, which would erase from the map this loop walks.
    for (auto& [key, flight] : _floating) flight.sequence.Kill();
}

// A source given to the constructor decides alone: when it returns null there is no fallback to
// the current user.
UserItems* DropController::Items() const {
    if (_items) return _items();
    UserData* user = UserData::Current();
    return user ? user->Items() : nullptr;
}

engine::Transform* DropController::TopLayer() const { return _hud.HudTopLayer(); }

glm::vec3 DropController::ContentPosition() const {
    engine::Transform* content = _hud.Content();
    return content ? content->Position() : glm::vec3(0.f);
}

// Without a layer the point passes through unconverted; DropItem and DropFromWorld return before
// launching in that case.
glm::vec3 DropController::ToTopLayer(const glm::vec3& world) const {
    engine::Transform* layer = TopLayer();
    return layer ? layer->InverseTransformPoint(world) : world;
}

glm::vec3 DropController::Bezier2(const glm::vec3& s, const glm::vec3& c, const glm::vec3& e, float t) {
    const float u = 1.f - t;
    return u * u * s + 2.f * t * u * c + t * t * e;
}

// Items are matched by address against the static table, so a copy of a money item counts as
// another resource. A null item or a missing table also ends at the other-resources panel.
IItemDropAnimated* DropController::GetTargetObj(const Item* item) const {
    const ::game::Items* items = ItemsTable();
    if (item && items) {
        if (item == items->Money1()) return _hud.Money1Panel();
        if (item == items->Money2()) return _hud.Money2Panel();
        if (item == items->Money3()) return _hud.Money3Panel();
        if (item == items->Exp()) return _hud.LevelPanel();
    }
    return _hud.OtherResourcesPanel();
}

glm::vec3 DropController::GetTargetPosition(const Item* item) const {
    IItemDropAnimated* target = GetTargetObj(item);
    return target ? target->GetPositionGlobal() : glm::vec3(0.f);
}

void DropController::LogDrop(const ItemCount& itemCount) const {
    const Item* item = itemCount.Item();
    GameLogger::debug(fmt::format("{0} Dropped {1}; count = {2}", TAG, item ? item->ModelId : std::string("null"),
                                  itemCount.Count));
}

void DropController::DropItems(const std::vector<ServerDrop>& drops, glm::vec3 from, bool needUp) {
    for (const ServerDrop& drop : drops) DropItems(drop.Items, from, needUp);
}

void DropController::DropItems(const std::vector<ItemCount>& itemCounts, glm::vec3 from, bool needUp, bool) {
    for (const ItemCount& itemCount : itemCounts) DropItem(itemCount, from, needUp, false);
}

void DropController::DropItem(const ItemCount& itemCount, glm::vec3 from, bool needUp, bool bonus, bool moneyPiles) {
    DropItem(itemCount, from, GetTargetPosition(itemCount.Item()), needUp, bonus, moneyPiles);
}

void DropController::DropItem(const ItemCount& itemCount, glm::vec3 from, glm::vec3 to, bool needUp, bool bonus,
                              bool) {
    // A start within 1e-5 of the world origin counts as "no place given" and is replaced by the
    // HUD content's position, so a flight can't be asked to begin exactly at the origin.
    if (glm::dot(from, from) < ZERO_POINT_SQUARED) from = ContentPosition();
    const glm::vec3 start = ToTopLayer(from);
    const glm::vec3 end = ToTopLayer(to);
    LogDrop(itemCount);
    // From here on, a missing camera, layer, engine or view costs only the animation: Launch isn't
    // reached, so the store never hears of a start that would need a matching finish.
    if (!MainCamera()) return;
    engine::Transform* layer = TopLayer();
    engine::Engine* engine = engine::Engine::Current();
    if (!layer || !engine) return;
    const BasePrefabs* prefabs = Game::FindBasePrefabs();
    const std::string path = prefabs ? prefabs->DropItemView : std::string(DEFAULT_DROP_VIEW);
    const engine::Template* tmpl = engine->LoadTemplate(path);
    // Created as a child of the layer, because TweenItem writes local positions and both end
    // points are in the layer's space.
    engine::GameObject* object = tmpl ? engine->Instantiate(*tmpl, &layer->GetGameObject()) : nullptr;
    auto* view = object ? object->GetComponent<ItemCountViewWithName>() : nullptr;
    if (!view) {
        if (object) engine->Destroy(*object);
        GameLogger::warning(fmt::format("{0} no drop view at {1}", TAG, path));
        return;
    }
    view->SetItemCount(itemCount);
    if (bonus) {
        if (engine::ui::Text* name = view->ItemName.Get()) name->SetText(Game::Localize("bonus"));
    } else {
        view->DisableItemName();
    }
    Launch(itemCount, *object, start, end, needUp);
}

void DropController::DropFromWorld(const ItemCount& itemCount, glm::vec3 start, bool needUp, bool) {
    const glm::vec3 end = ToTopLayer(GetTargetPosition(itemCount.Item()));
    // A map position shows where the camera sees it; that screen point on the top layer's
    // plane is where the flight starts.
    glm::vec3 from = start;
    engine::Camera* camera = MainCamera();
    engine::Transform* layer = TopLayer();
    if (camera && layer) {
        const glm::vec3 screen = camera->WorldToScreenPoint(start);
        // Stays as the start when the layer is not a RectTransform: the screen pixel taken as a
        // world point at the layer's depth.
        glm::vec3 ui(screen.x, screen.y, layer->Position().z);
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(layer)) {
            engine::ui::Canvas* canvas = rect->GetGameObject().GetComponentInParent<engine::ui::Canvas>();
            const bool overlay =
                !canvas || canvas->RootCanvas().GetRenderMode() == engine::ui::RenderMode::ScreenSpaceOverlay;
            engine::ui::CameraCanvasAdapter adapter(camera);
            // An overlay canvas gets no camera, as its world is the screen itself. Otherwise the
            // root canvas's own camera is used, and the main camera through the adapter when it
            // has none. The adapter lives on the stack and serves just this call.
            const engine::ui::ICanvasCamera* canvasCamera =
                overlay ? nullptr : (canvas->RootCanvas().WorldCamera() ? canvas->RootCanvas().WorldCamera() : &adapter);
            engine::ui::RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, {screen.x, screen.y},
                                                                               canvasCamera, ui);
        }
        // The projected point is still in world space, while the end was already converted above;
        // both must be local to the layer.
        from = ToTopLayer(ui);
    }
    LogDrop(itemCount);
    if (!camera || !layer) return;
    engine::Engine* engine = engine::Engine::Current();
    const BasePrefabs* prefabs = Game::FindBasePrefabs();
    const std::string path = prefabs ? prefabs->DropItemView : std::string(DEFAULT_DROP_VIEW);
    const engine::Template* tmpl = engine ? engine->LoadTemplate(path) : nullptr;
    engine::GameObject* object = tmpl ? engine->Instantiate(*tmpl, &layer->GetGameObject()) : nullptr;
    auto* view = object ? object->GetComponent<ItemCountViewWithName>() : nullptr;
    if (!view) {
        if (object) engine->Destroy(*object);
        return;
    }
    view->SetItemCount(itemCount);
    view->DisableItemName();
    Launch(itemCount, *object, from, end, needUp);
}

// Flies the caller's own object instead of a new view. It must already be a child of the top
// layer, since its local position is overwritten, and the flight takes it over: FinishFloatingItem
// destroys it at the end.
void DropController::DropItemsWithTransform(const ItemCount& itemCount, engine::Transform& object, glm::vec3 from,
                                            bool needUp) {
    const glm::vec3 end = ToTopLayer(GetTargetPosition(itemCount.Item()));
    const glm::vec3 start = ToTopLayer(from);
    LogDrop(itemCount);
    Launch(itemCount, object.GetGameObject(), start, end, needUp);
}

void DropController::Launch(const ItemCount& itemCount, engine::GameObject& object, glm::vec3 from, glm::vec3 to,
                            bool needUp) {
    // Pairs with OnDropFinish in FinishFloatingItem. Flights ended by DisableFloating skip that
    // second call.
    if (UserItems* items = Items()) items->OnDropStart(itemCount);
    const std::uint64_t key = _nextKey++;
    Options options;
    options.needUp = needUp;
    std::weak_ptr<int> alive = _alive;
    foundation::Sequence sequence = TweenItem(object, from, to, options, {});
    // Arrival, or a flight killed on the way (its object or the HUD content gone): either
    // way the held-back amount comes back. `Free` unregisters first, so it gives nothing.
    sequence.OnKill([this, alive, key] {
        // The weak token guards the captured `this`: a sequence killed after the controller is
        // destroyed must not reach its members.
        if (!alive.expired()) FinishFloatingItem(key, true);
    });
    _floating[key] = Flight{itemCount, sequence, engine::Handle<engine::GameObject>(&object)};
}

// Builds one sequence of up to two curves: with needUp, a pop from the start to a random point
// `up`, then the flight from there to the end. Positions are local to the object's parent, and z
// is flattened to 0.
foundation::Sequence DropController::TweenItem(engine::GameObject& object, glm::vec3 start, glm::vec3 end,
                                               const Options& options, std::function<void()> onComplete) {
    start = Flat(start);
    end = Flat(end);
    engine::Transform& t = object.GetTransform();
    // Set at once, because the first tween may wait for its random delay and the object would
    // otherwise show at its old place until then.
    t.SetLocalPosition(start);
    glm::vec3 up = start;
    engine::Handle<engine::GameObject> handle(&object);
    engine::Transform* contentTransform = _hud.Content();
    engine::Handle<engine::GameObject> content(contentTransform ? &contentTransform->GetGameObject() : nullptr);
    const bool hasContent = contentTransform != nullptr;
    // The steps hold handles, not pointers, so one that runs after the object is destroyed does
    // nothing. hasContent tells a HUD that had no content at the start, where the object still
    // moves, from one whose content has since gone, where it stops.
    auto place = [handle, content, hasContent](const glm::vec3& p) {
        engine::GameObject* o = handle.Get();
        if (o && (!hasContent || content.IsValid())) o->GetTransform().SetLocalPosition(p);
    };

    foundation::Sequence sequence = foundation::TweenEngine::Default().CreateSequence();
    // Dies with the flying object; the steps below also stop it once the HUD content is gone.
    sequence.SetLink(object.Lifetime());
    // Shifts the point where the main flight begins. With needUp the pop draws its own point from
    // the start, replacing this one.
    if (options.spread > 0.f)
        up = start + glm::vec3(Uniform(-options.spread, options.spread), Uniform(-options.spread, options.spread), 0.f);
    if (options.needUp) {
        // For a start at (0, 0), `up` lies within 200 to either side and up to 200 below. If it is
        // (100, -100), the middle is (50, -50) and the control point falls in x -50..150, y
        // 50..250, so the object is drawn upwards before it settles lower.
        up = glm::vec3(start.x + Uniform(-200.f, 200.f), start.y + Uniform(-200.f, 0.f), 0.f);
        const glm::vec3 c1((start.x + up.x) / 2.f + Uniform(-100.f, 100.f), (start.y + up.y) / 2.f + Uniform(100.f, 300.f),
                           0.f);
        // A given duration wins; otherwise it is 0.3..0.5 with random time, or a fixed 0.4.
        const float duration = options.upDuration ? *options.upDuration
                               : options.randomTime
                                   ? Uniform(DROP_ITEM_UP_TIME - DROP_ITEM_UP_RND_AMPLITUDE,
                                             DROP_ITEM_UP_TIME + DROP_ITEM_UP_RND_AMPLITUDE)
                                   : DROP_ITEM_UP_TIME;
        const glm::vec3 s = start;
        const glm::vec3 p = up;
        foundation::Tween pop = foundation::TweenEngine::Default().Float(
            0.f, 1.f, duration, [place, s, c1, p](float u) { place(Bezier2(s, c1, p, u)); });
        // Drops launched in the same call leave at slightly different moments.
        pop.SetDelay(Uniform(0.f, 0.2f));
        sequence.Append(pop);
    }
    float screenHeight = 1080.f;
    if (engine::Engine* engine = engine::Engine::Current()) screenHeight = static_cast<float>(engine->GetScreen().Height());
    // Without a given control point, the curve bends over the middle of the way by a tenth to a
    // fifth of the screen height: 108..216 for a height of 1080.
    const glm::vec3 c2 = options.control ? *options.control
                                         : glm::vec3((up.x + end.x) / 2.f,
                                                     (up.y + end.y) / 2.f + screenHeight / Uniform(5.f, 10.f), 0.f);
    float duration = options.randomTime ? Uniform(DROP_ITEM_TIME - DROP_ITEM_RND_AMPLITUDE,
                                                  DROP_ITEM_TIME + DROP_ITEM_RND_AMPLITUDE)
                                        : DROP_ITEM_TIME;
    // A speed of 2 halves the time; 0 leaves it unscaled and avoids the division.
    if (options.speed != 0.f) duration /= options.speed;
    const glm::vec3 p = up;
    foundation::Tween fly =
        foundation::TweenEngine::Default().Float(0.f, 1.f, duration, [place, p, c2, end](float v) {
            place(Bezier2(p, c2, end, v));
        });
    // Starts slowly and speeds up: at half the time v is 0.25, so the object has covered only the
    // first quarter of the curve's parameter.
    fly.SetEase(foundation::Ease::InQuad);
    // After the pop the object rests at `up` for 0.1..0.2 before it flies on.
    if (options.needUp) fly.SetDelay(Uniform(MIN_DROP_LAY_TIME, MAX_DROP_LAY_TIME));
    sequence.Append(fly);
    if (hasContent) {
        // The HUD content gone: the flight ends with it.
        sequence.OnUpdate([content, sequence]() mutable {
            if (!content.IsValid()) sequence.Kill();
        });
    }
    if (onComplete) sequence.OnComplete(std::move(onComplete));
    return sequence;
}

void DropController::FinishFloatingItem(std::uint64_t key, bool doFinishActions) {
    auto it = _floating.find(key);
    if (it == _floating.end()) return;
    // Taken out of the map before the kill, because Kill runs the callback set in Launch, which
    // calls this method again with the same key and doFinishActions true. That inner call finds no
    // entry and returns; otherwise a flight ended by Free would still give its amount back.
    Flight flight = std::move(it->second);
    _floating.erase(it);
    flight.sequence.Kill();
    if (doFinishActions) {
        if (UserItems* items = Items()) items->OnDropFinish(flight.itemCount);
    }
    // Runs whatever doFinishActions says, so the panel hears of a cancelled flight too.
    if (const Item* item = flight.itemCount.Item()) {
        if (IItemDropAnimated* target = GetTargetObj(item)) target->OnItemDropArrival();
    }
    if (engine::GameObject* object = flight.object.Get()) {
        // The kill may come from the object's own destruction, through the link to its lifetime,
        // and then it must not be destroyed again.
        if (!object->IsDestroying()) object->GetEngine().Destroy(*object);
    }
}

void DropController::DisableFloating() {
    // Keys are copied first, since FinishFloatingItem erases entries and would invalidate an
    // iterator over the map. A flight launched by a callback meanwhile is not in the list and goes
    // on.
    std::vector<std::uint64_t> keys;
    for (const auto& [key, flight] : _floating) keys.push_back(key);
    for (std::uint64_t key : keys) FinishFloatingItem(key, false);
}

// Sums the amounts still in the air for one item, matched by address: flights of 10 and 5 give 15,
// and none gives 0.
double DropController::GetDroppedItemsCount(const Item* item) const {
    double sum = 0;
    for (const auto& [key, flight] : _floating)
        if (flight.itemCount.Item() == item) sum += flight.itemCount.Count;
    return sum;
}

foundation::Sequence DropController::DropFakeItems(const engine::ui::Image* source, glm::vec3 from, glm::vec3 to,
                                                   bool needUp) {
    engine::Transform* layer = TopLayer();
    if (!layer) return {};
    engine::ui::Image* copy = IconPlacer::SpawnIcon(source, layer);
    engine::Handle<engine::GameObject> handle(&copy->GetGameObject());
    Options options;
    options.needUp = needUp;
    foundation::Sequence sequence = TweenItem(copy->GetGameObject(), ToTopLayer(from), ToTopLayer(to), options, {});
    // The callbacks of this flight hold handles and not `this`, so it can run on after the
    // controller is gone. The copied icon is destroyed whether the flight arrives or is killed.
    sequence.OnKill([handle] {
        engine::GameObject* o = handle.Get();
        if (o && !o->IsDestroying()) o->GetEngine().Destroy(*o);
    });
    return sequence;
}

foundation::Promise<void> DropController::DropClip(engine::GameObject& clip, glm::vec3 from, glm::vec3 to,
                                                   bool needUp) {
    foundation::Promise<void> done;
    engine::Transform* layer = TopLayer();
    if (!layer) {
        // With no layer the promise resolves at once and the clip is left as it was, neither moved
        // nor destroyed.
        done.Resolve();
        return done;
    }
    // Must come before TweenItem, which writes positions local to the clip's parent.
    clip.GetTransform().SetParent(layer, true);
    engine::Handle<engine::GameObject> handle(&clip);
    Options options;
    options.needUp = needUp;
    foundation::Sequence sequence = TweenItem(clip, ToTopLayer(from), ToTopLayer(to), options, {});
    // Resolved however the flight ends, so no waiter hangs on a clip that died on the way.
    sequence.OnKill([handle, done]() mutable {
        engine::GameObject* o = handle.Get();
        if (o && !o->IsDestroying()) o->GetEngine().Destroy(*o);
        done.TryResolve();
    });
    return done;
}

// Shows at the HUD content's position, or at the world origin when there is no content.
void DropController::DropText(const std::string& text) {
    Utils::ShowFloatingText(ContentPosition(), text, false);
}

} // namespace game

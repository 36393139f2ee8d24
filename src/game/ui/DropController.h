#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "foundation/promise/Promise.h"
#include "foundation/random/Random.h"
#include "foundation/tween/Tween.h"
#include "game/data/items/ItemCount.h"

namespace game {

class IHudController;
class IItemDropAnimated;
class UserItems;
struct Item;
struct ServerDrop;

/// Reward flights on the HUD's top layer: each item count flies from where it was earned
/// into the HUD counter of its kind, its amount held back from the shown amounts until it
/// lands. Main thread only; all timing comes from the tween engine.
class DropController {
public:
    static constexpr const char* TAG = "[DropController]";
    static constexpr float MIN_DROP_LAY_TIME = 0.1f;
    static constexpr float MAX_DROP_LAY_TIME = 0.2f;
    static constexpr float DROP_ITEM_UP_TIME = 0.4f;
    static constexpr float DROP_ITEM_UP_RND_AMPLITUDE = 0.1f;
    static constexpr float DROP_ITEM_TIME = 1.0f;
    static constexpr float DROP_ITEM_RND_AMPLITUDE = 0.1f;
    static constexpr const char* DEFAULT_DROP_VIEW = "UI/DropItemView";

    using UserItemsSource = std::function<UserItems*()>;

    /// `items` gives the player's item store (default: the current player's); `seed` the draws.
    explicit DropController(IHudController& hud, UserItemsSource items = {}, std::uint64_t seed = 0);
    ~DropController();
    DropController(const DropController&) = delete;
    DropController& operator=(const DropController&) = delete;

    void DropItems(const std::vector<ServerDrop>& drops, glm::vec3 fromWorldPoint, bool needUp);
    void DropItems(const std::vector<ItemCount>& itemCounts, glm::vec3 fromWorldPoint, bool needUp,
                   bool moneyPiles = false);
    void DropItem(const ItemCount& itemCount, glm::vec3 fromWorldPoint, bool needUp, bool bonus = false,
                  bool moneyPiles = false);
    void DropItem(const ItemCount& itemCount, glm::vec3 fromWorldPoint, glm::vec3 toWorldPoint, bool needUp,
                  bool bonus = false, bool moneyPiles = false);
    /// From a position of the map: where it shows on the screen, onto the top layer.
    void DropFromWorld(const ItemCount& itemCount, glm::vec3 start, bool needUp, bool bonus);
    void DropItemsWithTransform(const ItemCount& itemCount, engine::Transform& object, glm::vec3 fromWorldPoint,
                                bool needUp);
    /// A copy of the image flies; nothing is held back or given.
    foundation::Sequence DropFakeItems(const engine::ui::Image* source, glm::vec3 fromWorldPoint,
                                       glm::vec3 toWorldPoint, bool needUp);
    /// Moves the clip onto the top layer, flies it and destroys it; resolves when it ends.
    foundation::Promise<void> DropClip(engine::GameObject& clip, glm::vec3 fromWorldPoint, glm::vec3 toWorldPoint,
                                       bool needUp);
    void DropText(const std::string& text);

    double GetDroppedItemsCount(const Item* item) const;
    /// Ends every flight at once without giving the amounts back.
    void Free() { DisableFloating(); }
    void DisableFloating();
    std::size_t FlyingCount() const { return _floating.size(); }

    IItemDropAnimated* GetTargetObj(const Item* item) const;
    glm::vec3 GetTargetPosition(const Item* item) const;

    static glm::vec3 Bezier2(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end, float t);

private:
    struct Flight {
        ItemCount itemCount;
        foundation::Sequence sequence;
        engine::Handle<engine::GameObject> object;
    };
    struct Options {
        bool needUp = false;
        bool randomTime = true;
        float spread = 0.f;
        float speed = 1.f;
        std::optional<glm::vec3> control;
        std::optional<float> upDuration;
    };

    engine::Transform* TopLayer() const;
    glm::vec3 ContentPosition() const;
    glm::vec3 ToTopLayer(const glm::vec3& world) const;
    float Uniform(float a, float b) { return _random.Range(a, b); }
    void LogDrop(const ItemCount& itemCount) const;
    /// The flight of an object already placed on the top layer; `onComplete` first at its end.
    foundation::Sequence TweenItem(engine::GameObject& object, glm::vec3 start, glm::vec3 end, const Options& options,
                                   std::function<void()> onComplete);
    void Launch(const ItemCount& itemCount, engine::GameObject& object, glm::vec3 from, glm::vec3 to, bool needUp);
    void FinishFloatingItem(std::uint64_t key, bool doFinishActions);
    UserItems* Items() const;

    IHudController& _hud;
    UserItemsSource _items;
    foundation::Random _random;
    std::map<std::uint64_t, Flight> _floating;
    std::uint64_t _nextKey = 1;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace game

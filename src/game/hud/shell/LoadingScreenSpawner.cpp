/*
 * Shows illustrated loading screens one at a time under the spawner's object, and fills each with
 * its title and pictures as it wakes. SpawnNext() picks a screen at random and ShowAll() walks
 * through them in order. Both go through DestroyShown() and Spawn(), which share _shown, the index
 * and handle of the current screen.
 */
#include "game/hud/shell/LoadingScreenSpawner.h"

#include <chrono>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/Game.h"
#include "game/core/util/Utils.h"
#include "game/ui/IconPlacer.h"

namespace game {

void LoadingScreenSpawnItem::Awake() {
    if (engine::ui::Text* title = _titleText.Get()) title->SetText(Game::Localize(_titleKey));
    for (const SpawnItemLoadFromResourses& picture : _fromResourses) {
        // An empty Image path means the screen's own object.
        engine::GameObject* object = picture.Image.empty() ? &GetGameObject() : GetGameObject().FindChild(picture.Image);
        auto* image = object ? object->GetComponent<engine::ui::Image>() : nullptr;
        if (!image || picture.Path.empty()) continue;
        // Loading ends later; a failure is swallowed, so that picture simply keeps what it had.
        IconPlacer::LoadFromAssets(image, picture.Path, true, true, false).Catch([](const std::exception_ptr&) {});
    }
}

// Overwrites any earlier seed, so SetSeed() has an effect only after Awake().
void LoadingScreenSpawner::Awake() {
    _random.Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

LoadingScreenSpawnItem* LoadingScreenSpawner::CurrentSpawned() const {
    engine::GameObject* shown = _shown ? _shown->second.Get() : nullptr;
    return shown ? shown->GetComponent<LoadingScreenSpawnItem>() : nullptr;
}

std::optional<std::size_t> LoadingScreenSpawner::CurrentIndex() const {
    if (!_shown) return std::nullopt;
    return _shown->first;
}

void LoadingScreenSpawner::DestroyShown() {
    if (_shown)
        if (engine::GameObject* shown = _shown->second.Get(); shown && !shown->IsDestroying()) GetEngine().Destroy(*shown);
    _shown.reset();
}

// Needs an index below _templates.size() and an empty _shown. If the template cannot be made,
// _shown stays empty.
void LoadingScreenSpawner::Spawn(std::size_t index) {
    const engine::Template* screen = GetEngine().LoadTemplate(_templates[index]);
    engine::GameObject* made = screen ? GetEngine().Instantiate(*screen, &GetGameObject()) : nullptr;
    if (!made) return;
    ++_created;
    _shown.emplace(index, engine::Handle<engine::GameObject>(made));
}

void LoadingScreenSpawner::SpawnNext() {
    if (_templates.empty()) return;
    // Relies on Range() leaving out its upper bound: three templates give 0, 1 or 2.
    const auto index = static_cast<std::size_t>(_random.Range(0, static_cast<int>(_templates.size())));
    if (_shown) {
        engine::GameObject* shown = _shown->second.Get();
        if (_shown->first == index && shown && !shown->IsDestroying()) {
            shown->SetActive(true);
            return;
        }
        DestroyShown();
    }
    Spawn(index);
}

// Builds the whole chain at once, each step waiting for the one before, so three screens take
// about three seconds. If the spawner dies midway, the handle turns the remaining steps into plain
// waits. Without templates the promise is already resolved.
foundation::Promise<void> LoadingScreenSpawner::ShowAll() {
    foundation::Promise<void> chain = foundation::Promise<void>::Resolved();
    engine::Handle<LoadingScreenSpawner> self(this);
    for (std::size_t i = 0; i < _templates.size(); ++i) {
        chain = chain.Then([self, i] {
                         if (LoadingScreenSpawner* spawner = self.Get()) {
                             spawner->DestroyShown();
                             spawner->Spawn(i);
                         }
                     })
                    .Then([] { return Utils::Wait(1.f); });
    }
    return chain;
}

} // namespace game

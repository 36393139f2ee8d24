#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "foundation/promise/Promise.h"
#include "foundation/random/Random.h"

namespace game {

/// One picture of a loading screen: the image (a path below the screen) and the asset path
/// of its sprite.
struct SpawnItemLoadFromResourses {
    std::string Image;
    std::string Path;
    static void Describe(auto& d) {
        d.Field("Image", &SpawnItemLoadFromResourses::Image);
        d.Field("Path", &SpawnItemLoadFromResourses::Path);
    }
};

/// One illustrated loading screen: its localized title and pictures are filled in when it
/// is made.
class LoadingScreenSpawnItem : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _titleText;
    std::string _titleKey;
    std::vector<SpawnItemLoadFromResourses> _fromResourses;

    static void Describe(auto& d) {
        d.Field("_titleText", &LoadingScreenSpawnItem::_titleText);
        d.Field("_titleKey", &LoadingScreenSpawnItem::_titleKey);
        d.Field("_fromResourses", &LoadingScreenSpawnItem::_fromResourses);
    }
    std::string_view TypeName() const override { return "LoadingScreenSpawnItem"; }

protected:
    void Awake() override;
};

/// Shows one of its loading screens, picked at random, as its child; a screen picked again
/// is switched on again rather than made anew.
class LoadingScreenSpawner : public engine::Component {
public:
    /// Template paths of the screens.
    std::vector<std::string> _templates;

    static void Describe(auto& d) { d.Field("_templates", &LoadingScreenSpawner::_templates); }

    void SpawnNext();
    /// Every screen in order, one second each; the last one stays.
    foundation::Promise<void> ShowAll();
    LoadingScreenSpawnItem* CurrentSpawned() const;
    std::optional<std::size_t> CurrentIndex() const;
    /// Screens made since start.
    int CreatedCount() const { return _created; }
    void SetSeed(std::uint64_t seed) { _random.Seed(seed); }

    std::string_view TypeName() const override { return "LoadingScreenSpawner"; }

protected:
    void Awake() override;

private:
    void Spawn(std::size_t index);
    void DestroyShown();

    std::optional<std::pair<std::size_t, engine::Handle<engine::GameObject>>> _shown;
    foundation::Random _random;
    int _created = 0;
};

} // namespace game

#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "foundation/promise/Promise.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

struct Item;
class AssetsManager;
class LocalFileLoader;

/// Pictures into the interface: item icons, pictures of the game's assets by path,
/// downloaded pictures by address, new image objects sized to their picture. Every load
/// tolerates its target going away meanwhile; while it loads the target is transparent,
/// so no stale picture shows. Main thread only.
namespace IconPlacer {

using ImagePromise = foundation::Promise<engine::Handle<engine::ui::Image>>;
using SpritePromise = foundation::Promise<engine::ui::SpritePtr>;

/// Where pictures come from: the central object's asset manager and no downloads unless
/// set. Either may be null.
void SetSources(AssetsManager* assets, LocalFileLoader* downloads);
AssetsManager* Assets();
LocalFileLoader* Downloads();

/// A 128 x 128 image object under `parent` showing the source's picture.
engine::ui::Image* SpawnIcon(const engine::ui::Image* source, engine::Transform* parent);
/// The same with the item's icon, loaded without cache; none when the image went meanwhile.
ImagePromise SpawnIcon(const Item* item, engine::Transform* parent);

SpritePromise LoadItemImage(engine::ui::Image* img, const Item* item, bool needCache);
SpritePromise LoadStraighItemImage(engine::ui::Image* img, const Item* item, bool needCache);
/// The image on the rectangle's object (added when missing), preserve aspect, hidden if
/// missing, no cache.
SpritePromise LoadFromAssets(engine::ui::RectTransform* rect, const std::string& path);
/// Rejects for a missing image; else settles with the picture (none when it is missing).
SpritePromise LoadFromAssets(engine::ui::Image* img, const std::string& path, bool preserveAspect, bool hideIfNull,
                             bool needCache);

/// The same on a sprite renderer's colour and picture (a renderer names its picture;
/// `preserveAspect` has no meaning there).
SpritePromise LoadFromAssets(engine::SpriteRenderer* renderer, const std::string& path, bool preserveAspect,
                             bool hideIfNull, bool needCache);

/// A downloaded picture into the image; an empty address changes nothing. Resolves also
/// when the image went meanwhile.
foundation::Promise<void> LoadTexture(engine::ui::Image* img, const std::string& url, bool useCache,
                                      bool setBackToAlpha);
/// The same on a sprite renderer; with `setBackToAlpha` it is opaque again in any case.
foundation::Promise<void> LoadTexture(engine::SpriteRenderer* renderer, const std::string& url, bool useCache,
                                      bool setBackToAlpha);
/// A new object under `t` showing the downloaded picture at its own size; rejects for an
/// empty address, none when `t` went meanwhile.
foundation::Promise<engine::Handle<engine::ui::RectTransform>> LoadAndInstantiateTexture(engine::ui::RectTransform* t,
                                                                                       const std::string& url,
                                                                                       bool useCache);
/// A new object under `t` showing the picture at its size, preserve aspect; null for a
/// missing `t` or picture.
engine::ui::RectTransform* InstantiateSpriteInsideTransform(engine::Transform* t, const engine::ui::SpritePtr& sprite);
/// The same with the picture at `path`, cached.
void LoadAndInstantiateSpriteInsideTransform(engine::Transform* t, const std::string& path);

/// A copy of `target` under `parent`: its name, local position and scale, a centred
/// rectangle of its size, and an image of its sprite renderer's picture when it has one.
/// `target` gets a rectangle when it has none.
engine::ui::RectTransform* CloneAndAddImage(engine::GameObject& target, engine::Transform* parent);
/// The sprite tree of `target` as interface images under `parent`; none for an inactive
/// target or a branch without any sprite renderer.
engine::ui::RectTransform* TransformSpriteRenderersToImages(engine::GameObject* target, engine::Transform* parent);
/// The same one level deep, the copies centred in the root copy.
engine::ui::RectTransform* TransformSpriteRenderersToImagesFlat(engine::GameObject* target, engine::Transform* parent);
/// Moves the sprite renderers below `parent` directly under it in drawing order.
void FixPositionsInSpriteRendererers(engine::GameObject* parent, bool changeInactive);

} // namespace IconPlacer

} // namespace game

/*
 * Puts pictures from the asset manager or from downloads onto interface images and sprite
 * renderers, and creates new image objects for them. A load keeps a handle to its target, asks for
 * the picture and looks the handle up again once the picture settles, because the target may be
 * destroyed in between. The item loaders and the rectangle overload all end in the image overload
 * of LoadFromAssets. The later functions rebuild a tree of sprite renderers as interface images
 * through CloneAndAddImage, or flatten it in drawing order. The state shared by the loads is the
 * pair of sources and their flag, written by SetSources.
 */
#include "game/ui/IconPlacer.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/rendering/Renderers.h"
#include "engine/scene/GameObject.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/assets/AssetsManager.h"
#include "game/data/assets/LocalFileLoader.h"
#include "game/data/items/Item.h"

namespace game::IconPlacer {

namespace {

// Plain pointers that nothing here deletes: the objects have to outlive their use, or SetSources
// has to replace them first.
AssetsManager* g_assets = nullptr;
LocalFileLoader* g_downloads = nullptr;
// Separates a null source that was set from no sources at all. With only downloads set, Assets()
// returns null and does not fall back to Game.
bool g_sourcesSet = false;

constexpr float ICON_SIZE = 128.f;

void SetAlpha(engine::ui::Graphic& g, float a) {
    foundation::Color c = g.GetColor();
    c.a = a;
    g.SetColor(c);
}

// Without an asset manager the result is an already settled null picture, so callers go through
// their ordinary missing-picture branch and need no separate check.
SpritePromise PictureAt(const std::string& path, bool needCache) {
    AssetsManager* assets = Assets();
    if (!assets) return SpritePromise::Resolved(nullptr);
    return assets->CreateSprite(path, needCache);
}

// Both a missing loader and a failed download come out as a null sprite, so the callers' Then
// callbacks run in these cases too and can finish their work on the target.
foundation::Promise<engine::ui::SpritePtr> Download(const std::string& url, bool useCache) {
    LocalFileLoader* downloads = Downloads();
    if (!downloads) return foundation::Promise<engine::ui::SpritePtr>::Resolved(nullptr);
    // A failed download is a missing picture here: the target keeps what it had.
    return downloads->GetSprite(url, useCache).Catch([url](const std::exception_ptr&) {
        GameLogger::warning("No image " + url);
        return engine::ui::SpritePtr();
    });
}

// Throws when no engine is current. A null parent is passed on as null; otherwise the new object
// goes under the parent's object. The RectTransform is added at once because Rect() depends on it.
engine::GameObject& NewImageObject(const std::string& name, engine::Transform* parent) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) throw std::logic_error("IconPlacer without an engine");
    engine::GameObject& object = engine->CreateObject(name, parent ? &parent->GetGameObject() : nullptr);
    object.AddComponent<engine::ui::RectTransform>();
    return object;
}

// The cast is unchecked, so pass only objects from NewImageObject, whose transform is a
// RectTransform. EnsureRect is the variant for arbitrary objects.
engine::ui::RectTransform& Rect(engine::GameObject& object) {
    return static_cast<engine::ui::RectTransform&>(object.GetTransform());
}

} // namespace

// Passing null for both clears the flag, which brings back the default: assets from Game and no
// downloads.
void SetSources(AssetsManager* assets, LocalFileLoader* downloads) {
    g_assets = assets;
    g_downloads = downloads;
    g_sourcesSet = assets || downloads;
}

AssetsManager* Assets() { return g_sourcesSet ? g_assets : (Game::Instance() ? Game::Assets() : nullptr); }

LocalFileLoader* Downloads() { return g_downloads; }

engine::ui::Image* SpawnIcon(const engine::ui::Image* source, engine::Transform* parent) {
    // A null source is logged but still yields an icon object with no sprite. The item overload
    // builds its empty icon that way.
    if (!source) GameLogger::error("No image");
    engine::GameObject& object = NewImageObject("Icon", parent);
    engine::ui::RectTransform& rect = Rect(object);
    rect.SetLocalScale(glm::vec3(1.f));
    rect.SetLocalPosition(glm::vec3(0.f));
    rect.SetSizeDelta({ICON_SIZE, ICON_SIZE});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(source ? source->GetSprite() : nullptr);
    return &image;
}

ImagePromise SpawnIcon(const Item* item, engine::Transform* parent) {
    if (!item) GameLogger::error("No item");
    // The cast selects the image overload, since a bare nullptr would fit both the image and the
    // item version. The icon starts without a sprite and LoadItemImage fills it.
    engine::ui::Image* image = SpawnIcon(static_cast<const engine::ui::Image*>(nullptr), parent);
    engine::Handle<engine::ui::Image> handle(image);
    return LoadItemImage(image, item, false).Then([handle](const engine::ui::SpritePtr&) {
        engine::ui::Image* img = handle.Get();
        // The icon was destroyed while its picture loaded, so the caller receives an empty handle
        // and has to check it before use.
        if (!img) return engine::Handle<engine::ui::Image>();
        img->SetPreserveAspect(true);
        return handle;
    });
}

// A null item becomes an empty path and takes the same route as any other path, so the image is
// still made transparent first.
SpritePromise LoadItemImage(engine::ui::Image* img, const Item* item, bool needCache) {
    static const std::string none;
    return LoadFromAssets(img, item ? item->IconPath() : none, true, true, needCache);
}

SpritePromise LoadStraighItemImage(engine::ui::Image* img, const Item* item, bool needCache) {
    return LoadFromAssets(img, item ? item->StraightIconPath() : std::string(), true, true, needCache);
}

SpritePromise LoadFromAssets(engine::ui::RectTransform* rect, const std::string& path) {
    if (!rect) return SpritePromise::Rejected(std::runtime_error("LoadFromAssets: no target"));
    auto* image = rect->GetGameObject().GetComponent<engine::ui::Image>();
    // The component is added before the load starts, so the object keeps an Image even if the
    // picture turns out to be missing.
    if (!image) image = &rect->GetGameObject().AddComponent<engine::ui::Image>();
    return LoadFromAssets(image, path, true, true, false);
}

// The alpha goes to 0 at once and to 1 when a sprite arrives, whatever it was before: an image at
// 0.5 ends at 1. Without a sprite, hideIfNull leaves it at 0, while false restores 1 and does not
// touch the sprite the image already had.
SpritePromise LoadFromAssets(engine::ui::Image* img, const std::string& path, bool preserveAspect, bool hideIfNull,
                             bool needCache) {
    if (!img) return SpritePromise::Rejected(std::runtime_error("LoadFromAssets: no image for " + path));
    SetAlpha(*img, 0.f);
    engine::Handle<engine::ui::Image> handle(img);
    auto show = [handle, preserveAspect, hideIfNull](const engine::ui::SpritePtr& sprite, const std::string& path) {
        engine::ui::Image* image = handle.Get();
        // The picture is passed on even when the image is gone, so code chained to the promise
        // still gets its result.
        if (!image) return sprite;
        if (sprite) {
            image->SetPreserveAspect(preserveAspect);
            image->SetSprite(sprite);
            SetAlpha(*image, 1.f);
        } else {
            GameLogger::warning("No image " + path);
            if (!hideIfNull) SetAlpha(*image, 1.f);
        }
        return sprite;
    };
    SpritePromise picture = PictureAt(path, needCache);
    // A settled picture (a cached one) is shown during this call: the path need not be copied.
    if (!picture.IsPending())
        return picture.Then([&show, &path](const engine::ui::SpritePtr& sprite) { return show(sprite, path); });
    // A pending picture settles after this call has returned, when the caller's string may be
    // gone: LoadStraighItemImage may pass a temporary. The callback therefore owns copies of both
    // the path and show, where the branch above can use references.
    return picture.Then([show, path](const engine::ui::SpritePtr& sprite) { return show(sprite, path); });
}

SpritePromise LoadFromAssets(engine::SpriteRenderer* renderer, const std::string& path, bool, bool hideIfNull,
                             bool needCache) {
    if (!renderer) return SpritePromise::Rejected(std::runtime_error("LoadFromAssets: no renderer for " + path));
    auto alpha = [](engine::SpriteRenderer& r, float a) {
        foundation::Color c = r.GetColor();
        c.a = a;
        r.SetColor(c);
    };
    alpha(*renderer, 0.f);
    engine::Handle<engine::SpriteRenderer> handle(renderer);
    return PictureAt(path, needCache).Then([handle, path, hideIfNull, alpha](const engine::ui::SpritePtr& sprite) {
        engine::SpriteRenderer* r = handle.Get();
        if (!r) return sprite;
        if (sprite) {
            // The renderer takes the sprite's name rather than the sprite object, so only the name
            // reaches it.
            r->SetSprite(sprite->name);
            alpha(*r, 1.f);
        } else {
            GameLogger::warning("No image " + path);
            if (!hideIfNull) alpha(*r, 1.f);
        }
        return sprite;
    });
}

foundation::Promise<void> LoadTexture(engine::SpriteRenderer* renderer, const std::string& url, bool useCache,
                                      bool setBackToAlpha) {
    // Nothing to do counts as success: the promise is already resolved and the renderer's colour
    // and sprite stay untouched.
    if (url.empty() || !renderer) return foundation::Promise<void>::Resolved();
    auto alpha = [](engine::SpriteRenderer& r, float a) {
        foundation::Color c = r.GetColor();
        c.a = a;
        r.SetColor(c);
    };
    if (setBackToAlpha) alpha(*renderer, 0.f);
    engine::Handle<engine::SpriteRenderer> handle(renderer);
    return Download(url, useCache).Then([handle, setBackToAlpha, alpha](const engine::ui::SpritePtr& sprite) {
        engine::SpriteRenderer* r = handle.Get();
        if (!r) return;
        // A null sprite becomes an empty name, which clears the renderer's picture.
        // RendererPicture reads an empty name as no picture.
        r->SetSprite(sprite ? sprite->name : std::string());
        if (setBackToAlpha) alpha(*r, 1.f);
    });
}

foundation::Promise<void> LoadTexture(engine::ui::Image* img, const std::string& url, bool useCache,
                                      bool setBackToAlpha) {
    if (url.empty() || !img) return foundation::Promise<void>::Resolved();
    // With setBackToAlpha false the alpha is never changed, so the old picture stays visible
    // during the download.
    if (setBackToAlpha) SetAlpha(*img, 0.f);
    engine::Handle<engine::ui::Image> handle(img);
    // Settles also when the image went meanwhile, so no waiter is left hanging.
    return Download(url, useCache).Then([handle, setBackToAlpha](const engine::ui::SpritePtr& sprite) {
        engine::ui::Image* image = handle.Get();
        if (!image) return;
        image->SetPreserveAspect(true);
        image->SetSprite(sprite);
        // Unlike the renderer version, the image becomes opaque only if it now has a sprite; after
        // a failed download it stays at alpha 0.
        if (setBackToAlpha && image->GetSprite()) SetAlpha(*image, 1.f);
    });
}

foundation::Promise<engine::Handle<engine::ui::RectTransform>> LoadAndInstantiateTexture(engine::ui::RectTransform* t,
                                                                                       const std::string& url,
                                                                                       bool useCache) {
    using Result = engine::Handle<engine::ui::RectTransform>;
    if (url.empty())
        return foundation::Promise<Result>::Rejected(std::runtime_error("LoadAndInstantiateTexture: Empty or null url"));
    engine::Handle<engine::ui::RectTransform> target(t);
    return Download(url, useCache).Then([target, url](const engine::ui::SpritePtr& sprite) {
        engine::ui::RectTransform* parent = target.Get();
        if (!parent) return Result();
        engine::GameObject& object = NewImageObject(url, parent);
        engine::ui::RectTransform& rect = Rect(object);
        rect.SetLocalPosition(glm::vec3(0.f));
        rect.SetLocalScale(glm::vec3(1.f));
        // The size is that of the whole texture, so a 256 by 64 texture gives a size of 256 by 64.
        // Without a sprite or texture both are 0, and the object is still created.
        const int w = sprite && sprite->texture ? sprite->texture->width : 0;
        const int h = sprite && sprite->texture ? sprite->texture->height : 0;
        rect.SetSizeDelta({static_cast<float>(w), static_cast<float>(h)});
        object.AddComponent<engine::ui::Image>().SetSprite(sprite);
        return Result(&rect);
    });
}

engine::ui::RectTransform* InstantiateSpriteInsideTransform(engine::Transform* t, const engine::ui::SpritePtr& sprite) {
    // LoadAndInstantiateSpriteInsideTransform relies on this check: a parent that went away and a
    // picture that was not found both end here without creating an object.
    if (!t || !sprite) return nullptr;
    engine::GameObject& object = NewImageObject(sprite->name, t);
    engine::ui::RectTransform& rect = Rect(object);
    rect.SetLocalPosition(glm::vec3(0.f));
    rect.SetLocalScale(glm::vec3(1.f));
    // Takes the size from the sprite's own rectangle, not from its texture as
    // LoadAndInstantiateTexture does.
    rect.SetSizeDelta({sprite->rect.width, sprite->rect.height});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    return &rect;
}

void LoadAndInstantiateSpriteInsideTransform(engine::Transform* t, const std::string& path) {
    engine::Handle<engine::Transform> target(t);
    PictureAt(path, true).Then([target](const engine::ui::SpritePtr& sprite) {
        InstantiateSpriteInsideTransform(target.Get(), sprite);
    });
}

namespace {

// May change the object passed in: one with another kind of transform receives a RectTransform.
// CloneAndAddImage applies this to its source.
engine::ui::RectTransform& EnsureRect(engine::GameObject& o) {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&o.GetTransform())) return *rect;
    return o.AddComponent<engine::ui::RectTransform>();
}

// The renderer names its picture; the image shows that picture.
engine::ui::SpritePtr RendererPicture(const engine::SpriteRenderer& renderer) {
    if (renderer.Sprite().empty()) return nullptr;
    // Only the name is filled in. Code that needs the texture or rectangle cannot take them from
    // this sprite.
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->name = renderer.Sprite();
    return sprite;
}

// All sides start at 0, so the box always includes the parent's origin. A single child spanning 80
// to 120 in x gives minX 0 and maxX 120, a width of 120 and not 40.
struct Bounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Ancestors from the root down to the object itself.
std::vector<const engine::GameObject*> Chain(const engine::GameObject* o) {
    std::vector<const engine::GameObject*> chain;
    // Inserting at the front puts the root first, so two chains can be compared from index 0
    // downwards. A null object gives an empty chain.
    for (; o; o = o->Parent()) chain.insert(chain.begin(), o);
    return chain;
}

// Drawing order: sorting layer, then order, then the hierarchy (an ancestor first, then
// the sibling index of the first differing ancestors). Negative: a before b.
int CompareDrawing(const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
    if (!a || !b || a == b) return 0;
    if (a->SortingLayerId() != b->SortingLayerId()) return a->SortingLayerId() < b->SortingLayerId() ? -1 : 1;
    if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder() ? -1 : 1;
    const auto ca = Chain(&a->GetGameObject());
    const auto cb = Chain(&b->GetGameObject());
    // Objects under different roots have no common order and count as equal. The sort below
    // compares only renderers under one parent, which share their root.
    if (ca.front() != cb.front()) return 0;
    // For chains R, A, X and R, B the first difference is at index 1, so the sibling indexes of A
    // and B decide and X plays no part.
    for (std::size_t i = 1; i < std::min(ca.size(), cb.size()); ++i) {
        if (ca[i] != cb[i]) return ca[i]->SiblingIndex() < cb[i]->SiblingIndex() ? -1 : 1;
    }
    // No difference was found, so one chain begins with the other. Equal lengths mean two
    // renderers on the same object; otherwise the shorter chain is the ancestor's and is drawn
    // first.
    if (ca.size() == cb.size()) return 0;
    return ca.size() < cb.size() ? -1 : 1;
}

} // namespace

engine::ui::RectTransform* CloneAndAddImage(engine::GameObject& target, engine::Transform* parent) {
    engine::ui::RectTransform& source = EnsureRect(target);
    engine::GameObject& object = NewImageObject(target.Name(), parent);
    engine::ui::RectTransform& rect = Rect(object);
    // Both anchors sit at the parent's centre, so the size delta set next is the size itself and
    // does not vary with the parent's size.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(source.GetRect().Size());
    rect.SetLocalPosition(source.LocalPosition());
    rect.SetLocalScale(source.LocalScale());
    // The copy gets an Image exactly when the target has a renderer. The flat conversion later
    // tests for that Image.
    if (auto* renderer = target.GetComponent<engine::SpriteRenderer>())
        object.AddComponent<engine::ui::Image>().SetSprite(RendererPicture(*renderer));
    return &rect;
}

// Works depth first: the copy is made before the children because they need it as parent, and is
// removed again if neither the target nor any branch below it gave a picture.
engine::ui::RectTransform* TransformSpriteRenderersToImages(engine::GameObject* target, engine::Transform* parent) {
    if (!target || !target->ActiveInHierarchy()) return nullptr;
    engine::ui::RectTransform* copy = CloneAndAddImage(*target, parent);
    Bounds b;
    int converted = 0;
    for (std::size_t i = 0; i < target->ChildCount(); ++i) {
        engine::GameObject* child = target->GetChild(i);
        engine::ui::RectTransform* childCopy = TransformSpriteRenderersToImages(child, copy);
        // Null means an inactive child or a branch without renderers. It must not count as
        // converted, or empty groups would survive.
        if (!childCopy) continue;
        ++converted;
        const engine::ui::Rect r = childCopy->GetRect();
        const glm::vec3 p = childCopy->LocalPosition();
        b.maxX = std::max(b.maxX, r.Max().x + p.x);
        b.maxY = std::max(b.maxY, r.Max().y + p.y);
        b.minX = std::min(b.minX, r.Min().x + p.x);
        b.minY = std::min(b.minY, r.Min().y + p.y);
    }
    const bool hasRenderer = target->GetComponent<engine::SpriteRenderer>() != nullptr;
    if (!hasRenderer && converted == 0) {
        copy->GetGameObject().GetEngine().DestroyImmediate(copy->GetGameObject());
        return nullptr;
    }
    // A copy with a renderer keeps the size taken from its source; a mere group is sized to the
    // box around its children.
    if (!hasRenderer) copy->SetSizeDelta({b.maxX - b.minX, b.maxY - b.minY});
    return copy;
}

engine::ui::RectTransform* TransformSpriteRenderersToImagesFlat(engine::GameObject* target, engine::Transform* parent) {
    if (!target || !target->ActiveInHierarchy()) return nullptr;
    engine::ui::RectTransform* root = CloneAndAddImage(*target, parent);
    Bounds b;
    std::vector<engine::ui::RectTransform*> copies;
    for (std::size_t i = 0; i < target->ChildCount(); ++i) {
        engine::GameObject* child = target->GetChild(i);
        // Only direct children with a renderer of their own are copied; anything deeper is left
        // out. ActiveSelf is enough, as the target itself was found active in the hierarchy.
        if (!child || !child->ActiveSelf() || !child->GetComponent<engine::SpriteRenderer>()) continue;
        engine::ui::RectTransform* c = CloneAndAddImage(*child, root);
        copies.push_back(c);
        const glm::vec3 p = c->LocalPosition();
        // The absolute scale keeps mirrored children from swapping their edges. At x 50, width 40
        // and scale -2, half the width is 20 times 2, so the child spans 10 to 90.
        const glm::vec3 s = glm::abs(c->LocalScale());
        const glm::vec2 half = c->GetRect().Size() * 0.5f;
        b.minX = std::min(b.minX, p.x - half.x * s.x);
        b.maxX = std::max(b.maxX, p.x + half.x * s.x);
        b.minY = std::min(b.minY, p.y - half.y * s.y);
        b.maxY = std::max(b.maxY, p.y + half.y * s.y);
    }
    if (!copies.empty() && !root->GetGameObject().GetComponent<engine::ui::Image>()) {
        root->SetSizeDelta({b.maxX - b.minX, b.maxY - b.minY});
        // Shifts the copies so that the box's middle falls on the root's origin. With a box from 0
        // to 120 the centre is 60, and a child at 100 moves to 40. All copies move by the same
        // amount, so their spacing stays.
        const glm::vec3 centre((b.maxX + b.minX) / 2.f, (b.maxY + b.minY) / 2.f, 0.f);
        for (engine::ui::RectTransform* c : copies) c->SetLocalPosition(c->LocalPosition() - centre);
    }
    return root;
}

void FixPositionsInSpriteRendererers(engine::GameObject* parent, bool changeInactive) {
    if (!parent) return;
    std::vector<engine::SpriteRenderer*> renderers;
    for (engine::SpriteRenderer* r : parent->GetComponentsInChildren<engine::SpriteRenderer>(false)) {
        // The parent's own renderer is left out, since an object cannot become its own child.
        if (&r->GetGameObject() == parent) continue;
        if (changeInactive && !r->GetGameObject().ActiveSelf()) continue;
        renderers.push_back(r);
    }
    // Sorting has to finish before the first object moves, because CompareDrawing reads the
    // hierarchy that the next loop changes. The stable sort keeps the found order for renderers
    // that compare equal.
    std::stable_sort(renderers.begin(), renderers.end(), [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
        return CompareDrawing(a, b) < 0;
    });
    for (engine::SpriteRenderer* r : renderers) {
        r->GetTransform().SetParent(&parent->GetTransform(), true);
        // Moving each one to the end in sorted order leaves them as the last siblings in exactly
        // that order, including those that were already direct children.
        r->GetGameObject().SetAsLastSibling();
    }
}

} // namespace game::IconPlacer

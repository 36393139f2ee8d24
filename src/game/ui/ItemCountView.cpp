/*
 * Draws a game item as an icon with a count, with variants that add ribbons or a name, and a
 * separate component that pairs the icon with a description. SetItemCount chooses the icon path,
 * hands the item to SetItem, which starts or skips an asynchronous load, then hands the number to
 * SetCount, which rewrites the text through UpdateItemCount. These steps are virtual, so an
 * override also changes the flows that call it. The item has to be stored before the count,
 * because text, visibility and ribbons read it. Load and tween callbacks reach the views through
 * handles, since a view may be destroyed before they run.
 */
#include "game/ui/ItemCountView.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/tween/TransformTweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "foundation/tween/TweenEngine.h"
#include "game/core/Game.h"
#include "game/core/util/TextFormatting.h"
#include "game/data/items/Item.h"
#include "game/data/static/StaticData.h"
#include "engine/Engine.h"

namespace game {

namespace {

constexpr const char* INFINITY_TEXT = "∞";

// The central object's texts, or the keys themselves without it.
class GameTexts final : public ILocalizer {
public:
    std::string Localize(std::string_view key, std::span<const std::string> args = {}) const override {
        return Game::Localize(std::string(key), std::vector<std::string>(args.begin(), args.end()));
    }
    // Answers true for any key, so a formatter that asks first goes on to Localize.
    bool HasKey(std::string_view) const override { return true; }
};

// Changes alpha only and keeps the colour channels. A null graphic is ignored, so callers can pass
// an unresolved handle directly.
void SetGraphicAlpha(engine::ui::Graphic* g, float a) {
    if (!g) return;
    foundation::Color c = g->GetColor();
    c.a = a;
    g->SetColor(c);
}

// Halves go to the even integer, as the counters always rounded.
float NearestEven(float v) { return std::nearbyint(v); }

// Writes the whole number without kilo shortening: 1500 gives "1500", 2.5 gives "2" and 3.5 gives
// "4".
std::string PlainNumber(float v) { return fmt::format("{}", static_cast<long long>(NearestEven(v))); }

} // namespace

void ItemCountView::SetAlpha(float value) {
    _alpha = value;
    SetGraphicAlpha(_countText.Get(), value);
    SetGraphicAlpha(_icon.Get(), value);
}

// Compares the new item and path with what the icon already shows and loads only on a difference.
// The count is left alone; callers set it separately.
IconPlacer::SpritePromise ItemCountView::SetItem(const struct Item* item, std::string replaceIconPath) {
    if (engine::Transform* extra = _extra.Get()) {
        GetEngine().Destroy(extra->GetGameObject());
        _extra = {};
    }
    // An empty path for the same item keeps the current replacement, while a different item takes
    // the given path even when it is empty, so a replacement does not leak from one item to the
    // next.
    if (item != _item || (!replaceIconPath.empty() && replaceIconPath != _replaceIconPath))
        _replaceIconPath = std::move(replaceIconPath);
    IconPlacer::SpritePromise result;
    engine::ui::Image* icon = _icon.Get();
    if (!item) {
        if (HideIfNull && icon) icon->GetGameObject().SetActive(false);
        // Forgetting the path forces a fresh load later. Otherwise SetItemWithoutImage followed by
        // SetItem with that same item could match the old path and skip the load, although the
        // picture may have been cleared.
        _loadedIconPath.reset();
        result = IconPlacer::SpritePromise::Resolved(nullptr);
    } else if (icon) {
        icon->GetGameObject().SetActive(true);
        icon->SetEnabled(true);
        std::string path = _replaceIconPath;
        // Paths are accepted with or without the base folder: "icons/a" becomes "img/icons/a",
        // while "img/icons/a" stays as it is.
        if (!path.empty() && path.rfind(BASE_PATH, 0) != 0) path = BASE_PATH + path;
        const std::string& wanted = path.empty() ? item->IconPath() : path;
        if (item == _item && _loadedIconPath && wanted == *_loadedIconPath) {
            result = IconPlacer::SpritePromise::Resolved(icon->GetSprite());
        } else {
            // Recorded before the load starts, so a repeated call with the same item and path does
            // not start a second one. The item's own path is shared rather than copied.
            _loadedIconPath = path.empty() ? item->SharedIconPath() : std::make_shared<const std::string>(path);
            auto load = path.empty() ? IconPlacer::LoadItemImage(icon, item, true)
                                     : IconPlacer::LoadFromAssets(icon, path, true, true, true);
            engine::Handle<ItemCountView> self(this);
            result = load.Then([self](const engine::ui::SpritePtr& sprite) {
                if (ItemCountView* view = self.Get()) view->UpdateCountVisibility();
                return sprite;
            });
        }
    } else {
        result = IconPlacer::SpritePromise::Resolved(nullptr);
    }
    // Stored last because the comparisons above need the previous item.
    _item = item;
    return result;
}

void ItemCountView::SetCount(float c) {
    _countValue = c;
    UpdateItemCount();
}

// Skipped while the object is being destroyed. The layout is rebuilt right after the text changes,
// so the parent fits the new width at once.
void ItemCountView::UpdateItemCount() {
    if (Gone()) return;
    if (engine::ui::Text* text = _countText.Get()) {
        text->SetText(GetCountText());
        ForceCountRebuildLayout();
    }
    UpdateCountVisibility();
}

void ItemCountView::UpdateCountVisibility() {
    engine::ui::Text* text = _countText.Get();
    if (!text) return;
    // With NoCountIfOne, a count of 1, 0 or below hides the text. Without an item, the text stays
    // visible unless HideIfNull is set.
    const bool hiddenAsOne = NoCountIfOne && _countValue <= 1;
    text->GetGameObject().SetActive(!hiddenAsOne && (_item || !HideIfNull));
}

IconPlacer::SpritePromise ItemCountView::SetItemCount(const ::game::ItemCount& value, std::string replaceIconPath) {
    const ::game::ItemCount checked = value.CheckAlternatives();
    // The argument wins over the path carried by the count. Writing the field directly, even with
    // an empty path, drops an earlier replacement that SetItem alone would keep for the same item.
    _replaceIconPath = !replaceIconPath.empty() ? std::move(replaceIconPath) : checked.ReplaceIconPath;
    if (const struct Item* item = checked.Item()) {
        auto result = SetItem(item, _replaceIconPath);
        // Must follow SetItem: the COLORED style builds its text from the stored item, and
        // visibility depends on it too.
        SetCount(checked.Count);
        return result;
    }
    if (engine::ui::Text* text = _countText.Get()) {
        if (HideIfNull) text->GetGameObject().SetActive(false);
        else text->SetText("");
    }
    if (engine::ui::Image* icon = _icon.Get()) {
        if (HideIfNull) icon->GetGameObject().SetActive(false);
        else icon->SetSprite(nullptr);
    }
    // Goes through the virtual SetItem, so the extra object is removed and the named view empties
    // its name. The stored count is not reset.
    SetItem(nullptr, {});
    // Needed because SetItem with an empty path leaves the field alone when the view had no item
    // already.
    _replaceIconPath.clear();
    return IconPlacer::SpritePromise::Resolved(nullptr);
}

std::string ItemCountView::GetCountText() const {
    using TextFormatting::ToKiloFormat;
    // If the formatter gives "3" for the count and "10" for the second count, PLUS yields "+3",
    // SLASH "3/10" and PERCENT "+3%". X_ON_TAPE reads like X; the ribbon view decides where that
    // text appears.
    switch (CountStyle) {
    case ItemCountStyle::COMMON: return ToKiloFormat(_countValue);
    case ItemCountStyle::X:
    case ItemCountStyle::X_ON_TAPE: return "x" + ToKiloFormat(_countValue);
    case ItemCountStyle::PLUS: return "+" + ToKiloFormat(_countValue);
    case ItemCountStyle::SLASH: return ToKiloFormat(_countValue) + "/" + ToKiloFormat(_count2);
    case ItemCountStyle::INFINITY_SIGN: return INFINITY_TEXT;
    case ItemCountStyle::COLORED: return TextFormatting::GetColoredCount(::game::ItemCount(_item, _countValue), true);
    case ItemCountStyle::PERCENT: return "+" + ToKiloFormat(_countValue) + "%";
    }
    return ToKiloFormat(_countValue);
}

void ItemCountView::ForceCountRebuildLayout() {
    engine::ui::Text* text = _countText.Get();
    engine::GameObject* parent = text ? text->GetGameObject().Parent() : nullptr;
    if (!parent) return;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&parent->GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Fades only the text and leaves the stored view alpha unchanged. The duration grows with the
// distance: from 1 to 0.4 takes 0.6 * 0.25 = 0.15 seconds.
void ItemCountView::SetAlphaText(float alpha, bool instant) {
    engine::ui::Text* text = _countText.Get();
    if (!text) return;
    const float current = text->GetColor().a;
    if (std::fabs(current - alpha) <= FLT_MIN) return;
    // Stops the earlier fade so that two tweens do not write the same alpha.
    _textFade.Kill();
    if (instant) {
        SetGraphicAlpha(text, alpha);
        return;
    }
    engine::Handle<engine::ui::Text> h(text);
    _textFade = foundation::TweenEngine::Default()
                    .Float(current, alpha, std::fabs(alpha - current) * TEXT_ALPHA_TIME,
                           [h](float a) { SetGraphicAlpha(h.Get(), a); })
                    .SetLink(text->GetGameObject().Lifetime());
}

foundation::Tween ItemCountView::SetAlphaAnimation(float alpha, float time, std::optional<float> startAlpha) {
    // Applied before the tween is built, because the tween takes its starting value from the
    // stored alpha.
    if (startAlpha) SetAlpha(*startAlpha);
    engine::Handle<ItemCountView> self(this);
    return foundation::TweenEngine::Default()
        .Float(_alpha, alpha, time,
               [self](float a) {
                   if (ItemCountView* view = self.Get()) view->SetAlpha(a);
               })
        .SetLink(GetGameObject().Lifetime());
}

foundation::Tween ItemCountView::SetCountAnimation(float start, float end, float time) {
    if (Gone()) return foundation::Sequence();
    SetCount(start);
    engine::Handle<ItemCountView> self(this);
    // Remembers the last number shown, so the text and layout are rewritten only when the rounded
    // value changes. From 1 to 3, the text turns to 2 at 1.5 and to 3 just past 2.5, since halves
    // go to the even number. It is shared so the callback can update it between ticks.
    auto last = std::make_shared<float>(NearestEven(start));
    return foundation::TweenEngine::Default()
        .Float(start, end, time,
               [self, last](float value) {
                   ItemCountView* view = self.Get();
                   if (!view) return;
                   const float shown = NearestEven(value);
                   if (shown == *last) return;
                   *last = shown;
                   engine::ui::Text* text = view->_countText.Get();
                   // A new bounce waits until the running one ends. Reading the scale in
                   // mid-bounce would take an enlarged size as the base, and the text would grow
                   // with each change.
                   if (text && !view->_bounce.IsActive()) {
                       engine::Transform& t = text->GetTransform();
                       const glm::vec3 base = t.LocalScale();
                       view->_bounce = foundation::TweenEngine::Default().CreateSequence();
                       view->_bounce.Append(engine::DOScale(t, base * 1.1f, 0.1f))
                           .Append(engine::DOScale(t, base, 0.1f))
                           .SetEase(foundation::Ease::InOutQuad)
                           .SetLink(text->GetGameObject().Lifetime());
                   }
                   view->SetCount(shown);
               })
        .SetEase(foundation::Ease::OutQuad)
        .SetLink(GetGameObject().Lifetime());
}

void ItemCountView::OnDestroy() {
    _textFade.Kill();
    _bounce.Kill();
}

// --- the ribbon view ---

bool ItemCountViewWithTape::IsMoney() const { return _specialIconForMoney && _item && _item->IsMoney1(); }

std::string ItemCountViewWithTape::GreenPrefix() const { return _needInfinityOnGreenTape ? INFINITY_TEXT : ""; }

// The ribbon text is refreshed only when showing. A time boost writes its Value as a duration;
// other items repeat the styled count.
void ItemCountViewWithTape::ShowGreen(bool show) {
    if (show) {
        if (engine::ui::Text* text = GreenTapeText.Get()) {
            if (_item && _item->IsEternalBoostAdd())
                text->SetText(GreenPrefix() + TextFormatting::GetCharNumericTime(GameTexts(), _item->Value));
            else
                text->SetText(GetCountText());
        }
    }
    if (auto* o = _greenTape.Get()) o->SetActive(show);
    if (auto* o = _greenTapeBack.Get()) o->SetActive(show);
}

void ItemCountViewWithTape::ShowPink(bool show) {
    if (show) {
        if (engine::ui::Text* text = PinkTapeText.Get()) text->SetText(PlainNumber(_countValue));
    }
    if (auto* o = _pinkTape.Get()) o->SetActive(show);
    if (auto* o = _pinkTapeBack.Get()) o->SetActive(show);
}

void ItemCountViewWithTape::UpdateItemCount() {
    ItemCountView::UpdateItemCount();
    if (!_item || Gone()) return;
    const bool money = IsMoney();
    // For X_ON_TAPE the ribbon follows the NoCountIfOne rule, so a count of 1 can go without it. A
    // time boost gets the ribbon whatever the count.
    const bool countShown = !NoCountIfOne || _countValue > 1;
    const bool green = _item->IsEternalBoostAdd() || (CountStyle == ItemCountStyle::X_ON_TAPE && countShown);
    ShowGreen(green && !money);
    ShowPink(money);
    // Money takes precedence over green. While either ribbon carries the number, the plain text is
    // made transparent rather than inactive, because its active state belongs to
    // UpdateCountVisibility.
    SetAlphaText((green && !money) || money ? 0.f : 1.f, true);
}

IconPlacer::SpritePromise ItemCountViewWithTape::SetItemCount(const ::game::ItemCount& value,
                                                              std::string replaceIconPath) {
    const struct Item* item = value.Item();
    // Money overrides the caller's path with an icon chosen by amount: 999 gives
    // "icons/icon_Money1_1" and 1000 gives "icons/icon_Money1_2". SetItem adds the base folder.
    if (_specialIconForMoney && item && item->IsMoney1())
        replaceIconPath = fmt::format("icons/icon_Money1_{0}", value.Count < 1000 ? 1 : 2);
    return ItemCountView::SetItemCount(value, std::move(replaceIconPath));
}

foundation::Tween ItemCountViewWithTape::SetCountAnimation(float start, float end, float time) {
    engine::Handle<ItemCountViewWithTape> self(this);
    // The start value is a divisor below, so zero is sent on to the other branches.
    if (GreenTapeShown() && start != 0) {
        return foundation::TweenEngine::Default()
            .Float(start, end, time,
                   [self, start](float value) {
                       ItemCountViewWithTape* view = self.Get();
                       if (!view || !view->_item) return;
                       engine::ui::Text* text = view->GreenTapeText.Get();
                       if (!text) return;
                       // Scales the duration by the count's progress: a Value of 3600 animated
                       // from 2 to 4 runs from 3600 to 7200 seconds. Only the ribbon text changes
                       // here; the stored count stays.
                       const double seconds = std::trunc(static_cast<double>(view->_item->Value) * value / start);
                       text->SetText(view->GreenPrefix() + TextFormatting::GetCharNumericTime(GameTexts(), seconds));
                   })
            .SetEase(foundation::Ease::OutQuad)
            .SetLink(GetGameObject().Lifetime());
    }
    if (PinkTapeShown()) {
        // Money counts through SetCount on each tick, without the bounce of the base animation.
        SetCount(start);
        return foundation::TweenEngine::Default()
            .Float(start, end, time,
                   [self](float value) {
                       ItemCountViewWithTape* view = self.Get();
                       if (!view) return;
                       view->SetCount(NearestEven(value));
                       if (engine::ui::Text* text = view->PinkTapeText.Get()) text->SetText(PlainNumber(value));
                   })
            .SetEase(foundation::Ease::OutQuad)
            .SetLink(GetGameObject().Lifetime());
    }
    return ItemCountView::SetCountAnimation(start, end, time);
}

// --- the named view ---

IconPlacer::SpritePromise ItemCountViewWithName::SetItem(const struct Item* item, std::string replaceIconPath) {
    // The base SetItemCount calls this override too, so the name follows the item on both routes.
    // Without an item it becomes empty.
    if (engine::ui::Text* name = ItemName.Get()) name->SetText(item ? Game::Localize(item->NameKey()) : std::string());
    return ItemCountView::SetItem(item, std::move(replaceIconPath));
}

// Stays hidden across later items, since SetItem changes the text but does not reactivate the
// object.
void ItemCountViewWithName::DisableItemName() {
    if (engine::ui::Text* name = ItemName.Get()) name->GetGameObject().SetActive(false);
}

// --- the description view ---

IconPlacer::SpritePromise ItemDecriptionView::SetItem(const struct Item* item, std::string replaceIconPath) {
    // The path is taken only along with a new item; for the same item the current picture is kept.
    if (item != _item) _replaceIconPath = std::move(replaceIconPath);
    if (engine::ui::Text* text = _description.Get())
        text->SetText(item ? item->GetDescription(GameTexts()) : std::string());
    IconPlacer::SpritePromise result;
    engine::ui::Image* icon = _icon.Get();
    if (!item) {
        if (HideIfNull && icon) icon->GetGameObject().SetActive(false);
        result = IconPlacer::SpritePromise::Resolved(nullptr);
    } else if (icon) {
        icon->GetGameObject().SetActive(true);
        icon->SetEnabled(true);
        if (item == _item) {
            result = IconPlacer::SpritePromise::Resolved(icon->GetSprite());
        } else {
            // The load makes the icon transparent; its own alpha comes back with the picture.
            const float alpha = icon->GetColor().a;
            engine::Handle<engine::ui::Image> handle(icon);
            // The base folder is added unconditionally here, so a replacement path must come
            // without it.
            auto load = _replaceIconPath.empty()
                            ? IconPlacer::LoadItemImage(icon, item, false)
                            : IconPlacer::LoadFromAssets(icon, BASE_PATH + _replaceIconPath, true, true, false);
            result = load.Then([handle, alpha](const engine::ui::SpritePtr& sprite) {
                // Without a picture, the icon keeps the alpha the load left it with.
                if (sprite) SetGraphicAlpha(handle.Get(), alpha);
                return sprite;
            });
        }
    } else {
        result = IconPlacer::SpritePromise::Resolved(nullptr);
    }
    _item = item;
    return result;
}

void ItemCountLoadUtil::Awake() {
    if (auto* view = GetGameObject().GetComponent<ItemCountView>()) view->SetItemCount(::game::ItemCount(id, static_cast<float>(count)));
}

void ItemTapeSelector::Set(const ::game::ItemCount& i, bool setVisibility) {
    const struct Item* item = i.Item();
    auto* image = GetGameObject().GetComponent<engine::ui::Image>();
    if (image) {
        const engine::AssetPath& path = item && item->IsMoney1() ? _moneyTape : _itemsTape;
        // A failed load turns into an empty sprite, because the promise is dropped here and no
        // caller could handle the error.
        IconPlacer::LoadFromAssets(image, path.path, true, false, true).Catch([](const std::exception_ptr&) {
            return engine::ui::SpritePtr();
        });
    }
    const float value = item ? item->Value : 0.f;
    // Hides the ribbon only when it has nothing to tell: count 1 with Value 0 is hidden, while
    // count 1 with Value 3600 or count 2 with Value 0 stays. A missing item counts as Value 0.
    if (setVisibility) GetGameObject().SetActive(!(i.Count <= 1 && value == 0));
}

} // namespace game

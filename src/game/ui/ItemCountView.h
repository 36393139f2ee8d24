#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/fields/FieldTraits.h"
#include "foundation/tween/Tween.h"
#include "game/data/items/ItemCount.h"
#include "game/ui/IconPlacer.h"

namespace game {

struct Item;

/// An item of the game as an icon with a count: the icon loads asynchronously, the count
/// is written in one of the styles, parts hide for a missing item or a count of one, and
/// count changes can animate with a bounce of the text. Main thread only.
class ItemCountView : public engine::Component {
public:
    enum class ItemCountStyle {
        COMMON = 0,
        X = 1,
        PLUS = 2,
        SLASH = 3,
        INFINITY_SIGN = 4,  // authored "INFINITY"; the plain name is a C macro
        X_ON_TAPE = 5,
        COLORED = 6,
        PERCENT = 7,
    };

    static constexpr const char* BASE_PATH = "img/";
    static constexpr float TEXT_ALPHA_TIME = 0.25f;  // seconds per unit of alpha

    ItemCountStyle CountStyle = ItemCountStyle::COMMON;
    bool HideIfNull = false;
    bool NoCountIfOne = false;

    static void Describe(auto& d) {
        d.Field("count_style", &ItemCountView::CountStyle);
        d.Field("icon", &ItemCountView::_icon);
        d.Field("count", &ItemCountView::_countText);
        d.Field("hide_if_null", &ItemCountView::HideIfNull);
        d.Field("no_count_if_one", &ItemCountView::NoCountIfOne);
        d.Field("extra", &ItemCountView::_extra);
    }

    const struct Item* Item() const { return _item; }
    void SetItemProperty(const struct Item* item) { SetItem(item, {}); }
    float Count() const { return _countValue; }
    float Count2() const { return _count2; }
    void SetCount2(float value) {
        _count2 = value;
        UpdateItemCount();
    }
    ::game::ItemCount ItemCount() const { return ::game::ItemCount(_item, _countValue, _replaceIconPath); }
    float Alpha() const { return _alpha; }
    void SetAlpha(float value);

    /// Resolves with the icon's picture (none without item or icon image).
    virtual IconPlacer::SpritePromise SetItem(const struct Item* item, std::string replaceIconPath);
    virtual void SetCount(float c);
    virtual void UpdateItemCount();
    virtual void UpdateCountVisibility();
    /// An item count without an item clears the view.
    virtual IconPlacer::SpritePromise SetItemCount(const ::game::ItemCount& value, std::string replaceIconPath = {});
    /// Counts from `start` to `end` in whole numbers, bouncing the text at each change.
    virtual foundation::Tween SetCountAnimation(float start, float end, float time);

    std::string GetCountText() const;
    void SetItemWithoutImage(const struct Item* item) { _item = item; }
    void ForceCountRebuildLayout();
    void RemoveReplaceIcon() { _replaceIconPath.clear(); }
    const std::string& ReplaceIconPath() const { return _replaceIconPath; }
    void SetAlphaText(float alpha, bool instant);
    foundation::Tween SetAlphaAnimation(float alpha, float time, std::optional<float> startAlpha = std::nullopt);

    engine::ui::Image* Icon() const { return _icon.Get(); }
    engine::ui::Text* CountText() const { return _countText.Get(); }

    std::string_view TypeName() const override { return "ItemCountView"; }

protected:
    void OnDestroy() override;
    bool Gone() const { return GetGameObject().IsDestroying(); }

    engine::Handle<engine::ui::Image> _icon;
    engine::Handle<engine::ui::Text> _countText;
    engine::Handle<engine::Transform> _extra;
    const struct Item* _item = nullptr;
    float _countValue = 0;
    float _count2 = 0;
    std::string _replaceIconPath;
    // The path the icon shows, so a new path for the same item loads again; shared with the
    // item when it is the item's own icon. Null: none.
    std::shared_ptr<const std::string> _loadedIconPath;
    foundation::Tween _textFade;
    foundation::Sequence _bounce;
    float _alpha = 1.f;
};

/// The count view with ribbons: a green one for time boosts (and the tape style), a pink
/// one for the first money currency.
class ItemCountViewWithTape : public ItemCountView {
public:
    static void Describe(auto& d) {
        ItemCountView::Describe(d);
        d.Field("special_icon_for_money", &ItemCountViewWithTape::_specialIconForMoney);
        d.Field("green_tape", &ItemCountViewWithTape::_greenTape);
        d.Field("green_tape_back", &ItemCountViewWithTape::_greenTapeBack);
        d.Field("green_tape_text", &ItemCountViewWithTape::GreenTapeText);
        d.Field("pink_tape", &ItemCountViewWithTape::_pinkTape);
        d.Field("pink_tape_back", &ItemCountViewWithTape::_pinkTapeBack);
        d.Field("need_infinity_on_green_tape", &ItemCountViewWithTape::_needInfinityOnGreenTape);
        d.Field("pink_tape_text", &ItemCountViewWithTape::PinkTapeText);
    }

    engine::Handle<engine::ui::Text> GreenTapeText;
    engine::Handle<engine::ui::Text> PinkTapeText;

    void UpdateItemCount() override;
    IconPlacer::SpritePromise SetItemCount(const ::game::ItemCount& value, std::string replaceIconPath = {}) override;
    foundation::Tween SetCountAnimation(float start, float end, float time) override;

    bool GreenTapeShown() const { return Active(_greenTape); }
    bool PinkTapeShown() const { return Active(_pinkTape); }

    std::string_view TypeName() const override { return "ItemCountViewWithTape"; }

private:
    static bool Active(const engine::Handle<engine::GameObject>& h) { return h.Get() && h.Get()->ActiveSelf(); }
    bool IsMoney() const;
    std::string GreenPrefix() const;
    void ShowGreen(bool show);
    void ShowPink(bool show);

    bool _specialIconForMoney = false;
    engine::Handle<engine::GameObject> _greenTape;
    engine::Handle<engine::GameObject> _greenTapeBack;
    engine::Handle<engine::GameObject> _pinkTape;
    engine::Handle<engine::GameObject> _pinkTapeBack;
    bool _needInfinityOnGreenTape = false;
};

/// The count view with the item's name.
class ItemCountViewWithName : public ItemCountView {
public:
    static void Describe(auto& d) {
        ItemCountView::Describe(d);
        d.Field("item_name", &ItemCountViewWithName::ItemName);
    }

    engine::Handle<engine::ui::Text> ItemName;

    IconPlacer::SpritePromise SetItem(const struct Item* item, std::string replaceIconPath) override;
    void DisableItemName();

    std::string_view TypeName() const override { return "ItemCountViewWithName"; }
};

/// An item's icon with its description.
class ItemDecriptionView : public engine::Component {
public:
    static constexpr const char* BASE_PATH = "img/";
    bool HideIfNull = false;

    static void Describe(auto& d) {
        d.Field("icon", &ItemDecriptionView::_icon);
        d.Field("description", &ItemDecriptionView::_description);
        d.Field("hide_if_null", &ItemDecriptionView::HideIfNull);
    }

    const struct Item* Item() const { return _item; }
    virtual IconPlacer::SpritePromise SetItem(const struct Item* item, std::string replaceIconPath);

    std::string_view TypeName() const override { return "ItemDecriptionView"; }

private:
    engine::Handle<engine::ui::Image> _icon;
    engine::Handle<engine::ui::Text> _description;
    const struct Item* _item = nullptr;
    std::string _replaceIconPath;
};

/// Fills the count view on its object with two numbers set in the scene.
class ItemCountLoadUtil : public engine::Component {
public:
    std::int32_t id = 0;
    std::int32_t count = 0;

    static void Describe(auto& d) {
        d.Field("id", &ItemCountLoadUtil::id);
        d.Field("count", &ItemCountLoadUtil::count);
    }

    std::string_view TypeName() const override { return "ItemCountLoadUtil"; }

protected:
    void Awake() override;
};

/// Picks the ribbon picture of an item: the money one for the first money currency.
class ItemTapeSelector : public engine::Component {
public:
    static void Describe(auto& d) {
        d.Field("money_tape", &ItemTapeSelector::_moneyTape);
        d.Field("items_tape", &ItemTapeSelector::_itemsTape);
    }

    void Set(const ::game::ItemCount& i, bool setVisibility);

    std::string_view TypeName() const override { return "ItemTapeSelector"; }

private:
    engine::AssetPath _moneyTape;
    engine::AssetPath _itemsTape;
};

} // namespace game

template <>
struct foundation::fields::EnumNames<game::ItemCountView::ItemCountStyle> {
    using S = game::ItemCountView::ItemCountStyle;
    static constexpr std::pair<S, std::string_view> VALUES[] = {
        {S::COMMON, "COMMON"},       {S::X, "X"},         {S::PLUS, "PLUS"},       {S::SLASH, "SLASH"},
        {S::INFINITY_SIGN, "INFINITY"}, {S::X_ON_TAPE, "X_ON_TAPE"}, {S::COLORED, "COLORED"}, {S::PERCENT, "PERCENT"},
    };
};

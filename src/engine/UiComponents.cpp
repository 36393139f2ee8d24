/*
 * Teaches the field library how UI types look in JSON, then registers the UI components by name.
 * The first half specialises its templates: `FieldTraits` converts a padding, and each `EnumNames`
 * table pairs enumerators with their text. The second half, `RegisterUiComponents`, fills the
 * registry that `Engine` consults when it copies object trees. The specialisations stand first
 * because C++ requires them to be declared before anything instantiates the general template for
 * the same type.
 */
#include "engine/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/References.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/fields/MathFields.h"

namespace ui = engine::ui;

// A padding is an object with named sides, so the text does not depend on the order of the
// struct's members.
template <>
struct foundation::fields::FieldTraits<ui::Padding> {
    // All four sides are written, zeros included: sides of 1, 2, 3 and 4 give left 1, right 2, top
    // 3, bottom 4.
    static Json Write(const ui::Padding& p) {
        return Json{{"left", p.left}, {"right", p.right}, {"top", p.top}, {"bottom", p.bottom}};
    }
    static bool Read(const Json& json, ui::Padding& p, std::string& error) {
        // The two arrays run in parallel: NAMES[1], "right", belongs to values[1], &p.right. Keep
        // the same order in both, and keep the 4 below equal to their length, or a side is read
        // into the wrong member.
        static constexpr const char* NAMES[] = {"left", "right", "top", "bottom"};
        // Built on each call, unlike the names, because the pointers lead into the `p` passed in.
        float* const values[] = {&p.left, &p.right, &p.top, &p.bottom};
        return detail::ReadComponents(json, NAMES, values, 4, error);
    }
};

// In this and the tables below the text is what authored data holds, so changing a string changes
// the format, while renaming an enumerator in C++ does not. A new enumerator needs its own row
// here.
template <>
struct foundation::fields::EnumNames<ui::RenderMode> {
    static constexpr std::pair<ui::RenderMode, std::string_view> VALUES[] = {
        {ui::RenderMode::ScreenSpaceOverlay, "screen_space_overlay"},
        {ui::RenderMode::ScreenSpaceCamera, "screen_space_camera"},
        {ui::RenderMode::WorldSpace, "world_space"}};
};
// The key is the nested enum type itself, so this table and the one for `ScreenMatchMode` stay
// apart though both belong to `CanvasScaler`.
template <>
struct foundation::fields::EnumNames<ui::CanvasScaler::ScaleMode> {
    static constexpr std::pair<ui::CanvasScaler::ScaleMode, std::string_view> VALUES[] = {
        {ui::CanvasScaler::ScaleMode::ConstantPixelSize, "constant_pixel_size"},
        {ui::CanvasScaler::ScaleMode::ScaleWithScreenSize, "scale_with_screen_size"}};
};
template <>
struct foundation::fields::EnumNames<ui::CanvasScaler::ScreenMatchMode> {
    static constexpr std::pair<ui::CanvasScaler::ScreenMatchMode, std::string_view> VALUES[] = {
        {ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, "match_width_or_height"},
        {ui::CanvasScaler::ScreenMatchMode::Expand, "expand"},
        {ui::CanvasScaler::ScreenMatchMode::Shrink, "shrink"}};
};
// The vertical part comes first in each name: "upper_left", not "left_upper". The rows cover three
// heights by three sides, nine in all.
template <>
struct foundation::fields::EnumNames<ui::TextAnchor> {
    static constexpr std::pair<ui::TextAnchor, std::string_view> VALUES[] = {
        {ui::TextAnchor::UpperLeft, "upper_left"},     {ui::TextAnchor::UpperCenter, "upper_center"},
        {ui::TextAnchor::UpperRight, "upper_right"},   {ui::TextAnchor::MiddleLeft, "middle_left"},
        {ui::TextAnchor::MiddleCenter, "middle_center"}, {ui::TextAnchor::MiddleRight, "middle_right"},
        {ui::TextAnchor::LowerLeft, "lower_left"},     {ui::TextAnchor::LowerCenter, "lower_center"},
        {ui::TextAnchor::LowerRight, "lower_right"}};
};
template <>
struct foundation::fields::EnumNames<ui::Axis> {
    static constexpr std::pair<ui::Axis, std::string_view> VALUES[] = {{ui::Axis::Horizontal, "horizontal"},
                                                                      {ui::Axis::Vertical, "vertical"}};
};
template <>
struct foundation::fields::EnumNames<ui::Image::Type> {
    static constexpr std::pair<ui::Image::Type, std::string_view> VALUES[] = {
        {ui::Image::Type::Simple, "simple"}, {ui::Image::Type::Sliced, "sliced"}, {ui::Image::Type::Filled, "filled"}};
};
// Note the underscore before the digits: Radial360 is spelt "radial_360".
template <>
struct foundation::fields::EnumNames<ui::Image::FillMethod> {
    static constexpr std::pair<ui::Image::FillMethod, std::string_view> VALUES[] = {
        {ui::Image::FillMethod::Horizontal, "horizontal"},
        {ui::Image::FillMethod::Vertical, "vertical"},
        {ui::Image::FillMethod::Radial360, "radial_360"}};
};
// The enum and its first enumerator share a name, hence `Overflow::Overflow`.
template <>
struct foundation::fields::EnumNames<ui::Text::Overflow> {
    static constexpr std::pair<ui::Text::Overflow, std::string_view> VALUES[] = {
        {ui::Text::Overflow::Overflow, "overflow"}, {ui::Text::Overflow::Truncate, "truncate"}};
};
// Keyed on `Selectable`, where the enum is declared; `Selectable` itself is not among the
// components registered below.
template <>
struct foundation::fields::EnumNames<ui::Selectable::Transition> {
    static constexpr std::pair<ui::Selectable::Transition, std::string_view> VALUES[] = {
        {ui::Selectable::Transition::None, "none"}, {ui::Selectable::Transition::ColorTint, "color_tint"}};
};
template <>
struct foundation::fields::EnumNames<ui::Slider::Direction> {
    static constexpr std::pair<ui::Slider::Direction, std::string_view> VALUES[] = {
        {ui::Slider::Direction::LeftToRight, "left_to_right"},
        {ui::Slider::Direction::RightToLeft, "right_to_left"},
        {ui::Slider::Direction::BottomToTop, "bottom_to_top"},
        {ui::Slider::Direction::TopToBottom, "top_to_bottom"}};
};
template <>
struct foundation::fields::EnumNames<ui::ScrollRect::MovementType> {
    static constexpr std::pair<ui::ScrollRect::MovementType, std::string_view> VALUES[] = {
        {ui::ScrollRect::MovementType::Unrestricted, "unrestricted"},
        {ui::ScrollRect::MovementType::Elastic, "elastic"},
        {ui::ScrollRect::MovementType::Clamped, "clamped"}};
};
template <>
struct foundation::fields::EnumNames<ui::ContentSizeFitter::FitMode> {
    static constexpr std::pair<ui::ContentSizeFitter::FitMode, std::string_view> VALUES[] = {
        {ui::ContentSizeFitter::FitMode::Unconstrained, "unconstrained"},
        {ui::ContentSizeFitter::FitMode::MinSize, "min_size"},
        {ui::ContentSizeFitter::FitMode::PreferredSize, "preferred_size"}};
};
// The strings match the corner names of `TextAnchor`, but the enum is a separate type and needs
// its own table.
template <>
struct foundation::fields::EnumNames<ui::GridLayoutGroup::Corner> {
    static constexpr std::pair<ui::GridLayoutGroup::Corner, std::string_view> VALUES[] = {
        {ui::GridLayoutGroup::Corner::UpperLeft, "upper_left"},
        {ui::GridLayoutGroup::Corner::UpperRight, "upper_right"},
        {ui::GridLayoutGroup::Corner::LowerLeft, "lower_left"},
        {ui::GridLayoutGroup::Corner::LowerRight, "lower_right"}};
};
template <>
struct foundation::fields::EnumNames<ui::GridLayoutGroup::Constraint> {
    static constexpr std::pair<ui::GridLayoutGroup::Constraint, std::string_view> VALUES[] = {
        {ui::GridLayoutGroup::Constraint::Flexible, "flexible"},
        {ui::GridLayoutGroup::Constraint::FixedColumnCount, "fixed_column_count"},
        {ui::GridLayoutGroup::Constraint::FixedRowCount, "fixed_row_count"}};
};

namespace engine {

// Must run before UI trees are copied: `Engine::CopyOne` finds types through the registry and
// leaves out unregistered components with a warning. The strings are the class names without the
// namespace; changing one changes the name a type is registered under.
void RegisterUiComponents() {
    // `CopyOne` also looks up derived transforms. Without this entry a copied object would be
    // created with no rect transform type given, and the rect's fields would not be queued for
    // copying.
    ComponentRegistry::Register<ui::RectTransform>("RectTransform");
    ComponentRegistry::Register<ui::Canvas>("Canvas");
    ComponentRegistry::Register<ui::CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<ui::CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<ui::Image>("Image");
    ComponentRegistry::Register<ui::Text>("Text");
    ComponentRegistry::Register<ui::Button>("Button");
    ComponentRegistry::Register<ui::Toggle>("Toggle");
    ComponentRegistry::Register<ui::ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<ui::Slider>("Slider");
    ComponentRegistry::Register<ui::ScrollRect>("ScrollRect");
    ComponentRegistry::Register<ui::PagedScrollView>("PagedScrollView");
    ComponentRegistry::Register<ui::InputField>("InputField");
    ComponentRegistry::Register<ui::RectMask>("RectMask");
    ComponentRegistry::Register<ui::LayoutElement>("LayoutElement");
    // The three concrete layout groups are registered one by one, each under its own name.
    ComponentRegistry::Register<ui::HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<ui::VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<ui::GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ui::ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<ui::EventSystem>("EventSystem");
}

} // namespace engine

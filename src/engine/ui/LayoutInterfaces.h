#pragma once

namespace engine::ui {

/// A component that reports sizes to the layout: min, preferred and flexible per axis,
/// -1 meaning "no opinion". On one object, the highest priority with an opinion wins.
/// The layout asks for horizontal input first, children before parents, then sets
/// widths, then the same for heights (a text's height depends on its width).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    virtual int LayoutPriority() const { return 0; }
};

/// A component that sets rectangles during the layout pass, parents before children.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller of its own rectangle (runs before the other controllers of its object).
class ILayoutSelfController : public ILayoutController {};

/// An element its parent's layout group leaves alone.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace engine::ui

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "foundation/promise/Promise.h"

namespace game {

/// The HUD panels an offer icon can sit in; a panel shows the offers whose `PanelTypes`
/// hold its type.
enum class OffersPanelType : std::int32_t { NotShow = 0, Left = 1, Right = 2, TopRight = 3, TopCenter = 4 };

/// What the HUD reads of an offer to show its icon. Main thread only.
class IOfferData {
public:
    virtual ~IOfferData() = default;
    /// Seconds left, never below 0.
    virtual double TimeLeft() const = 0;
    virtual std::string TimeLeftString() const = 0;
    virtual OffersPanelType MainPanelType() const = 0;
    virtual std::vector<OffersPanelType> PanelTypes() const = 0;
    virtual bool IsAvailable() const = 0;
    virtual bool NeedShowIcon() const = 0;
    /// The icon object, given this data; an empty handle when the icon cannot be made.
    virtual foundation::Promise<engine::Handle<engine::GameObject>> GetIcon() = 0;
    /// The HUD put the icon into a panel.
    virtual void OnAdd() = 0;
    /// The HUD took the icon out of a panel.
    virtual void OnRemove() = 0;
    virtual std::int32_t SortIndex() const = 0;
    virtual bool HideFromPanel() const = 0;
    virtual bool IsGroup() const = 0;
};

/// The component of an offer icon template that takes the offer's data.
class IOfferIcon {
public:
    virtual ~IOfferIcon() = default;
    /// `data` outlives the icon's binding: the HUD drops the icon when the offer goes.
    virtual void SetData(IOfferData& data) = 0;
};

} // namespace game

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "foundation/tween/Tween.h"
#include "game/ui/BasicButton.h"

namespace game {

class ServerQuest;
struct Quest;

/// One line of the HUD's quest panel: the quest's title, its short description with the
/// progress, and a search that shows where the quest leads.
class QuestItemView : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _title, _desc;
    engine::Handle<BasicButton> _btnSearch;

    static void Describe(auto& d) {
        d.Field("_title", &QuestItemView::_title);
        d.Field("_desc", &QuestItemView::_desc);
        d.Field("_btnSearch", &QuestItemView::_btnSearch);
    }

    void Init(ServerQuest& quest);
    /// Redraws for the quest that changed; null redraws; another quest is ignored.
    void UpdateVisual(const game::Quest* changed);
    ServerQuest* Quest() const { return _quest; }

    std::string_view TypeName() const override { return "QuestItemView"; }

protected:
    void OnDestroy() override;

private:
    void Search();
    ServerQuest* Record() const;

    ServerQuest* _quest = nullptr;
    std::int32_t _questId = 0;
    foundation::Disposable _updates;
};

/// The fold-out list of the player's side quests on the HUD; rebuilt by difference at
/// every quest update, switched off while there is nothing to list.
class QuestsPanel : public engine::Component {
public:
    static constexpr float TOGGLE_SECONDS = 0.2f;

    engine::Handle<BasicButton> _btn;
    engine::Handle<engine::ui::Image> _arrow;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::GameObject> _listContainer;
    engine::Handle<QuestItemView> _itemTemplate;

    static void Describe(auto& d) {
        d.Field("_btn", &QuestsPanel::_btn);
        d.Field("_arrow", &QuestsPanel::_arrow);
        d.Field("_text", &QuestsPanel::_text);
        d.Field("_listContainer", &QuestsPanel::_listContainer);
        d.Field("_itemTemplate", &QuestsPanel::_itemTemplate);
    }

    void Refresh();
    void Toggle();
    bool IsVisible() const { return _isVisible; }
    /// The lines now shown, in their order.
    std::vector<QuestItemView*> Items() const;

    std::string_view TypeName() const override { return "QuestsPanel"; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Handle<QuestItemView>> _items;
    foundation::Disposable _updates;
    foundation::Tween _arrowTween;
    bool _isVisible = false;
};

} // namespace game

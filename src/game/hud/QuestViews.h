#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/reactive/Disposable.h"
#include "game/hud/SignView.h"
#include "game/hud/WorldViews.h"
#include "game/ui/BasicButton.h"
#include "game/ui/ButtonText.h"

namespace game {

class MapObjectBase;
class MapObjectQuest;
struct Quest;

/// The icon over a quest giver: the quest's title as a button that opens the giver's
/// window, or, while the quest can be neither held nor started, "finish_prev_quest" with a
/// button that shows where the previous quest leads. A world-space icon: it faces the
/// camera every frame.
class QuestIconView : public MapIconView {
public:
    engine::Handle<ButtonText> _button;
    engine::Handle<engine::ui::Text> _text;
    engine::Handle<engine::GameObject> _textContainer;
    engine::Handle<BasicButton> _searchPreviousBtn;
    engine::Handle<engine::ui::Image> _icon;
    /// Icons of the main and the ship chains (asset paths).
    std::string _mainChainIcon;
    std::string _shipChainIcon;

    static void Describe(auto& d) {
        MapIconView::Describe(d);
        d.Field("_button", &QuestIconView::_button);
        d.Field("_text", &QuestIconView::_text);
        d.Field("_textContainer", &QuestIconView::_textContainer);
        d.Field("_searchPreviousBtn", &QuestIconView::_searchPreviousBtn);
        d.Field("_icon", &QuestIconView::_icon);
        d.Field("_mainChainIcon", &QuestIconView::_mainChainIcon);
        d.Field("_shipChainIcon", &QuestIconView::_shipChainIcon);
    }

    virtual void Init(MapObjectBase& owner);
    virtual void OnClick() { OnClickInvoke(); }
    bool Inited() const { return _inited; }
    MapObjectBase* Owner() const { return _owner.Get(); }
    void Show(bool visible) { GetGameObject().SetActive(visible); }
    /// Opens the giver's window (ship part, main, ship or ordinary quest window).
    virtual void OnClickInvoke();
    const game::Quest* Quest() const { return _quest; }
    /// The chain icon chosen by `Init`; empty when the icon was left as authored.
    const std::string& ChainIcon() const { return _chainIcon; }
    /// The quest button shows (else the previous-quest text and its search).
    void UpdateButtons();

    std::string_view TypeName() const override { return "QuestIconView"; }

protected:
    /// Replaces the base's step: no placing here, the buttons only.
    void OnEnable() override { UpdateButtons(); }

private:
    void SearchPrevious();

    engine::Handle<MapObjectBase> _owner;
    bool _inited = false;
    const game::Quest* _quest = nullptr;
    std::string _chainIcon;
};

/// The exclamation or question mark over a quest giver, following the player's quests.
class QuestSignView : public SignView {
public:
    void Init(MapObjectQuest& mapObjectQuest);
    /// Any quest changed; updates of quests outside the giver's chain are ignored.
    void OnQuestUpdate(const game::Quest* quest);
    /// The animation last played; empty before any.
    const std::string& State() const { return _state; }

    std::string_view TypeName() const override { return "QuestSignView"; }

protected:
    void OnDestroy() override;

private:
    engine::Handle<MapObjectQuest> _mapObjectQuest;
    foundation::Disposable _updates;
    std::string _state;
};

} // namespace game

/*
 * Ties a quest giver's title icon and its exclamation or question mark to the player's quests. The
 * icon takes its quest from the giver's entity in Init, and UpdateButtons then chooses between the
 * quest button and the previous-quest text. The sign subscribes to quest updates and works out its
 * animation afresh from the player's records at each relevant one. Without player data the icon
 * falls back to the text and the sign keeps its state.
 */
#include "game/hud/QuestViews.h"

#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/IUserData.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/ui/IWindowsController.h"
#include "game/ui/IconPlacer.h"
#include "game/world/MapBase.h"
#include "game/world/MapObjectBase.h"
#include "game/world/buildings/MapObjectQuest.h"

namespace game {

namespace {

UserQuests* CurrentUserQuests() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Quests() : nullptr;
}

// Looks one parent up only; a grandchild of `code` does not match.
bool IsOrHasParent(const Quest& quest, const char* code) {
    if (quest.ModelId == code) return true;
    const Quest* parent = quest.ParentQuest();
    return parent && parent->ModelId == code;
}

} // namespace

void QuestIconView::Init(MapObjectBase& owner) {
    _owner = &owner;
    _inited = true;
    const Entity* entity = owner.UserMapObject() ? owner.UserMapObject()->GetEntity() : nullptr;
    _quest = entity ? entity->GivingQuest() : nullptr;
    if (engine::ui::Text* text = _text.Get()) text->SetText(Game::Localize("finish_prev_quest"));
    // Without a quest the buttons get no click handlers and keep their authored visibility.
    if (!owner.UserMapObject() || !_quest) return;
    if (ButtonText* button = _button.Get()) button->SetText(Game::Localize(_quest->TitleKey()));
    // Cleared first, so a repeated Init with a quest outside both chains does not keep the earlier
    // path.
    _chainIcon.clear();
    if (IsOrHasParent(*_quest, Quest::MAIN_QUEST)) _chainIcon = _mainChainIcon;
    else if (IsOrHasParent(*_quest, Quest::SHIP_QUEST)) _chainIcon = _shipChainIcon;
    if (!_chainIcon.empty() && _icon.Get()) 
        IconPlacer::LoadFromAssets(_icon.Get(), _chainIcon, true, false, true).Catch([](const std::exception_ptr&) {});
    engine::Handle<QuestIconView> self(this);
    if (BasicButton* search = _searchPreviousBtn.Get())
        search->SetOnClick([self] {
            if (QuestIconView* view = self.Get()) view->SearchPrevious();
        });
    if (ButtonText* button = _button.Get())
        button->SetOnClick([self] {
            if (QuestIconView* view = self.Get()) view->OnClickInvoke();
        });
    UpdateButtons();
}

void QuestIconView::UpdateButtons() {
    // OnEnable can call this before Init has set the quest.
    if (!_quest) return;
    UserQuests* quests = CurrentUserQuests();
    const bool open = quests && (quests->Get(*_quest) || quests->CanInitQuest(*_quest));
    if (ButtonText* button = _button.Get()) button->GetGameObject().SetActive(open);
    if (engine::GameObject* container = _textContainer.Get()) container->SetActive(!open);
}

// Does nothing without a previous quest, a current map or a place on it to show.
void QuestIconView::SearchPrevious() {
    const game::Quest* previous = _quest ? _quest->PreviousQuest() : nullptr;
    MapBase* map = Game::Instance() ? Game::Instance()->CurrentMap.Value().get() : nullptr;
    if (!previous || !map) return;
    int needLevel = 0;
    if (engine::Transform* place = map->GetTransformForQuest(*previous, needLevel))
        map->ShowTarget(place, std::string(), needLevel);
}

void QuestIconView::OnClickInvoke() {
    MapObjectBase* giver = Owner();
    IUserMapObject* record = giver ? giver->UserMapObject() : nullptr;
    if (record && Game::Instance()) Game::Windows().OpenQuestWindow(*record);
}

void QuestSignView::Init(MapObjectQuest& mapObjectQuest) {
    _mapObjectQuest = &mapObjectQuest;
    // Drops the earlier subscription, so a repeated Init does not handle each update twice.
    _updates.Dispose();
    if (UserQuests* quests = CurrentUserQuests()) {
        engine::Handle<QuestSignView> self(this);
        _updates = quests->OnQuestUpdate().Subscribe([self](const game::Quest* quest) {
            if (QuestSignView* sign = self.Get()) sign->OnQuestUpdate(quest);
        });
    }
    // Draws the first state at once; the giver's own quest passes the filter below.
    OnQuestUpdate(mapObjectQuest.Quest());
}

void QuestSignView::OnQuestUpdate(const game::Quest* quest) {
    MapObjectQuest* giver = _mapObjectQuest.Get();
    const game::Quest* own = giver ? giver->Quest() : nullptr;
    UserQuests* quests = CurrentUserQuests();
    if (!own || !quest || !quests) return;
    // Lets through the giver's own quest, its direct children and its parent; siblings are
    // ignored.
    if (quest != own && quest->ParentQuest() != own && own->ParentQuest() != quest) return;
    const ServerQuest* record = quests->Data.GetById(own->Id);
    // For the main and ship quests themselves, startable or rewardable children do not affect the
    // mark; a repairable child still does.
    const bool mainChain = own->ModelId == Quest::MAIN_QUEST || own->ModelId == Quest::SHIP_QUEST;
    const bool canInitChild = !mainChain && quests->CanInitSomeChildQuest(*own);
    const bool canRewardChild = !mainChain && quests->CanRewardSomeChildQuest(*own);
    const bool canRepairChild = quests->CanStartRepairSomeChildQuest(*own);
    const AnimationData* state = nullptr;
    if (!record) {
        state = quests->CanInitQuest(*own) ? &EXCLAMATION_ON() : &EXCLAMATION_OFF();
    } else if (canInitChild || canRepairChild) {
        state = &EXCLAMATION_ON();
    } else {
        const bool rewardable = canRewardChild || record->CanGetReward(Game::Static().Quests());
        state = rewardable ? &QUESTION_ON() : &QUESTION_OFF();
    }
    _state = state->Name();
    SetState(*state);
}

void QuestSignView::OnDestroy() {
    _updates.Dispose();
    SignView::OnDestroy();
}

} // namespace game

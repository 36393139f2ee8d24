/*
 * Shows the player's listed quests as lines in a fold-out panel and keeps them in step with the
 * quest data. At each quest update QuestsPanel::Refresh() compares the listed records with its
 * lines, destroys those no longer listed and clones the template for new ones. Each line also
 * subscribes to the same updates and redraws its own text. Lines do not own their records, so they
 * check them against the user's data before reading.
 */
#include "game/hud/shell/QuestsPanel.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/Game.h"
#include "game/data/localization/GameLocalization.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/world/MapBase.h"

namespace game {

namespace {

UserQuests* CurrentUserQuests() {
    UserData* user = Game::Instance() ? UserData::Current() : nullptr;
    return user ? user->Quests() : nullptr;
}

// HasTables() is asked first, so callers get null rather than a table that is not loaded yet.
const Quests* QuestTable() {
    return Game::Instance() && Game::Static().HasTables() ? &Game::Static().Quests() : nullptr;
}

} // namespace

// --- QuestItemView -----------------------------------------------------------------------

void QuestItemView::Init(ServerQuest& quest) {
    _quest = &quest;
    // The id is copied because _quest may go stale; Record() can then look the quest up without
    // touching the old pointer.
    _questId = quest.Id;
    // Ends the subscription of an earlier Init(), so a reused line does not redraw twice.
    _updates.Dispose();
    engine::Handle<QuestItemView> self(this);
    if (UserQuests* quests = CurrentUserQuests())
        _updates = quests->OnQuestUpdate().Subscribe([self](const game::Quest* changed) {
            if (QuestItemView* line = self.Get()) line->UpdateVisual(changed);
        });
    UpdateVisual(nullptr);
    if (BasicButton* search = _btnSearch.Get())
        search->SetOnClick([self] {
            if (QuestItemView* line = self.Get()) line->Search();
        });
}

// Finds the record by id and returns it only if it is the very object given to Init(). If quest 12
// was replaced by a new record with the same id, the addresses differ and the result is null;
// _quest itself is compared but not dereferenced.
ServerQuest* QuestItemView::Record() const {
    UserQuests* quests = CurrentUserQuests();
    ServerQuest* record = quests ? quests->Data.GetById(_questId) : nullptr;
    // A profile that replaced its records leaves this line nothing to read.
    return record == _quest ? record : nullptr;
}

void QuestItemView::UpdateVisual(const game::Quest* changed) {
    const Quests* table = QuestTable();
    ServerQuest* record = Record();
    const game::Quest* data = record && table ? record->Data(*table) : nullptr;
    // Compares addresses of static quest data, so an update for another quest ends here, while
    // null passes and forces a redraw.
    if (!data || (changed && changed != data)) return;
    if (engine::ui::Text* title = _title.Get()) title->SetText(Game::Localize(data->TitleKey()));
    engine::ui::Text* desc = _desc.Get();
    if (!desc) return;
    // Quests waiting for or under repair show a repair text without a counter. If that text has no
    // localization entry the line is left blank instead of showing the raw key.
    if (record->CanStartRepair(*table) || record->IsUnderRepair(*table)) {
        const std::string key = data->DescShortRepairKey();
        const GameLocalization* texts = Game::Localization();
        desc->SetText(texts && texts->ContainsKey(key) ? Game::Localize(key) : std::string());
        return;
    }
    // With Progress 3 and NeedCount 10 the description ends in " (3/10)".
    desc->SetText(Game::Localize(data->DescShortKey()) + " (" + std::to_string(record->Progress) + "/" +
                  std::to_string(data->NeedCount) + ")");
}

void QuestItemView::Search() {
    const Quests* table = QuestTable();
    ServerQuest* record = Record();
    const game::Quest* data = record && table ? record->Data(*table) : nullptr;
    MapBase* map = Game::Instance() ? Game::Instance()->CurrentMap.Value().get() : nullptr;
    if (!data || !map) return;
    // Handed to GetTransformForQuest() first and then to ShowTarget(), so the lookup has to come
    // before the call that shows the target.
    int needLevel = 0;
    if (engine::Transform* place = map->GetTransformForQuest(*data, needLevel))
        map->ShowTarget(place, std::string(), needLevel);
}

void QuestItemView::OnDestroy() {
    _updates.Dispose();
    engine::Component::OnDestroy();
}

// --- QuestsPanel -------------------------------------------------------------------------

void QuestsPanel::Awake() {
    if (engine::ui::Text* text = _text.Get()) text->SetText(Game::Instance() ? Game::Localize("quests") : "quests");
    engine::Handle<QuestsPanel> self(this);
    // Starts folded, to match _isVisible, which is false at first.
    if (engine::GameObject* list = _listContainer.Get()) list->SetActive(false);
    if (UserQuests* quests = CurrentUserQuests())
        _updates = quests->OnQuestUpdate().Subscribe([self](const game::Quest*) {
            if (QuestsPanel* panel = self.Get()) panel->Refresh();
        });
    Refresh();
}

void QuestsPanel::Start() {
    // After the button's own wake-up, which takes over its click event.
    engine::Handle<QuestsPanel> self(this);
    if (BasicButton* btn = _btn.Get())
        btn->SetOnClick([self] {
            if (QuestsPanel* panel = self.Get()) panel->Toggle();
        });
}

// Works by difference: with lines for A and B and a list of B and C, A is destroyed, B is kept
// with its state and C is added at the end. Records are matched by address, so a replaced record
// gets a new line.
void QuestsPanel::Refresh() {
    const Quests* table = QuestTable();
    UserQuests* quests = CurrentUserQuests();
    const std::vector<ServerQuest*> listed =
        table && quests ? quests->Data.AllToPanel(*table) : std::vector<ServerQuest*>{};
    // An empty list only switches the panel off. Its old lines stay in _items until the next
    // refresh that has something to list sorts them out.
    if (listed.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    std::erase_if(_items, [&listed](const engine::Handle<QuestItemView>& handle) {
        QuestItemView* line = handle.Get();
        // A line destroyed elsewhere leaves an empty handle, which is dropped here.
        if (!line) return true;
        if (std::find(listed.begin(), listed.end(), line->Quest()) != listed.end()) return false;
        line->GetEngine().Destroy(line->GetGameObject());
        return true;
    });
    QuestItemView* tmpl = _itemTemplate.Get();
    if (!tmpl) return;
    engine::GameObject& object = tmpl->GetGameObject();
    // The template is switched on while it is copied so that the copies start active, and switched
    // off again below so that it does not show as a line itself.
    object.SetActive(true);
    engine::GameObject* parent = _listContainer.Get() ? _listContainer.Get() : object.Parent();
    for (ServerQuest* quest : listed) {
        const bool shown = std::any_of(_items.begin(), _items.end(), [quest](const engine::Handle<QuestItemView>& h) {
            return h.Get() && h.Get()->Quest() == quest;
        });
        if (shown) continue;
        engine::GameObject& copy = GetEngine().Instantiate(object, parent);
        if (auto* line = copy.GetComponent<QuestItemView>()) {
            line->Init(*quest);
            _items.emplace_back(line);
        }
    }
    object.SetActive(false);
}

// The list switches at once while the arrow takes TOGGLE_SECONDS to turn. A turn still running is
// killed first, so that quick clicks do not leave two tweens rotating the same arrow.
void QuestsPanel::Toggle() {
    _isVisible = !_isVisible;
    if (engine::ui::Image* arrow = _arrow.Get()) {
        if (_arrowTween.IsActive()) _arrowTween.Kill();
        _arrowTween = engine::DOLocalRotate(arrow->GetTransform(), glm::vec3(0.f, 0.f, _isVisible ? 180.f : 0.f),
                                            TOGGLE_SECONDS, false);
    }
    if (engine::GameObject* list = _listContainer.Get()) list->SetActive(_isVisible);
}

// Leaves out lines already marked for destruction, whose handles may still resolve.
std::vector<QuestItemView*> QuestsPanel::Items() const {
    std::vector<QuestItemView*> out;
    for (const auto& handle : _items)
        if (QuestItemView* line = handle.Get(); line && !line->GetGameObject().IsDestroying()) out.push_back(line);
    return out;
}

// Stops the updates and the arrow's tween before the base class finishes the teardown.
void QuestsPanel::OnDestroy() {
    _updates.Dispose();
    if (_arrowTween.IsActive()) _arrowTween.Kill();
    engine::Component::OnDestroy();
}

} // namespace game

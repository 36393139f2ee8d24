// The quest fixture's bodies, compiled once for every test executable that uses it.
#include "engine/camera/Camera.h"
#include "game/windows/GameWindowsController.h"
#include "game/windows/QuestFixture.h"

namespace game::test {

// Sets up quests on a loaded HUD with real windows and adverts that finish only when told. SetUp
// loads the game, adds the main camera and gives chosen entities known codes and zones; tests then
// rewrite quest rows, set quest states and build a map of quest givers. Table rows are changed in
// the loaded static data, so all of this needs a loaded game. Finish completes the advert shown
// last, and Opened collects the class names of opened windows.
void QuestAdverts::ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone, std::function<void()>) {
    shown.push_back(point);
    pending = std::move(onDone);
}

void QuestAdverts::Finish() {
    // Moved out before the call, so a callback that shows another advert can store its own
    // `pending` without replacing the function being run.
    auto done = std::move(pending);
    AdOptions options;
    // With nothing shown the id is 0; otherwise it is the last point asked for.
    options.Adp_id = shown.empty() ? 0 : shown.back();
    if (done) done(options);
}

QuestFixture::QuestFixture() {
    Services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
        auto ads = std::make_unique<QuestAdverts>();
        Ads = ads.get();
        return ads;
    };
    Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
        auto windows = std::make_unique<GameWindowsController>(holder);
        Stack = windows.get();
        // Subscribed before the controller is handed over, so windows opened during the load are
        // noted too.
        opened = windows->WindowOpened().Subscribe([this](const IWindowsController::WindowPtr& w) {
            if (w) Opened.push_back(w->ClassName());
        });
        return windows;
    };
}

QuestFixture::~QuestFixture() {
    opened.Dispose();
    // The game would otherwise keep a pointer to `map`, a member that is destroyed before the
    // engine.
    if (Game::Instance()) Game::Instance()->CurrentMap.SetValue(nullptr);
}

void QuestFixture::SetUp() {
    ASSERT_NO_FATAL_FAILURE(LoadHud());
    engine::GameObject& camera = Engine.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    Player->LevelRecord.SetValue(Game::Static().PlayerLevels().Get(1));
    RenameEntity(SIDE, "Quester_Side", 1);
    RenameEntity(REEF, "Quester_Reef", 2);
    RenameEntity(PART, "Quester_Part", 1);
    RenameEntity(BUILD, "Quester_Build", 1);
    quests = Player->Quests();
    ASSERT_NE(quests, nullptr);
}

void QuestFixture::RenameEntity(int id, const std::string& code, int zone) {
    // Works on a copy, so the fields not set here keep their loaded values.
    Entity row = E(id);
    row.ModelId = code;
    row.ZoneId = zone;
    RowWriter<Entities, Entity>::Of(Game::Static().Entities()).insert_or_assign(id, std::move(row));
}

void QuestFixture::Rewrite(int id, int from, const std::function<void(Quest&)>& change) {
    Quest row = Q(from);
    row.Id = id;
    // The row takes everything from `from` except its id and code. Rewrite(7, 3, f) stores a copy
    // of quest 3 under 7 with the Id and ModelId of quest 7; `f` runs last and may override either
    // field, but the key stays 7.
    row.ModelId = Q(id).ModelId;
    change(row);
    RowWriter<Quests, Quest>::Of(Game::Static().Quests()).insert_or_assign(id, std::move(row));
}

ServerQuest& QuestFixture::State(int id, int progress, bool rewarded, std::int64_t timeEnd) {
    ServerQuest record;
    record.Id = id;
    record.Progress = progress;
    record.IsRewarded = rewarded;
    record.TimeEnd = timeEnd;
    quests->Data.Current.insert_or_assign(id, std::move(record));
    // The stored record, not the local one, so a test can go on changing it.
    return quests->Data.Current.at(id);
}

void QuestFixture::MakeMap(const std::vector<int>& givers) {
    for (int id : givers) {
        const Entity& entity = E(id);
        engine::GameObject& object = Engine.CreateObject(entity.ModelId, &root);
        if (id == MAIN) object.AddComponent<MapObjectQuestMain>();
        else if (id == SHIP) object.AddComponent<MapObjectShip>();
        else object.AddComponent<MapObjectQuest>();
        // Places givers apart by id: entity 3 stands at x = 30, entity 4 at x = 40.
        object.GetTransform().SetPosition({static_cast<float>(id) * 10.f, 0.f, 0.f});
        userMap.Add(entity);
    }
    map.Init(&userMap, {}, &Game::Static().Entities());
    // The fixture owns the map, so the shared pointer gets a deleter that does nothing.
    Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(&map, [](MapBase*) {}));
}

void QuestFixture::ReadyAdvert() {
    PartnerFake& partner = Ads->Add("fake");
    partner.LoadAll(true);
    ServerAd ad;
    ad.AdvertType = ServerAd::REWARD;
    ServerAdPartner entry;
    entry.PointId = 10;
    // Equals the name of the partner added above, and the point id equals the key of the map
    // below.
    entry.Name = "fake";
    entry.Available = true;
    ad.Partners.push_back(entry);
    std::map<std::int32_t, ServerAd> ads{{10, ad}};
    Player->Ads()->Update(&ads, false);
}

int QuestFixture::CountOpened(const std::string& type) const {
    int n = 0;
    for (const std::string& name : Opened) n += name == type;
    return n;
}

void QuestFixture::PressBack() {
    Seconds(0.4);  // past the opening, which ignores the key
    Input->TapKey(engine::KeyCode::Escape);
    Frames(2);
}

void QuestFixture::CloseAll() {
    Stack->CloseAllScreens("test");
    Seconds(0.6);
}

} // namespace game::test

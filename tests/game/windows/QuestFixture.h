#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/core/Game.h"
#include "game/data/static/StaticData.h"
#include "game/data/static/tables/Entities.h"
#include "game/data/static/tables/Quests.h"
#include "game/net/records/ServerAd.h"
#include "game/net/records/ServerQuests.h"
#include "game/player/UserAds.h"
#include "game/player/UserData.h"
#include "game/player/UserQuests.h"
#include "game/ui/IWindowsController.h"
#include "game/world/MapBase.h"
#include "game/world/buildings/MapObjectQuest.h"
#include "game/world/units/UnitView.h"
#include "game/hud/HudFixture.h"
#include "game/player/AdsFixture.h"
#include "support/game/UserMapFake.h"

namespace game::test {

/// Writes a loaded static table in place. Rows are replaced whole (their links found
/// again), never added: the table's records must not move.
template <class Table, class Row>
struct RowWriter : Table {
    static IdMap<Row>& Of(const Table& table) {
        auto member = &RowWriter::MutableAll;
        return (const_cast<Table&>(table).*member)();
    }
};

/// Adverts whose rewarded completion waits for the test.
class QuestAdverts : public PartnersAdsFake {
public:
    bool IsRewardAvailable(UserAdType point) const override { return loaded && point == 10; }
    void ShowAdPoint(UserAdType point, std::function<void(const AdOptions&)> onDone, std::function<void()>) override {
        shown.push_back(point);
        pending = std::move(onDone);
    }
    void Finish() {
        auto done = std::move(pending);
        AdOptions options;
        options.Adp_id = shown.empty() ? 0 : shown.back();
        if (done) done(options);
    }
    bool loaded = true;
    std::vector<UserAdType> shown;
    std::function<void(const AdOptions&)> pending;
};

/// The loaded game with the real HUD and windows, and a map of quest givers published as
/// the current map. Unused buildings of the design data are renamed into quest givers:
/// "Quester_Side" (zone 1), "Quester_Reef" (zone 2), "Quester_Part" (zone 1) and
/// "Quester_Build" (zone 1); each test gives them quests with `Rewrite`.
class QuestFixture : public HudFixture {
public:
    static constexpr int SIDE = 6, REEF = 5, PART = 10, BUILD = 3, MAIN = 7, SHIP = 8;

    QuestFixture() {
        Services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
            auto ads = std::make_unique<QuestAdverts>();
            Ads = ads.get();
            return ads;
        };
        Services.Windows = [this](engine::GameObject* holder) -> std::unique_ptr<IWindowsController> {
            auto windows = std::make_unique<GameWindowsController>(holder);
            Stack = windows.get();
            opened = windows->WindowOpened().Subscribe([this](const IWindowsController::WindowPtr& w) {
                if (w) Opened.push_back(w->ClassName());
            });
            return windows;
        };
    }
    ~QuestFixture() override {
        opened.Dispose();
        if (Game::Instance()) Game::Instance()->CurrentMap.SetValue(nullptr);
    }

    void SetUp() override {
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

    const Quest& Q(int id) const { return *Game::Static().Quests().Get(id, false); }
    const Entity& E(int id) const { return *Game::Static().Entities().Get(id, false); }

    void RenameEntity(int id, const std::string& code, int zone) {
        Entity row = E(id);
        row.ModelId = code;
        row.ZoneId = zone;
        RowWriter<Entities, Entity>::Of(Game::Static().Entities()).insert_or_assign(id, std::move(row));
    }
    /// Row `id` becomes a copy of row `from` (which has the needed item wanted) changed by
    /// `change`, keeping its id and code.
    void Rewrite(int id, int from, const std::function<void(Quest&)>& change) {
        Quest row = Q(from);
        row.Id = id;
        row.ModelId = Q(id).ModelId;
        change(row);
        RowWriter<Quests, Quest>::Of(Game::Static().Quests()).insert_or_assign(id, std::move(row));
    }

    /// The player's record of a quest, set as given.
    ServerQuest& State(int id, int progress, bool rewarded = false, std::int64_t timeEnd = 0) {
        ServerQuest record;
        record.Id = id;
        record.Progress = progress;
        record.IsRewarded = rewarded;
        record.TimeEnd = timeEnd;
        quests->Data.Current.insert_or_assign(id, std::move(record));
        return quests->Data.Current.at(id);
    }

    /// A map with a giver per entity id, initialised and published as the current map.
    void MakeMap(const std::vector<int>& givers) {
        for (int id : givers) {
            const Entity& entity = E(id);
            engine::GameObject& object = Engine.CreateObject(entity.ModelId, &root);
            if (id == MAIN) object.AddComponent<MapObjectQuestMain>();
            else if (id == SHIP) object.AddComponent<MapObjectShip>();
            else object.AddComponent<MapObjectQuest>();
            object.GetTransform().SetPosition({static_cast<float>(id) * 10.f, 0.f, 0.f});
            userMap.Add(entity);
        }
        map.Init(&userMap, {}, &Game::Static().Entities());
        Game::Instance()->CurrentMap.SetValue(std::shared_ptr<MapBase>(&map, [](MapBase*) {}));
    }

    /// A reward advert ready at point 10 of the player.
    void ReadyAdvert() {
        PartnerFake& partner = Ads->Add("fake");
        partner.LoadAll(true);
        ServerAd ad;
        ad.AdvertType = ServerAd::REWARD;
        ServerAdPartner entry;
        entry.PointId = 10;
        entry.Name = "fake";
        entry.Available = true;
        ad.Partners.push_back(entry);
        std::map<std::int32_t, ServerAd> ads{{10, ad}};
        Player->Ads()->Update(&ads, false);
    }

    int CountOpened(const std::string& type) const {
        int n = 0;
        for (const std::string& name : Opened) n += name == type;
        return n;
    }
    /// The back key, as the window stack reads it.
    void PressBack() {
        Seconds(0.4);  // past the opening, which ignores the key
        Input->TapKey(engine::KeyCode::Escape);
        Frames(2);
    }
    /// Closes every window there is, the follow-ups included, and lets the closes end.
    void CloseAll() {
        Stack->CloseAllScreens("test");
        Seconds(0.6);
    }

    QuestAdverts* Ads = nullptr;
    UserQuests* quests = nullptr;
    std::vector<std::string> Opened;
    foundation::Disposable opened;
    UserMapFake userMap;
    engine::GameObject& root = Engine.CreateObject("Map_1");
    Map& map = root.AddComponent<Map>();
};

} // namespace game::test

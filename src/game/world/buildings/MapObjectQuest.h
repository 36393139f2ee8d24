#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "foundation/promise/Promise.h"
#include "foundation/reactive/Disposable.h"
#include "game/hud/MapObjectPanels.h"
#include "game/hud/QuestViews.h"
#include "game/world/MapObjectBase.h"
#include "game/world/animation/AbstractAnimationController.h"

namespace game {

struct Quest;
class Quests;
class ServerQuest;
class UserQuests;

/// A quest giver: takes the quest items out of the player's cargo and opens its quest
/// window when the player stands still next to it and no window is open.
class MapObjectQuest : public MapObjectBase {
public:
    engine::Handle<QuestIconView> _questView;
    engine::Handle<QuestSignView> _sign;
    engine::Handle<AbstractAnimationController> _animator;

    static void Describe(auto& d) {
        MapObjectBase::Describe(d);
        d.Field("_questView", &MapObjectQuest::_questView);
        d.Field("_sign", &MapObjectQuest::_sign);
        d.Field("_animator", &MapObjectQuest::_animator);
    }

    /// The quest this giver gives; null before `Init` or when its entity gives none.
    const game::Quest* Quest() const { return _quest; }

    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    /// Any quest changed.
    virtual void OnQuestUpdate(const game::Quest* quest);
    void OnPlayerCollideEnter(PlayerView& player) override;
    void OnPlayerCollideStay(PlayerView& player) override;
    void OnPlayerCollideExit(PlayerView& player) override;

    std::string_view TypeName() const override { return "MapObjectQuest"; }

protected:
    void OnDestroy() override;
    /// The user's state of this giver's quest; null when not started or without quests.
    ServerQuest* QuestState() const;
    /// The user has no state for the quest and cannot start it yet.
    bool IsQuestLocked() const;
    /// The player's cargo hands the quest items over; true when it gave any.
    bool CollectQuestItems(PlayerView& player) const;

    const game::Quest* _quest = nullptr;
    bool _wasWindowOpened = false;

private:
    foundation::Disposable _questUpdates;
};

/// A pirate freed by a quest of the main line.
struct Pirate {
    std::string QuestId;
    engine::Handle<engine::GameObject> PirateObject;

    static void Describe(auto& d) {
        d.Field("QuestId", &Pirate::QuestId);
        d.Field("PirateObject", &Pirate::PirateObject);
    }
};

/// Moves a cloud from a quest giver to a target in a short camera scene. Control, camera
/// and the input lock come back on every path, also when the cloud goes early.
struct CloudMove {
    static constexpr const char* LOCK = "ShowPirateMove";
    static constexpr float MIN_SECONDS = 3.f;
    static constexpr float SECONDS_PER_UNIT = 0.01f;

    static float Duration(float distance);
};

/// The main quest giver: shows the pirates its quests freed.
class MapObjectQuestMain : public MapObjectQuest {
public:
    std::vector<Pirate> _pirates;
    std::string _boomParticles;

    static void Describe(auto& d) {
        MapObjectQuest::Describe(d);
        d.Field("_pirates", &MapObjectQuestMain::_pirates);
        d.Field("_boomParticles", &MapObjectQuestMain::_boomParticles);
    }

    void Init(IUserMapObject* userMapObject, MapBase* map) override;
    /// The main giver is never hidden and never collects on quest updates.
    void OnQuestUpdate(const game::Quest*) override {}
    void UpdatePirates();
    engine::GameObject* GetPirateByQuest(const game::Quest& quest) const;
    /// The pirate cloud flies from the quest's giver to the freed pirate.
    foundation::Promise<void> ShowPirateMove(const game::Quest& quest);

    std::string_view TypeName() const override { return "MapObjectQuestMain"; }
};

/// The ship: plays its repair stage.
class MapObjectShip : public MapObjectQuest {
public:
    static const std::vector<AnimationData>& LEVELS();
    static const std::vector<AnimationData>& LEVELS_PROCESS();

    std::string _boomParticles;

    static void Describe(auto& d) {
        MapObjectQuest::Describe(d);
        d.Field("_boomParticles", &MapObjectShip::_boomParticles);
    }

    bool IsRepairing() const { return _isRepairing; }
    void SetIsRepairing(bool value);

    void OnQuestUpdate(const game::Quest* quest) override;
    /// The ship-part cloud flies from the quest's giver to the ship.
    foundation::Promise<void> ShowPartMove(const game::Quest& quest);

    std::string_view TypeName() const override { return "MapObjectShip"; }

private:
    std::vector<const game::Quest*> _childQuests;
    bool _childQuestsFilled = false;
    bool _isRepairing = false;
};

} // namespace game

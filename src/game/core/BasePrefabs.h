#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/fields/RecordDecl.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Material.h"
#include "foundation/fields/MathFields.h"
#include "foundation/math/Color.h"
#include "game/ui/ButtonsDictionary.h"

namespace game {

/// One look in both of the engine's material kinds: sprite renderers and interface
/// skeletons draw with `Renderer`, interface images with `Ui`.
struct LookMaterial {
    std::shared_ptr<engine::Material> Renderer;
    engine::ui::MaterialPtr Ui;

    static LookMaterial Of(const std::string& name, const std::string& shader) {
        auto ui = std::make_shared<engine::ui::Material>(shader);
        ui->SetName(name);
        return {std::make_shared<engine::Material>(name, shader), std::move(ui)};
    }
};

/// Shared templates, colours and materials beside the central object (`Game.BasePrefabs`).
/// The view templates of the world and the UI join it with their subsystems.
class BasePrefabs final : public engine::Component {
public:
    std::int32_t MapId = 1;
    foundation::Color TextGoodColor{0, 1, 0, 1};
    foundation::Color TextRedColor{1, 0, 0, 1};
    /// Resource path of the preloader's template; empty: a plain view is built in code.
    std::string PreloaderScreen;
    /// Resource path of the floating text's template (a `FloatingText`).
    std::string FloatingTextTemplate = "UI/FloatingText";
    /// The dialog button templates by kind.
    game::ButtonsDictionary ButtonsDictionary;
    /// Resource path of the reward flights' view (an `ItemCountViewWithName`).
    std::string DropItemView = "UI/DropItemView";
    /// Resource paths of the map's characters and of the eaten-unit decorations (by index).
    std::string PlayerTemplate = "Units/Player";
    std::string BotDeliveryTemplate = "Units/BotDelivery";
    std::string BotCatcherTemplate = "Units/BotCatcher";
    std::vector<std::string> DeadUnitTemplates;
    /// Resource paths of the quest scenes' clouds and of the units' marks.
    std::string PirateCloudTemplate = "Prefabs/PirateCloud";
    std::string ShipPartCloudTemplate = "Prefabs/ShipPartCloud";
    std::string HealthBarTemplate = "Prefabs/HealthBar";
    std::string AlarmTemplate = "Prefabs/Alarm";
    /// Resource path of the "+N" experience label over a caught unit (an `XPIconView`).
    std::string XPIconTemplate = "Prefabs/XPIcon";

    /// The disabled look, its semi-transparent form, and the normal looks of sprite
    /// renderers and interface skeletons (interface images go back to no material).
    LookMaterial DisableMaterial = LookMaterial::Of("DisableMaterial", "UI/Grayscale");
    LookMaterial DisableMaterialAlpha = LookMaterial::Of("DisableMaterialAlpha", "UI/GrayscaleAlpha");
    LookMaterial DefaultSpriteMaterial = LookMaterial::Of("DefaultSpriteMaterial", "Sprites/Default");
    LookMaterial DefaultSkeletonMaterial = LookMaterial::Of("DefaultSkeletonMaterial", "Skeleton/Graphic");

    static void Describe(auto& d) {
        d.Field("MapId", &BasePrefabs::MapId);
        d.Field("TextGoodColor", &BasePrefabs::TextGoodColor);
        d.Field("TextRedColor", &BasePrefabs::TextRedColor);
        d.Field("PreloaderScreen", &BasePrefabs::PreloaderScreen);
        d.Field("FloatingTextTemplate", &BasePrefabs::FloatingTextTemplate);
        d.Field("ButtonsDictionary", &BasePrefabs::ButtonsDictionary);
        d.Field("DropItemView", &BasePrefabs::DropItemView);
        d.Field("PlayerTemplate", &BasePrefabs::PlayerTemplate);
        d.Field("BotDeliveryTemplate", &BasePrefabs::BotDeliveryTemplate);
        d.Field("BotCatcherTemplate", &BasePrefabs::BotCatcherTemplate);
        d.Field("DeadUnitTemplates", &BasePrefabs::DeadUnitTemplates);
        d.Field("PirateCloudTemplate", &BasePrefabs::PirateCloudTemplate);
        d.Field("ShipPartCloudTemplate", &BasePrefabs::ShipPartCloudTemplate);
        d.Field("HealthBarTemplate", &BasePrefabs::HealthBarTemplate);
        d.Field("AlarmTemplate", &BasePrefabs::AlarmTemplate);
        d.Field("XPIconTemplate", &BasePrefabs::XPIconTemplate);
    }

    std::string_view TypeName() const override { return "BasePrefabs"; }
};
FIELDS_RECORD(BasePrefabs);

} // namespace game

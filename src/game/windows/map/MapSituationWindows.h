#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "foundation/tween/Tween.h"
#include "game/ui/AbstractWindow.h"
#include "game/ui/ButtonText.h"

namespace game {

/// A window that tells the player about a situation on the map and closes with its one
/// button. The HUD hides while it is on top.
class MapSituationWindow : public AbstractWindow {
public:
    engine::Handle<engine::ui::Text> _title;
    engine::Handle<ButtonText> _btnOk;

    static void Describe(auto& d) {
        AbstractWindow::Describe(d);
        d.Field("_title", &MapSituationWindow::_title);
        d.Field("_btnOk", &MapSituationWindow::_btnOk);
    }

    std::string Title() const;
    std::string ButtonLabel() const;

protected:
    /// Title and button texts; the button closes the window.
    void Setup(const std::string& title, const std::string& button);
};

/// After a death; the player respawns when it has closed.
class DeadWindow : public MapSituationWindow {
public:
    static constexpr std::string_view TYPE = "DeadWindow";
    /// Closes the other windows; none while new windows are locked.
    static DeadWindow* Of();
    void Init();
    std::string_view TypeName() const override { return TYPE; }
};

/// After a level-up opened zones and their gates were shown.
class OpenZoneWindow : public MapSituationWindow {
public:
    static constexpr std::string_view TYPE = "OpenZoneWindow";
    static OpenZoneWindow* Of();
    void Init();
    std::string_view TypeName() const override { return TYPE; }
};

/// The camera looks at a target; a level the player lacks pulses on the HUD's level panel,
/// lifted above the window, until the window closes.
class TargetDetectedWindow : public MapSituationWindow {
public:
    static constexpr std::string_view TYPE = "TargetDetectedWindow";
    static TargetDetectedWindow* Of(const std::string& title, int needLevel);
    void Init(const std::string& title, int needLevel);
    bool IsPulsing() const { return _levelTween.IsActive(); }
    std::string_view TypeName() const override { return TYPE; }

protected:
    void OnClose() override;

private:
    int _needLevel = 0;
    bool _lentPanel = false;
    foundation::Tween _levelTween;
};

/// After a completed main or ship quest; the window below stays, minimised.
class ComingSoonWindow : public MapSituationWindow {
public:
    static constexpr std::string_view TYPE = "ComingSoonWindow";
    engine::Handle<engine::ui::Text> _desc;

    static void Describe(auto& d) {
        MapSituationWindow::Describe(d);
        d.Field("_desc", &ComingSoonWindow::_desc);
    }

    static ComingSoonWindow* Of();
    void Init();
    std::string_view TypeName() const override { return TYPE; }
};

} // namespace game

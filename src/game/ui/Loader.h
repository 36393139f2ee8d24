#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/tween/Tween.h"
#include "game/net/IQueryManagerHost.h"

namespace game {

/// The busy overlay: a spinner over a dimmed back that fades in and out. A tap on it can
/// cancel what it waits for.
class Loader : public engine::Component, public ILoadingOverlay {
public:
    static constexpr float SPIN_DEGREES_PER_FRAME = -2.f;

    static void Describe(auto& d) {
        d.Field("image", &Loader::image);
        d.Field("back", &Loader::back);
        d.Field("alpha_back", &Loader::AlphaBack);
        d.Field("fade_time", &Loader::FadeTime);
    }

    float AlphaBack = 0.4f;
    float FadeTime = 0.5f;  // seconds

    void Show() override { Show(nullptr); }
    /// `onClickAction`, when given, runs at a tap on the overlay, which then hides.
    /// Shown already (or hiding): only the tap action changes, and a hide fade turns back.
    void Show(std::function<void()> onClickAction) override;
    /// Nothing when hidden; without a back to fade, hides at once.
    void Hide(bool instantly) override;
    bool IsShowing() const;
    bool IsHiding() const { return _hiding; }
    engine::ui::Button& Button();

    void SetParts(engine::ui::Image* spinner, engine::ui::Image* dimBack);
    engine::ui::Image* Spinner() const { return image.Get(); }
    engine::ui::Image* Back() const { return back.Get(); }

    std::string_view TypeName() const override { return "Loader"; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void FadeBack(float alpha, bool deactivateAtEnd);

    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Image> back;
    foundation::Tween fadeTween;
    engine::Handle<engine::ui::Button> _button;
    bool _hiding = false;
};

} // namespace game

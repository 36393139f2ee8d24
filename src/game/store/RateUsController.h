#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "game/store/IRateUsController.h"
#include "sdk/review/ReviewService.h"

namespace game {

/// Asks the player to rate the game through the store's in-app review, from a minimum
/// level. A component of the central object; its routines run over frames while it is
/// active. Main thread only.
class RateUsController final : public engine::Component, public IRateUsController {
public:
    using ManagerFactory = std::function<std::unique_ptr<sdk::review::IReviewManager>()>;

    /// How review managers are made (one per preparation); null restores the stand-in over
    /// `DefaultScript()`.
    static void SetManagerFactory(ManagerFactory factory);
    static std::shared_ptr<sdk::review::ReviewScript> DefaultScript();

    bool ShowRateUsOnNextWin() const { return _showRateUsOnNextWin; }
    /// True starts preparing a review request at once.
    void SetShowRateUsOnNextWin(bool value) override;
    void PrepareRateUs() { PrepareReview(); }
    /// From the minimum level: the "RateUs: call" log, then the review flow.
    void ShowRateUs() override;
    /// A player model exists and its level is at least the setting's minimum.
    static bool LevelCondition();

    bool HasPreparedRequest() const { return _playReviewInfo.has_value(); }
    bool IsBusy() const { return _request || _launch; }

protected:
    void Update() override;

private:
    void PrepareReview();
    void StartReview();
    void Launch();

    bool _showRateUsOnNextWin = false;
    std::unique_ptr<sdk::review::IReviewManager> _reviewManager;
    std::optional<sdk::review::ReviewInfo> _playReviewInfo;
    std::shared_ptr<sdk::review::ReviewOperation> _request;
    std::shared_ptr<sdk::review::ReviewOperation> _launch;
    /// A review flow waits for the preparation in progress.
    bool _launchAfterPrepare = false;
};

} // namespace game

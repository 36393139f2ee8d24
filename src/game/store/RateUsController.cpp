/*
 * Runs the in-app review as two operations polled once per frame: a request that yields the review
 * info, then a launch that uses it up. ShowRateUs checks the player's level and either launches at
 * once with prepared info or notes that a launch should follow the request. Update moves finished
 * operations on and clears them, so a flow advances only while the component is updated.
 */
#include "game/store/RateUsController.h"

#include <string>

#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/logs/ServerLogs.h"
#include "game/player/UserData.h"

namespace game {

namespace {

// Built on first use, so it can be set at any point of start-up without depending on the order of
// static initialisation.
RateUsController::ManagerFactory& Factory() {
    static RateUsController::ManagerFactory factory;
    return factory;
}

std::unique_ptr<sdk::review::IReviewManager> MakeManager() {
    if (Factory()) return Factory()();
    return std::make_unique<sdk::review::ReviewManagerStandIn>(RateUsController::DefaultScript());
}

void LogError(sdk::review::ReviewErrorCode code) {
    GameLogger::error(std::string("Cant load requestInfo: ") + sdk::review::NameOf(code));
}

} // namespace

void RateUsController::SetManagerFactory(ManagerFactory factory) { Factory() = std::move(factory); }

std::shared_ptr<sdk::review::ReviewScript> RateUsController::DefaultScript() {
    static auto script = std::make_shared<sdk::review::ReviewScript>();
    return script;
}

void RateUsController::SetShowRateUsOnNextWin(bool value) {
    _showRateUsOnNextWin = value;
    if (value) PrepareReview();
}

bool RateUsController::LevelCondition() {
    UserData* user = UserData::Current();
    if (!user) return false;
    const game::Settings* settings = Game::Instance() ? Game::Settings() : nullptr;
    // Before the game or its settings exist, the default value of the Settings type serves as the
    // minimum.
    const int minLevel = settings ? settings->RATE_US_MIN_LEVEL : game::Settings{}.RATE_US_MIN_LEVEL;
    return user->LevelNumber() >= minLevel;
}

void RateUsController::ShowRateUs() {
    if (!LevelCondition()) return;
    ServerLogs::SendLog("RateUs: call");
    StartReview();
}

void RateUsController::PrepareReview() {
    // The manager answers its own operations: it stays while one of them runs.
    if (_request || _launch) return;
    _reviewManager = MakeManager();
    _request = _reviewManager ? _reviewManager->RequestReviewFlow() : nullptr;
}

void RateUsController::StartReview() {
    if (_launch) return;  // one flow at a time
    if (_playReviewInfo) {
        Launch();
        return;
    }
    if (!_request) PrepareReview();
    // When no request could be made the flag stays false, and this prompt is dropped instead of
    // waiting for an answer that cannot come.
    _launchAfterPrepare = _request != nullptr;
}

void RateUsController::Launch() {
    if (!_playReviewInfo || !_reviewManager) return;
    _launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
}

void RateUsController::Update() {
    if (_request && _request->IsDone()) {
        // The operation leaves its member before its result is handled, so IsBusy no longer counts
        // it.
        std::shared_ptr<sdk::review::ReviewOperation> request = std::move(_request);
        _request.reset();
        // A request that ends without an error but also without a result is logged as a failure
        // too.
        if (request->Error() != sdk::review::ReviewErrorCode::NoError || !request->Result()) LogError(request->Error());
        else _playReviewInfo = request->Result();
        if (_launchAfterPrepare) {
            _launchAfterPrepare = false;
            Launch();
        }
    }
    // Not an else branch: a launch started just above that is already done gets finished in the
    // same frame.
    if (_launch && _launch->IsDone()) {
        std::shared_ptr<sdk::review::ReviewOperation> launch = std::move(_launch);
        _launch.reset();
        // Used once: the next prompt prepares a new request.
        _playReviewInfo.reset();
        if (launch->Error() != sdk::review::ReviewErrorCode::NoError) LogError(launch->Error());
        else ServerLogs::SendLog("RateUs: Android, no errors");
    }
}

} // namespace game

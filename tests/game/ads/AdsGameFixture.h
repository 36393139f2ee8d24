#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdvertisingController.h"
#include "game/ads/GoogleMobileAdsConsentController.h"
#include "game/ads/partners/AbstractMobileAdvertising.h"
#include "game/core/GameReloader.h"
#include "game/net/logs/LogOperation.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/PlayerFixture.h"
#include "sdk/ads/MobileAdsScripted.h"

namespace game::test {

/// Also keeps the advertising server logs and the advert-shown requests.
class AdsProviderRecorder : public PlayerProviderRecorder {
public:
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override;
    Answer RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override;
    /// The data of the first server log of that action; null when there is none.
    const foundation::fields::Json* Log(const std::string& action) const;

    std::vector<std::pair<std::string, foundation::fields::Json>> logs;
    std::vector<std::string> adStats;  // "stat" of every "ad" log, in order
    std::vector<foundation::fields::Json> adShows;
};

/// A partner serving the three full-screen formats and the offerwall: it counts the
/// loads and starts the frame asks of it; the test reports the SDK's events.
class TestPartner : public AbstractMobileAdvertising {
public:
    std::string Name() const override { return "test_ad"; }
    void UpdateData(const std::map<std::string, std::string>&) override {}
    void StartShowInterstitial() override;
    void StartShowReward() override;
    void StartShowRewardedInterstitial() override;
    void LoadRewardAd() override;
    void LoadRewardedInterstitialAd() override;
    void LoadInterstitialAd() override;
    void LoadOfferwallAd() override;

    int loads = 0;
    int starts = 0;
    std::function<void()> onStart;
};

/// Scripted answers: late by frames, from a worker thread, failing, never.
sdk::ScriptedAnswer LateBy(int frames);
sdk::ScriptedAnswer FromWorker();
sdk::ScriptedAnswer Failing(std::string message);
sdk::ScriptedAnswer Never();

/// What a view's caller received.
struct Received {
    int completions = 0;
    int closes = 0;
    std::optional<AdvertParams> params;
    AbstractMobileAdvertising::OnComplete Complete();
    std::function<void()> Close();
};

/// The loaded game with the real advertising controller, the consent controller and the
/// scripted mobile ads SDK; `Script` is read when the central object is made.
class AdsGame : public PlayerFixture {
public:
    AdsGame();

    /// Loads the game and registers a ready test partner.
    void LoadWithPartner();
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }
    /// Enough frames for the wait on the game's activation and the step after it.
    void Settle() { Frames(14); }
    static void SetActive(bool active) { GameReloader::Current()->SetIsActive(active); }

    sdk::AdsScript Script;
    sdk::MobileAdsScripted* Sdk = nullptr;
    AdvertisingController* Controller = nullptr;
    AdsProviderRecorder* AdsProvider = nullptr;
    std::shared_ptr<TestPartner> Partner;
};

} // namespace game::test

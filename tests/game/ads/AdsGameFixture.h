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
    void MultiRequest(std::shared_ptr<AbstractOperation> operation) override {
        if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
            auto* request = dynamic_cast<const LogRequest*>(log->RequestObject());
            if (request) {
                logs.emplace_back(request->action, request->data.value_or(foundation::fields::Json()));
                if (request->action == "ad" && request->data)
                    adStats.push_back((*request->data)["stat"].get<std::string>());
            }
        }
        PlayerProviderRecorder::MultiRequest(std::move(operation));
    }
    Answer RequestAny(std::shared_ptr<AbstractOperation> operation, bool needLock) override {
        if (auto* shown = dynamic_cast<AdShowOperation*>(operation.get()))
            adShows.push_back(foundation::fields::ToJson(*shown->Request()));
        return PlayerProviderRecorder::RequestAny(std::move(operation), needLock);
    }
    /// The data of the first server log of that action; null when there is none.
    const foundation::fields::Json* Log(const std::string& action) const {
        for (const auto& [a, data] : logs)
            if (a == action) return &data;
        return nullptr;
    }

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
    void StartShowInterstitial() override {
        ++starts;
        if (onStart) onStart();
    }
    void StartShowReward() override {
        ++starts;
        if (onStart) onStart();
    }
    void StartShowRewardedInterstitial() override {
        ++starts;
        if (onStart) onStart();
    }
    void LoadRewardAd() override {
        ++loads;
        AbstractMobileAdvertising::LoadRewardAd();
    }
    void LoadRewardedInterstitialAd() override {
        ++loads;
        AbstractMobileAdvertising::LoadRewardedInterstitialAd();
    }
    void LoadInterstitialAd() override {
        ++loads;
        AbstractMobileAdvertising::LoadInterstitialAd();
    }
    void LoadOfferwallAd() override {
        ++loads;
        AbstractMobileAdvertising::LoadOfferwallAd();
    }

    int loads = 0;
    int starts = 0;
    std::function<void()> onStart;
};

/// Scripted answers: late by frames, from a worker thread, failing, never.
inline sdk::ScriptedAnswer LateBy(int frames) {
    sdk::ScriptedAnswer answer;
    answer.frames = frames;
    return answer;
}
inline sdk::ScriptedAnswer FromWorker() {
    sdk::ScriptedAnswer answer;
    answer.worker = true;
    return answer;
}
inline sdk::ScriptedAnswer Failing(std::string message) {
    sdk::ScriptedAnswer answer;
    answer.result = sdk::ScriptedAnswer::Result::Failure;
    answer.message = std::move(message);
    return answer;
}
inline sdk::ScriptedAnswer Never() {
    sdk::ScriptedAnswer answer;
    answer.never = true;
    return answer;
}

/// What a view's caller received.
struct Received {
    int completions = 0;
    int closes = 0;
    std::optional<AdvertParams> params;
    AbstractMobileAdvertising::OnComplete Complete() {
        return [this](const AdvertParams& p) {
            ++completions;
            params = p;
        };
    }
    std::function<void()> Close() {
        return [this] { ++closes; };
    }
};

/// The loaded game with the real advertising controller, the consent controller and the
/// scripted mobile ads SDK; `Script` is read when the central object is made.
class AdsGame : public PlayerFixture {
public:
    AdsGame() {
        Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
            auto provider = std::make_unique<AdsProviderRecorder>();
            provider->calls = Calls;
            Provider = provider.get();
            Recorder = provider.get();
            AdsProvider = provider.get();
            return provider;
        };
        Services.MobileAds = [this]() -> std::shared_ptr<sdk::IMobileAds> {
            auto ads = std::make_shared<sdk::MobileAdsScripted>(Script);
            Sdk = ads.get();
            return ads;
        };
        Services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
            auto controller = std::make_unique<AdvertisingController>();
            Controller = controller.get();
            return controller;
        };
        Services.ConsentController = []() -> std::unique_ptr<IConsentController> {
            return std::make_unique<GoogleMobileAdsConsentController>();
        };
    }

    /// Loads the game and registers a ready test partner.
    void LoadWithPartner() {
        Load();
        Partner = std::make_shared<TestPartner>();
        Partner->SetInited(true);
        Controller->RegisterPartner("test_ad", Partner);
    }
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

// The advertising game fixture's bodies, compiled once for every test executable that
// uses it.
#include "game/ads/AdsGameFixture.h"

namespace game::test {

void AdsProviderRecorder::MultiRequest(std::shared_ptr<AbstractOperation> operation) {
    // The operation is only inspected here; whatever its type, the base receives it afterwards.
    if (auto* log = dynamic_cast<LogOperation*>(operation.get())) {
        auto* request = dynamic_cast<const LogRequest*>(log->RequestObject());
        if (request) {
            // A request without data is stored with a default Json value, so the action is listed
            // either way.
            logs.emplace_back(request->action, request->data.value_or(foundation::fields::Json()));
            if (request->action == "ad" && request->data)
                adStats.push_back((*request->data)["stat"].get<std::string>());
        }
    }
    // The move comes last because log and request point into the operation.
    PlayerProviderRecorder::MultiRequest(std::move(operation));
}

AdsProviderRecorder::Answer AdsProviderRecorder::RequestAny(std::shared_ptr<AbstractOperation> operation,
                                                            bool needLock) {
    if (auto* shown = dynamic_cast<AdShowOperation*>(operation.get()))
        adShows.push_back(foundation::fields::ToJson(*shown->Request()));
    return PlayerProviderRecorder::RequestAny(std::move(operation), needLock);
}

// Finds the first entry with this action; later repeats have to be read from logs. The pointer
// leads into that list, so use it before more requests are recorded.
const foundation::fields::Json* AdsProviderRecorder::Log(const std::string& action) const {
    for (const auto& [a, data] : logs)
        if (a == action) return &data;
    return nullptr;
}

// A start is only counted and reported to the hook; nothing here completes the advert. The three
// kinds share one counter, so starts alone does not tell which was shown.
void TestPartner::StartShowInterstitial() {
    ++starts;
    if (onStart) onStart();
}

void TestPartner::StartShowReward() {
    ++starts;
    if (onStart) onStart();
}

void TestPartner::StartShowRewardedInterstitial() {
    ++starts;
    if (onStart) onStart();
}

// Unlike the starts, the load goes on to the base class after being counted. The four kinds of
// advert share the loads counter.
void TestPartner::LoadRewardAd() {
    ++loads;
    AbstractMobileAdvertising::LoadRewardAd();
}

void TestPartner::LoadRewardedInterstitialAd() {
    ++loads;
    AbstractMobileAdvertising::LoadRewardedInterstitialAd();
}

void TestPartner::LoadInterstitialAd() {
    ++loads;
    AbstractMobileAdvertising::LoadInterstitialAd();
}

void TestPartner::LoadOfferwallAd() {
    ++loads;
    AbstractMobileAdvertising::LoadOfferwallAd();
}

// Like the builders below, changes only what its case needs and leaves the other fields of the
// answer at their defaults.
sdk::ScriptedAnswer LateBy(int frames) {
    sdk::ScriptedAnswer answer;
    answer.frames = frames;
    return answer;
}

sdk::ScriptedAnswer FromWorker() {
    sdk::ScriptedAnswer answer;
    answer.worker = true;
    return answer;
}

sdk::ScriptedAnswer Failing(std::string message) {
    sdk::ScriptedAnswer answer;
    answer.result = sdk::ScriptedAnswer::Result::Failure;
    answer.message = std::move(message);
    return answer;
}

sdk::ScriptedAnswer Never() {
    sdk::ScriptedAnswer answer;
    answer.never = true;
    return answer;
}

// The callback writes into this object, which must outlive the advert that holds it. Repeated
// completions add to the count, but params keeps the last set only.
AbstractMobileAdvertising::OnComplete Received::Complete() {
    return [this](const AdvertParams& p) {
        ++completions;
        params = p;
    };
}

std::function<void()> Received::Close() {
    return [this] { ++closes; };
}

AdsGame::AdsGame() {
    // These factories run when the game asks for a service, so the observer pointers are set then
    // and not by this constructor.
    Services.ServiceProvider = [this]() -> std::unique_ptr<IMobileServiceProvider> {
        auto provider = std::make_unique<AdsProviderRecorder>();
        // Replaces the provider's list with the fixture's, so its entries join those of the other
        // fakes.
        provider->calls = Calls;
        // The three pointers lead to the same provider, which the caller owns.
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

void AdsGame::LoadWithPartner() {
    // Controller is filled in by its factory, so loading has to come before the registration
    // below.
    Load();
    Partner = std::make_shared<TestPartner>();
    // Marked as initialised first, so the controller receives a partner that is already in that
    // state.
    Partner->SetInited(true);
    Controller->RegisterPartner("test_ad", Partner);
}

} // namespace game::test

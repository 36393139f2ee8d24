// The advert fakes' and the ads fixture's bodies, compiled once for every test executable
// that uses them.
#include "game/player/AdsFixture.h"

namespace game::test {

// The advert does not finish by itself: both callbacks wait in shown until the test calls one.
void PartnerFake::ShowInterstitial(UserAdType adPoint, OnComplete onComplete, std::function<void()> onFail) {
    shown.push_back({"interstitial", adPoint, std::move(onComplete), std::move(onFail)});
}

void PartnerFake::ShowOfferwallAd(OnComplete onComplete, std::function<void()> onClose) {
    // An offerwall has no advert point, so 0 is stored. The last slot holds the close callback
    // here, but the failure callback for an interstitial.
    shown.push_back({"offerwall", 0, std::move(onComplete), std::move(onClose)});
}

bool PartnerFake::ShowRewardAd(UserAdType adType, OnComplete onComplete, std::function<void()> onClose) {
    // Recorded before the answer, so a reward that startsReward refuses is still listed.
    shown.push_back({"reward", adType, std::move(onComplete), std::move(onClose)});
    return startsReward;
}

void PartnerFake::LoadAll(bool loaded) {
    IsRewardLoadedReactive.SetValue(loaded);
    IsRewardedInterstitialLoadedReactive.SetValue(loaded);
    IsInterstitialLoadedReactive.SetValue(loaded);
    IsOfferwallLoadedReactive.SetValue(loaded);
}

void PartnersAdsFake::UpdatePartner(const std::string& name, const std::map<std::string, std::string>& data) {
    updated.emplace_back(name, data);
}

void PartnersAdsFake::GetStandardReward(UserAdType pointType, std::function<void()>, bool, const AdvertParams* extra) {
    rewards.push_back(pointType);
    // Copies the parameters, as the pointer belongs to the caller. Null becomes an empty set,
    // which keeps this list in step with rewards.
    rewardParams.push_back(extra ? *extra : AdvertParams{});
}

PartnerFake& PartnersAdsFake::Add(const std::string& name) {
    auto partner = std::make_shared<PartnerFake>();
    // Adding a name again replaces its entry, so use the returned reference only while that
    // partner is held.
    _partners[name] = partner;
    return *partner;
}

AdsFixture::AdsFixture() {
    GameTime::SetClock(&Clock);
    GameTime::MarkNotActual();
    Services.AdvertisingController = [this]() -> std::unique_ptr<IAdvertisingController> {
        auto ads = std::make_unique<PartnersAdsFake>();
        // Ownership goes to the caller and Partners merely observes; it is set when the factory
        // runs, not here.
        Partners = ads.get();
        return ads;
    };
}

AdsFixture::~AdsFixture() {
    // The static clock pointer must not outlive the fixture that set it.
    GameTime::SetClock(nullptr);
    GameTime::MarkNotActual();
}

} // namespace game::test

/*
 * Runs banner, native and app open adverts on the mobile ads SDK and hands native advert content
 * to the game's widgets. Unit ids arrive through UpdateData; the first change of any id starts
 * Init, and OnSdkInitialized then loads the formats that had to wait for the SDK. SDK callbacks
 * queue their work on the main thread, and those that use the partner check its lifetime handle
 * there before touching it. Banner events go on to the shared event operations of the base class,
 * while app open adverts keep their own cycle in which a close or a failed opening loads the next
 * one.
 */
#include "game/ads/partners/AdmobAdvertising.h"

#include <stdexcept>

#include "engine/ui/Sprite.h"
#include "game/core/Game.h"
#include "game/core/logging/GameLogger.h"
#include "game/core/util/Utils.h"
#include "game/data/static/tables/Settings.h"
#include "game/net/logs/ServerLogs.h"
#include "game/net/operations/ItemOperations.h"
#include "game/player/UserAds.h"
#include "game/services/IServiceProvider.h"

namespace game {

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

// A missing key gives an empty string, which Changed then treats as "no new value", so the server
// may send only some of the ids.
std::string Get(const std::map<std::string, std::string>& data, const char* key) {
    auto it = data.find(key);
    return it == data.end() ? std::string{} : it->second;
}

// An empty value never replaces a held id. With "a" held, "" and "a" give false and "b" gives
// true.
bool Changed(const std::string& value, const std::string& held) { return !value.empty() && value != held; }

} // namespace

AdmobAdvertising::AdmobAdvertising() { ++_alive; }

// The qualified call names this class's own Destroy. After an explicit Destroy the _destroyed flag
// skips the SDK part, so running it again here releases nothing twice.
AdmobAdvertising::~AdmobAdvertising() { AdmobAdvertising::Destroy(); }

// May be null, so callers test the result before using it.
sdk::IMobileAds* AdmobAdvertising::Sdk() { return Game::MobileAds(); }

// The keys are shared by banner paid events, the "nbanner" server log and the parameters of a
// native show, so renaming one changes all three.
AdvertParams AdmobAdvertising::ValueParams(const sdk::AdValue& value) {
    return {{"currencyCode", value.currencyCode}, {"precision", value.precision}, {"value", value.value}};
}

void AdmobAdvertising::Destroy() {
    if (!_destroyed) {
        _destroyed = true;
        --_alive;
        // Unsubscribes from the very SDK object that Init subscribed to, rather than asking Sdk()
        // again, because the subscription id belongs to that object.
        if (_subscribedSdk && _appStateSubscription) _subscribedSdk->UnsubscribeAppState(_appStateSubscription);
        _appStateSubscription = 0;
        _subscribedSdk = nullptr;
        if (_bannerView) {
            // Handlers are cleared before the view is destroyed, so an event raised during Destroy
            // finds nothing to call. The load failure and paid handlers take an argument, hence
            // their separate assignments.
            _bannerView->OnLoaded = _bannerView->OnOpened = _bannerView->OnClosed = nullptr;
            _bannerView->OnLoadFailed = nullptr;
            _bannerView->OnPaid = nullptr;
            _bannerView->Destroy();
            _bannerView.reset();
        }
        _nativeLoader.reset();
        if (_appOpenAd) _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    // Stands outside the guard, so the base part runs on every call, including the one from the
    // destructor.
    AbstractMobileAdvertising::Destroy();
}

void AdmobAdvertising::UpdateData(const std::map<std::string, std::string>& data) {
    const std::string rwrd = Get(data, GA_RWRD), inter = Get(data, GA_INT), rwrdInt = Get(data, GA_RWRD_INT),
                      banner = Get(data, GA_BANNER), appOpen = Get(data, GA_APP_OPEN), native = Get(data, GA_NATIVE_BANNER);
    // All comparisons are made before anything is stored, because store overwrites the held ids
    // they compare against.
    const bool rwrdChanged = Changed(rwrd, _adMobRewardId), interChanged = Changed(inter, _adMobInterstitialId),
               rwrdIntChanged = Changed(rwrdInt, _adMobRewardedInterstitialId),
               bannerChanged = Changed(banner, BannerUnitId), appOpenChanged = Changed(appOpen, _adMobAppOpenId),
               nativeChanged = Changed(native, _adMobNativeBannerId);
    // Settings that bring nothing new end here, so repeated server data neither starts the SDK nor
    // reloads an advert.
    if (!rwrdChanged && !interChanged && !rwrdIntChanged && !bannerChanged && !appOpenChanged && !nativeChanged) return;
    // Taken before Init can run, since Init sets the flag at once. The last condition needs to
    // know whether the partner was already running when this data came.
    const bool wasInited = Inited();
    auto store = [this](bool changed, std::string& held, const std::string& value, const char* key) {
        if (!changed) return;
        held = value;
        Log(std::string(" ") + key + " = " + value);
    };
    store(rwrdChanged, _adMobRewardId, rwrd, GA_RWRD);
    store(interChanged, _adMobInterstitialId, inter, GA_INT);
    store(rwrdIntChanged, _adMobRewardedInterstitialId, rwrdInt, GA_RWRD_INT);
    store(bannerChanged, BannerUnitId, banner, GA_BANNER);
    store(appOpenChanged, _adMobAppOpenId, appOpen, GA_APP_OPEN);
    if (nativeChanged) {
        _adMobNativeBannerId = native;
        Log(std::string(GA_NATIVE_BANNER) + " = " + native);
        // A first start loads the native advert once the SDK has answered.
        if (!Inited()) {
            Init();
            return;
        }
        LoadNativeBanner();
    }
    // Any new id is enough to start the partner, even if it is only the banner's.
    if (!Inited()) Init();
    // Reloads only on a running SDK. If the first data brings this id, wasInited is false and
    // OnSdkInitialized does the load; if a new id comes after the SDK has answered, both flags are
    // true and the load happens here. An id that arrives in between is stored and picked up by
    // OnSdkInitialized.
    if (wasInited && _wasAsyncInited && rwrdIntChanged && !_adMobRewardedInterstitialId.empty())
        LoadRewardedInterstitialAd();
}

void AdmobAdvertising::Init() {
    Log("Init");
    // Set before the SDK has answered, so Inited means "started". _wasAsyncInited is the flag that
    // tells the SDK is ready.
    SetInited(true);
    if (sdk::IMobileAds* sdk = Sdk()) {
        foundation::LifetimeHandle alive = Alive();
        _subscribedSdk = sdk;
        _appStateSubscription = sdk->SubscribeAppState([this, alive](sdk::AppState state) {
            // The lifetime check sits inside the queued step, not around it: the partner may be
            // destroyed between the SDK's call and the main thread's turn.
            Game::ExecuteOnMainThread([this, alive, state] {
                if (alive.IsAlive()) OnAppStateChanged(state);
            });
        });
    }
    foundation::LifetimeHandle alive = Alive();
    auto start = [this, alive] {
        // start may run long after Init, once earlier libraries have finished, so both the partner
        // and the SDK are looked up again here.
        sdk::IMobileAds* sdk = alive.IsAlive() ? Sdk() : nullptr;
        if (!sdk) {
            // Without an SDK no answer will ever come, so the promise is resolved here to let the
            // start-ups queued behind it go on.
            if (alive.IsAlive()) _initPromise.TryResolve();
            return;
        }
        // The whole answer runs on the main thread: its server logs keep their order there.
        sdk->Initialize([this, alive](const sdk::AdapterStatusMap& adapters) {
            Game::ExecuteOnMainThread([this, alive, adapters] {
                if (alive.IsAlive()) OnSdkInitialized(adapters);
            });
        });
    };
    Game* game = Game::Instance();
    if (!game) {
        start();
        return;
    }
    // The native start-ups run one after another: later users of the promise wait for this SDK too.
    foundation::Promise<void> next;
    foundation::Promise<void> init = _initPromise;
    // Links this SDK into the chain: when the earlier libraries are done, start runs, and when
    // _initPromise settles, next resolves. The promises are captured by value, so this step needs
    // no partner member to reach them.
    game->LoadNativeLibrariesPromise.Finally([start, init, next]() mutable {
        start();
        init.Finally([next]() mutable { next.TryResolve(); });
    });
    // Replaced only after the old promise has its continuation. Attaching to next instead would
    // make this start-up wait for itself.
    game->LoadNativeLibrariesPromise = next;
}

void AdmobAdvertising::OnSdkInitialized(const sdk::AdapterStatusMap& adapters) {
    for (const auto& [name, state] : adapters) {
        const std::string text =
            "Adapter: " + name + (state == sdk::AdapterState::Ready ? " is initialized." : " not ready.");
        Log(text);
        SendLog(text);
    }
    Log("Initialized async");
    // From here on UpdateData may load a changed rewarded interstitial itself.
    _wasAsyncInited = true;
    if (!_adMobRewardedInterstitialId.empty()) LoadRewardedInterstitialAd();
    foundation::LifetimeHandle alive = Alive();
    // The native load is put off by a frame, and the id is read when the step runs, so an id
    // stored in the meantime is the one used.
    Utils::NextFrame(1).Then([this, alive] {
        if (alive.IsAlive() && !_adMobNativeBannerId.empty()) LoadNativeBanner();
    });
    _initPromise.TryResolve();
}

void AdmobAdvertising::LogNativeEvent(const std::string& name, const std::string& args) {
    Log(name + "; args = " + args);
}

void AdmobAdvertising::LoadNativeBanner() {
    if (!Inited() || _adMobNativeBannerId.empty()) {
        Log("LoadNativeBanner failed. Banner is not inited");
        return;
    }
    Log("LoadNativeBanner");
    sdk::IMobileAds* sdk = Sdk();
    if (!sdk) return;
    _nativeLoader = sdk->CreateNativeLoader(_adMobNativeBannerId);
    foundation::LifetimeHandle alive = Alive();
    // Builds a handler that only logs its event name on the main thread. The name is kept as a
    // bare pointer, so pass string literals only.
    auto logged = [this, alive](const char* name) {
        return [this, alive, name] {
            Game::ExecuteOnMainThread([this, alive, name] {
                if (alive.IsAlive()) LogNativeEvent(name);
            });
        };
    };
    _nativeLoader->OnClicked = logged("OnNativeAdClicked");
    _nativeLoader->OnClosed = logged("OnNativeAdClosed");
    _nativeLoader->OnImpression = logged("OnNativeAdImpression");
    _nativeLoader->OnOpening = logged("OnNativeAdOpening");
    _nativeLoader->OnFailedToLoad = [this, alive](const sdk::AdError& error) {
        Game::ExecuteOnMainThread([this, alive, error] {
            if (alive.IsAlive()) LogNativeEvent("OnAdFailedToLoad", foundation::fields::Json{{"message", error.message}}.dump());
        });
    };
    _nativeLoader->OnLoaded = [this, alive](std::shared_ptr<sdk::INativeAd> ad) {
        if (!ad) return;
        // Subscribed where the SDK calls, so a paid event right after the load is not
        // missed; the value and its server log belong to the main thread, queued after
        // the advert itself.
        ad->OnPaidEvent = [](const sdk::AdValue& value) {
            // Captures no partner, so a payment is still recorded and logged after the partner has
            // gone.
            Game::ExecuteOnMainThread([value] {
                NativeAdValue = value;
                foundation::fields::Json data = foundation::fields::Json::object();
                for (const auto& [key, v] : ValueParams(value)) data[key] = v;
                ServerLogs::SendLog("nbanner", data);
                GameLogger::debug("[ADS][ADMOB] OnPaidEvent");
            });
        };
        Game::ExecuteOnMainThread([this, alive, ad] {
            if (!alive.IsAlive()) return;
            NativeAd = ad;
            LogNativeEvent("OnNativeAdLoaded");
        });
    };
    // The previous advert and its paid value go before the new load starts, so OnNativeAdShow
    // cannot report an old price with a new advert.
    NativeAd.reset();
    NativeAdValue.reset();
    _nativeLoader->Load();
}

void AdmobAdvertising::OnNativeAdShow(UserAdType point) {
    // Stays empty until a paid event has arrived for the current advert; the show is reported
    // either way.
    std::optional<AdvertParams> params;
    if (NativeAdValue) params = ValueParams(*NativeAdValue);
    IServiceProvider* provider = Game::ServiceProvider();
    if (!provider) return;
    auto operation = std::make_shared<AdShowOperation>(point, point, std::string{}, std::vector<ItemCount>{}, false, params);
    // The result is not awaited, and the empty handler drops a failed request so that it does not
    // disturb the show.
    provider->RequestAny(operation, true).Catch([](const std::exception_ptr&) {});
}

void AdmobAdvertising::StartShowInterstitial() { throw std::logic_error("AdmobAdvertising: interstitials are not implemented"); }
void AdmobAdvertising::StartShowReward() { throw std::logic_error("AdmobAdvertising: rewarded adverts are not implemented"); }
void AdmobAdvertising::StartShowRewardedInterstitial() {
    throw std::logic_error("AdmobAdvertising: rewarded interstitials are not implemented");
}

void AdmobAdvertising::LoadBannerAd(AdSizeType size, AdPosition position) {
    AbstractMobileAdvertising::LoadBannerAd(size, position);
    sdk::IMobileAds* sdk = Sdk();
    if (!sdk) return;
    // Only AnchoredAdaptive asks the SDK for a full width size; Standard and SmartBanner both get
    // the standard one.
    const sdk::AdSize adSize = size == AdSizeType::AnchoredAdaptive ? sdk->AnchoredAdaptiveFullWidth() : sdk->StandardBannerSize();
    _bannerView = sdk->CreateBannerView(BannerUnitId, adSize, position);
    foundation::LifetimeHandle alive = Alive();
    // Wraps a step so that it runs on the main thread and only while the partner lives. That check
    // is what allows the steps to capture this.
    auto main = [alive](std::function<void()> step) {
        Game::ExecuteOnMainThread([alive, step = std::move(step)] {
            if (alive.IsAlive()) step();
        });
    };
    _bannerView->OnLoaded = [this, main] { main([this] { OnBannerLoaded(nullptr); }); };
    _bannerView->OnLoadFailed = [this, main](const sdk::AdError& error) {
        main([this, error] { OnBannerLoadFailed(error.message); });
    };
    _bannerView->OnOpened = [this, main] { main([this] { OnBannerOpened(); }); };
    _bannerView->OnClosed = [this, main] { main([this] { OnBannerClosed(); }); };
    _bannerView->OnPaid = [this, main](const sdk::AdValue& value) {
        main([this, value] { OnBannerPaidEvent(ValueParams(value)); });
    };
    // Comes after all handlers are set, so that no early event is lost.
    _bannerView->Load();
}

void AdmobAdvertising::BannerShow() {
    if (_bannerView) {
        _bannerView->Hide();
        _bannerView->Show();
    }
    IsBannerShown.SetValue(true);
}

void AdmobAdvertising::BannerHide() {
    if (_bannerView) _bannerView->Hide();
    IsBannerShown.SetValue(false);
}

void AdmobAdvertising::BannerDestroy() {
    AbstractMobileAdvertising::BannerDestroy();
    // Cleared before the early return, so the flag ends up false even when there is no view.
    IsBannerShown.SetValue(false);
    if (!_bannerView) return;
    _bannerView->OnLoaded = _bannerView->OnOpened = _bannerView->OnClosed = nullptr;
    _bannerView->OnLoadFailed = nullptr;
    _bannerView->OnPaid = nullptr;
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdmobAdvertising::OnAppStateChanged(sdk::AppState state) {
    Log(std::string("App State changed to : ") + (state == sdk::AppState::Foreground ? "Foreground" : "Background"));
    if (state == sdk::AppState::Foreground) ShowAppOpenAd();
}

bool AdmobAdvertising::IsAppOpenAdAvailable() {
    const bool held = _appOpenAd != nullptr;
    const bool canShow = held && _appOpenAd->CanShowAd();
    // Asked even when no advert is held, so the log below shows all the reasons at once. With an
    // advert held and showable but the point not allowed, it reads total False, _appOpenAd True,
    // CanShowAd True, IsAppOpenAdAvailable False.
    const bool allowed = UserAds::IsAppOpenAdAvailable(APP_OPEN_POINT);
    const bool total = held && canShow && allowed;
    Log(std::string("IsAppOpenAdAvailableTotal = ") + Bool(total));
    Log(std::string("_appOpenAd = ") + Bool(held));
    Log(std::string("CanShowAd = ") + Bool(canShow));
    Log(std::string("IsAppOpenAdAvailable = ") + Bool(allowed));
    return total;
}

void AdmobAdvertising::ShowAppOpenAd() {
    if (!IsAppOpenAdAvailable()) return;
    Log("Showing app open ad");
    Game::ExecuteOnMainThread([] { ServerLogs::AppOpenAdShowingStarted(); });
    // The availability check above has already ensured that _appOpenAd is not null.
    _appOpenAd->Show();
}

void AdmobAdvertising::LoadAppOpenAd() {
    Log("LoadAppOpenAd");
    // The old advert is released first, so during a load, and after a failed one, none is held and
    // IsAppOpenAdAvailable gives false.
    if (_appOpenAd) _appOpenAd->Destroy();
    _appOpenAd.reset();
    CurrentAppOpenState.SetValue(State::LOADING);
    IsAppOpenLoadedReactive.SetValue(false);
    Log("Loading the app open ad.");
    Game::ExecuteOnMainThread([] { ServerLogs::AppOpenAdLoadingStarted(); });
    sdk::IMobileAds* sdk = Sdk();
    if (!sdk) return;
    foundation::LifetimeHandle alive = Alive();
    sdk->LoadAppOpenAd(_adMobAppOpenId, [this, alive](std::shared_ptr<sdk::IAppOpenAd> ad, std::optional<sdk::AdError> error) {
        Game::ExecuteOnMainThread([this, alive, ad, error] {
            if (!alive.IsAlive()) return;
            // A missing advert counts as a failure even without an error; the log text then ends
            // after the colon. No retry is scheduled here.
            if (!ad || error) {
                CurrentAppOpenState.SetValue(State::FAILED);
                Log("app open ad failed to load an ad with error : " + (error ? error->message : std::string{}));
                return;
            }
            _appOpenAd = ad;
            // Raised before the state changes, so an observer of LOADED already finds the flag and
            // the advert in place.
            IsAppOpenLoadedReactive.SetValue(true);
            CurrentAppOpenState.SetValue(State::LOADED);
            auto main = [alive](std::function<void()> step) {
                Game::ExecuteOnMainThread([alive, step = std::move(step)] {
                    if (alive.IsAlive()) step();
                });
            };
            // The handlers capture main and at most this, never ad: an advert holding a shared
            // pointer to itself would not be freed.
            ad->OnPaid = [this, main](const sdk::AdValue& value) {
                main([this, value] {
                    Log("App open ad paid " + std::to_string(value.value) + " " + value.currencyCode + ".");
                    ServerLogs::AppOpenAdShowingFinished(value.currencyCode, value.precision, value.value, APP_OPEN_POINT);
                });
            };
            ad->OnImpression = [main] { main([] { GameLogger::debug("App open ad recorded an impression."); }); };
            ad->OnClicked = [main] { main([] { GameLogger::debug("App open ad was clicked."); }); };
            ad->OnOpened = [main] { main([] { GameLogger::debug("App open ad full screen content opened."); }); };
            ad->OnClosed = [this, main] {
                main([this] {
                    GameLogger::debug("App open ad full screen content closed.");
                    // An advert is used once. The reload destroys the closed one and fetches
                    // another for the next return to the foreground.
                    LoadAppOpenAd();
                });
            };
            ad->OnFailedToOpen = [this, main](const sdk::AdError& openError) {
                main([this, openError] {
                    GameLogger::error("App open ad failed to open full screen content with error : " + openError.message);
                    LoadAppOpenAd();
                });
            };
            Log("App open ad loaded with response : " + ad->ResponseInfo());
            ServerLogs::AppOpenAdLoadingFinished();
        });
    });
}

foundation::Promise<void> AdmobAdvertising::TryShowAppStartAd() {
    Log("TryShowAppStartAd");
    LoadAppOpenAd();
    // With nothing to show, the caller gets a resolved promise and carries on without the three
    // second wait.
    if (!IsAppOpenAdAvailable()) return foundation::Promise<void>::Resolved();
    foundation::Promise<void> done;
    foundation::LifetimeHandle alive = Alive();
    Utils::Wait(3.f, alive, true).Then([this, alive, done]() mutable {
        if (alive.IsAlive()) ShowAppOpenAd();
        done.TryResolve();
    });
    return done;
}

// --- native advert wrapper ------------------------------------------------------------------

namespace {

std::shared_ptr<const engine::ui::Texture> Blank() {
    auto texture = std::make_shared<engine::ui::Texture>();
    texture->name = "blank";
    texture->width = texture->height = 128;
    texture->pixels.assign(128 * 128 * 4, 0);
    return texture;
}

} // namespace

std::shared_ptr<const engine::ui::Texture> NativeAdWrapper::GetIconTexture() const {
    auto texture = _ad ? _ad->IconTexture() : nullptr;
    // Covers both cases, no advert and an advert without an icon, so widgets never receive null.
    return texture ? texture : Blank();
}

std::shared_ptr<const engine::ui::Texture> NativeAdWrapper::GetAdChoicesLogoTexture() const {
    auto texture = _ad ? _ad->AdChoicesLogoTexture() : nullptr;
    return texture ? texture : Blank();
}

// The test texts appear only when there is no advert. An empty text from a real advert is passed
// on as it is.
std::string NativeAdWrapper::GetHeadlineText() const { return _ad ? _ad->Headline() : "Test headline"; }
std::string NativeAdWrapper::GetCallToActionText() const { return _ad ? _ad->CallToAction() : "Test action text"; }
std::string NativeAdWrapper::GetAdvertiserText() const { return _ad ? _ad->Advertiser() : "Test advertiser text"; }
std::string NativeAdWrapper::GetBodyText() const {
    return _ad ? _ad->Body() : "Test body text. Test body text. Test body text.";
}

// Gives false without calling the advert when either the advert or the area is missing; otherwise
// the advert's own answer is returned. The asset-specific methods below all go through here.
bool NativeAdWrapper::Register(sdk::INativeAd::Asset asset, engine::GameObject* area) {
    return _ad && area && _ad->Register(asset, area);
}
bool NativeAdWrapper::RegisterBodyTextGameObject(engine::GameObject* area) { return Register(sdk::INativeAd::Asset::Body, area); }
bool NativeAdWrapper::RegisterIconImageGameObject(engine::GameObject* area) { return Register(sdk::INativeAd::Asset::Icon, area); }
bool NativeAdWrapper::RegisterAdChoicesLogoGameObject(engine::GameObject* area) {
    return Register(sdk::INativeAd::Asset::AdChoicesLogo, area);
}
bool NativeAdWrapper::RegisterHeadlineTextGameObject(engine::GameObject* area) {
    return Register(sdk::INativeAd::Asset::Headline, area);
}
bool NativeAdWrapper::RegisterCallToActionGameObject(engine::GameObject* area) {
    return Register(sdk::INativeAd::Asset::CallToAction, area);
}
bool NativeAdWrapper::RegisterAdvertiserTextGameObject(engine::GameObject* area) {
    return Register(sdk::INativeAd::Asset::Advertiser, area);
}

} // namespace game

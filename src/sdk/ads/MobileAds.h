#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}
namespace engine::ui {
struct Texture;
}

namespace sdk {

/// What the mobile ads SDK and its consent service offer the game. Every callback and
/// event may arrive on a thread of the SDK; the game hands it to its main thread.

enum class AdapterState { NotReady = 0, Ready = 1 };
/// Mediation adapters in the order the SDK lists them.
using AdapterStatusMap = std::vector<std::pair<std::string, AdapterState>>;

struct AdError {
    std::string message;
};

/// A paid event's value; `value` in millionths of the currency unit, as the SDK reports it.
struct AdValue {
    std::string currencyCode;
    std::int32_t precision = 0;
    std::int64_t value = 0;
};

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// Banner size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};

enum class AppState { Foreground = 0, Background = 1 };

/// A loaded native advert: its assets and the areas registered as its clickable parts.
class INativeAd {
public:
    virtual ~INativeAd() = default;
    /// Null when the advert has no such image.
    virtual std::shared_ptr<const engine::ui::Texture> IconTexture() const = 0;
    virtual std::shared_ptr<const engine::ui::Texture> AdChoicesLogoTexture() const = 0;
    virtual std::string Headline() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual std::string Advertiser() const = 0;
    virtual std::string Body() const = 0;
    enum class Asset { Body, Icon, AdChoicesLogo, Headline, CallToAction, Advertiser };
    /// Registers the object as the clickable area of that asset; false when refused.
    virtual bool Register(Asset asset, engine::GameObject* area) = 0;

    std::function<void(const AdValue&)> OnPaidEvent;
};

/// Loads native adverts of one unit id; events are set before `Load`.
class INativeAdLoader {
public:
    virtual ~INativeAdLoader() = default;
    virtual void Load() = 0;

    std::function<void()> OnClicked, OnClosed, OnImpression, OnOpening;
    std::function<void(const AdError&)> OnFailedToLoad;
    std::function<void(std::shared_ptr<INativeAd>)> OnLoaded;
};

class IBannerView {
public:
    virtual ~IBannerView() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnLoaded, OnOpened, OnClosed;
    std::function<void(const AdError&)> OnLoadFailed;
    std::function<void(const AdValue&)> OnPaid;
};

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    std::function<void(const AdValue&)> OnPaid;
    std::function<void()> OnImpression, OnClicked, OnOpened, OnClosed;
    std::function<void(const AdError&)> OnFailedToOpen;
};

/// What the consent service holds for the player after its last form.
enum class ConsentStatus { Unknown = 0, Granted = 1, Denied = 2 };

class IConsentService {
public:
    virtual ~IConsentService() = default;
    /// Opens the privacy-options form; `onClosed` with the form's error, none when it closed normally.
    virtual void ShowPrivacyOptionsForm(std::function<void(std::optional<AdError>)> onClosed) = 0;
    virtual ConsentStatus Status() const = 0;
};

class IMobileAds {
public:
    virtual ~IMobileAds() = default;
    /// Starts the SDK; `onDone` lists each mediation adapter with its state.
    virtual void Initialize(std::function<void(const AdapterStatusMap&)> onDone) = 0;
    virtual std::shared_ptr<INativeAdLoader> CreateNativeLoader(const std::string& unitId) = 0;
    virtual std::shared_ptr<IBannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                          AdPosition position) = 0;
    virtual AdSize StandardBannerSize() const { return {}; }
    /// The anchored adaptive size for the full screen width in the current orientation.
    virtual AdSize AnchoredAdaptiveFullWidth() const { return {360, 56}; }
    /// `onDone` with the advert, or none and the error.
    virtual void LoadAppOpenAd(const std::string& unitId,
                               std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<AdError>)> onDone) = 0;
    /// The application-state notifier; the id ends the subscription.
    virtual int SubscribeAppState(std::function<void(AppState)> onChange) = 0;
    virtual void UnsubscribeAppState(int id) = 0;
    /// The mediation network's consent flag.
    virtual void SetMediationConsent(bool consent) = 0;
    virtual IConsentService& Consent() = 0;
};

} // namespace sdk

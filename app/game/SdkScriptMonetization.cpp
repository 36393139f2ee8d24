/*
 * Covers the mediation and analytics part of the SDK script, and adds a trace line for advert
 * reports to the service provider. ReadMonetizationSection fills the script that
 * UseMediationScript later puts behind a static factory.
 */
#include "SdkScriptMonetization.h"

#include <memory>

#include "foundation/fields/Json.h"
#include <cstdio>

#include "game/ads/partners/IronSourceAdvertising.h"
#include "game/net/operations/ItemOperations.h"
#include "game/services/MobileServiceProvider.h"

namespace runner {

std::optional<bool> ReadMonetizationSection(const std::string& key, const foundation::fields::Json& section,
                                            MonetizationScript& script, std::string& error) {
    if (key == "mediation") return sdk::mediation::ReadMediationSection(section, script.mediation, error);
    if (key == "analytics") return sdk::analytics::ReadAnalyticsSection(section, script.analytics, error);
    return std::nullopt;
}

namespace {

class AdShowLinesProvider : public game::MobileServiceProvider {
public:
    foundation::Promise<ResponsePtr> RequestAny(std::shared_ptr<game::AbstractOperation> operation, bool needLock) override {
        // Looks at the operation before it is moved into the base call. The request itself goes on
        // unchanged, and one without an AdShowRequest prints nothing.
        if (auto* shown = dynamic_cast<game::AdShowOperation*>(operation.get()))
            if (const game::AdShowRequest* request = shown->Request()) std::printf("adshow %d\n", request->adPoint);
        return game::MobileServiceProvider::RequestAny(std::move(operation), needLock);
    }
};

} // namespace

std::unique_ptr<game::MobileServiceProvider> MakeProviderWithAdShowLines() { return std::make_unique<AdShowLinesProvider>(); }

void UseMediationScript(const MonetizationScript& script) {
    // Captures a copy, so the factory does not depend on the lifetime of `script`.
    game::IronSourceAdvertising::SdkFactory = [mediation = script.mediation] {
        auto sdk = std::make_shared<sdk::mediation::MediationScripted>(mediation);
        // Both members share one object, so they work on the same scripted state.
        return game::IronSourceAdvertising::Sdks{sdk, sdk};
    };
}

} // namespace runner

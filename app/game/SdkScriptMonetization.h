#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/fields/RecordDecl.h"
#include "sdk/analytics/AnalyticsStandIn.h"
#include "sdk/mediation/MediationScripted.h"

namespace game {
class MobileServiceProvider;
}

namespace runner {

/// The "mediation" and "analytics" sections of the SDK script.
struct MonetizationScript {
    sdk::mediation::MediationScript mediation;
    sdk::analytics::AnalyticsStandIns analytics;
};

/// Reads `section` when `key` is one of these sections: none when it is not, else whether it fits.
std::optional<bool> ReadMonetizationSection(const std::string& key, const foundation::fields::Json& section,
                                            MonetizationScript& script, std::string& error);

/// The runner's service provider: one line "adshow POINT" for each advert-shown report.
std::unique_ptr<game::MobileServiceProvider> MakeProviderWithAdShowLines();

/// Gives the mediation partner its scripted SDKs.
void UseMediationScript(const MonetizationScript& script);

} // namespace runner

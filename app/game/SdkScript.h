#pragma once

#include <string>

#include "SdkScriptMonetization.h"
#include "sdk/ads/MobileAdsScripted.h"

namespace runner {

/// What the runner's `--sdk FILE` gives the platform stand-ins: one section per SDK.
struct SdkScript {
    /// The "ads" and "consent" sections: the mobile ads SDK and its consent service.
    sdk::AdsScript ads;
    MonetizationScript monetization;
};

/// Reads the JSON object of `path`; false with the reason (a key path) when it does not
/// read or a section does not fit. An unknown section is refused.
bool LoadSdkScript(const std::string& path, SdkScript& script, std::string& error);

} // namespace runner

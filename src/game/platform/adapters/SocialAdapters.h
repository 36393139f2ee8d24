#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/platform/adapters/AbstractSocialAdapter.h"
#include "game/platform/adapters/MobileAdapter.h"

namespace game {

/// The local test mode ("local", or page variables with "isLocal").
class LocalAdapter : public AbstractSocialAdapter {
public:
    explicit LocalAdapter(SocialAdapterParams params);
    std::string TAG() const override { return "[LocalAdapter] "; }
};

/// Makes the adapter of a platform code.
class SocialAdapterFactory {
public:
    using Creator = std::function<std::unique_ptr<AbstractSocialAdapter>(SocialAdapterParams)>;
    /// Platform code to adapter, made anew at each read.
    static std::map<std::string, Creator> CREATORS();
    /// Null (after a warning) for a code without an adapter; throws "No arguments" without
    /// parameters.
    static std::unique_ptr<AbstractSocialAdapter> Create(const std::string& sn, const SocialAdapterParams* params);
};

} // namespace game

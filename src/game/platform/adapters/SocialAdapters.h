#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/platform/adapters/AbstractSocialAdapter.h"

namespace game {

/// The child sign-in adapter a mobile adapter starts with until the sign-in services
/// exist: nobody is logged in; it is initialised at once.
class MobilePlaceholderAdapter : public AbstractSocialAdapter {
public:
    explicit MobilePlaceholderAdapter(SocialAdapterParams params);
    std::string TAG() const override { return "[MobilePlaceholderAdapter] "; }
    bool IsMobile() const override { return true; }
};

/// The adapter of the store builds ("and_ru", "and_hw", "and_amz", "ios"): its child
/// adapter signs in and tells the front.
class MobileAdapter : public AbstractSocialAdapter {
public:
    explicit MobileAdapter(SocialAdapterParams params);
    std::string TAG() const override { return "[MobileAdapter] "; }
    bool IsMobile() const override { return true; }
    const foundation::ReactiveProperty<bool>& IsLoggedIn() const override;
    void Logout() override;
    void Free() override;
    AbstractSocialAdapter* Child() const { return _child.get(); }

private:
    std::unique_ptr<AbstractSocialAdapter> _child;
};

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

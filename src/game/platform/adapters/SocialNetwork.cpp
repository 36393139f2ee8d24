/*
 * Starts the adapter for the running platform and forwards the game's requests to it. Init takes
 * the network code from the page variables, has the factory build the adapter and reports back at
 * most once, even when no adapter could be made. The network code belongs to the process and
 * outlives both Free and the object.
 */
#include "game/platform/adapters/SocialNetwork.h"

#include <stdexcept>

#include "foundation/reactive/FramePump.h"
#include "game/core/logging/GameLogger.h"
#include "game/platform/adapters/SocialAdapters.h"

namespace game {

std::string& SocialNetwork::CurrentNetwork() {
    static std::string network = AND_RU;
    return network;
}

// Clearing the flag first makes a notification still queued by Init do nothing.
SocialNetwork::~SocialNetwork() {
    *_alive = false;
    Free();
}

void SocialNetwork::Init(const std::string& locale, const Json& iframeVars, std::function<void()> onInit) {
    SocialAdapterParams params;
    params.Network = this;
    params.AddLocale(locale);
    // The store builds pass no page variables (an empty object): their network stays.
    if (!iframeVars.is_null() && !(iframeVars.is_object() && iframeVars.empty())) {
        params.AddIframeVars(iframeVars);
        auto sn = iframeVars.is_object() ? iframeVars.find("sn") : iframeVars.end();
        // Page variables replace the code even when they carry no text "sn", so the earlier code
        // does not survive.
        CurrentNetwork() = iframeVars.is_object() && sn != iframeVars.end() && sn->is_string() ? sn->get<std::string>() : "";
    }
    // The flag is shared because `tell` gets copied; every copy has to see that the caller was
    // already told.
    auto told = std::make_shared<bool>(false);
    auto tell = [onInit, told](AbstractSocialAdapter*) {
        if (*told) return;
        *told = true;
        if (onInit) onInit();
    };
    params.AddInitCallBack(tell);
    // Adapters call AfterInit in their constructors, so anything told from there runs before
    // `_adapter` is set.
    _adapter = SocialAdapterFactory::Create(CurrentNetwork(), &params);
    if (_adapter) return;
    // Without an adapter nothing would ever call back and the load would wait on the
    // preloader: it goes on without one, and requests are refused.
    std::weak_ptr<bool> alive = _alive;
    // Posted rather than called directly, so `onInit` does not run inside Init.
    foundation::FramePump::Default().Post([alive, tell] {
        if (auto a = alive.lock(); a && *a) tell(nullptr);
    });
}

void SocialNetwork::Free() {
    if (!_adapter) return;
    _adapter->Free();
    _adapter.reset();
}

foundation::Promise<foundation::fields::Json> SocialNetwork::Request(const SocialAction& action) {
    if (!_adapter) return foundation::Promise<Json>::Rejected(std::make_exception_ptr(std::runtime_error("No social adapter")));
    return _adapter->Request(action);
}

// Judged by the adapter's type, as the network code keeps the page's value when "isLocal" forces
// local mode.
bool SocialNetwork::IsLocal() const { return dynamic_cast<const LocalAdapter*>(_adapter.get()) != nullptr; }

bool SocialNetwork::IsFacebook() const { return Network() == FACEBOOK || Network() == FACEBOOK_2; }

bool SocialNetwork::IsSocialAdvAvailable() const {
    const std::string sn = Network();
    return IsLocal() || sn == "ok" || sn == "vk" || sn == "pg" || sn == "yg";
}

} // namespace game

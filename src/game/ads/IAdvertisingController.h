#pragma once

#include "foundation/promise/Promise.h"

namespace game {

struct IronSourceServerSegment;

/// The advertising controller (`Game.AdvertisingController`, made once by `Init`), as far
/// as the application core calls it. The advertising subsystem implements it.
class IAdvertisingController {
public:
    virtual ~IAdvertisingController() = default;
    /// Destroys every advertising partner at once and forgets them.
    virtual void DestroyPartners() = 0;
    /// `MediationAdvertising.UpdateSegment`: hands the server's player segment to the
    /// mediation network.
    virtual void UpdateSegment(const IronSourceServerSegment& segment) = 0;
};

/// The advertising consent controller (`Game.ConsentController`).
class IConsentController {
public:
    virtual ~IConsentController() = default;
    /// Asks for the user's consent (showing its form when required) and resolves when done.
    virtual foundation::Promise<void> GatherConsent() = 0;
};

/// No partners.
class AdvertisingControllerHeadless : public IAdvertisingController {
public:
    void DestroyPartners() override {}
    void UpdateSegment(const IronSourceServerSegment&) override {}
};

/// Nothing to ask: resolves at once.
class ConsentControllerHeadless : public IConsentController {
public:
    foundation::Promise<void> GatherConsent() override { return foundation::Promise<void>::Resolved(); }
};

} // namespace game

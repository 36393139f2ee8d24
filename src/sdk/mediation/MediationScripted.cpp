/*
 * Plays the mediation and ad-quality SDKs from a MediationScript. A call records its arguments or
 * a count; those with a scripted outcome pick a MediationAnswer, through Next where the script
 * holds a list, and hand a closure to Answer. Answer drops it, runs it now or runs it after some
 * frames, and Raise chooses the calling thread or a worker. The closures update the readiness
 * flags and fire the handlers in _events, so handlers must be set before the call that triggers
 * them. The readers at the end build the script from JSON.
 */
#include "sdk/mediation/MediationScripted.h"

#include <cmath>
#include <thread>

#include "foundation/fields/Json.h"
#include "foundation/reactive/FramePump.h"
#include "sdk/ScriptAnswers.h"

namespace sdk::mediation {

using foundation::fields::Json;

MediationScripted::MediationScripted(MediationScript s) : script(std::move(s)) {}

// Clears the shared flag before disposing the waits, so a delivery that still holds a copy of it
// stops before it touches this object.
MediationScripted::~MediationScripted() {
    *_alive = false;
    for (auto& wait : _waits) wait.Dispose();
}

// Joining makes both modes synchronous: the event has finished when Raise returns. On the worker
// path the event must not wait for the calling thread, which is blocked in join, and must not let
// an exception escape, which would end the program.
void MediationScripted::Raise(const std::function<void()>& event, bool worker) {
    if (!event) return;
    if (!worker) {
        event();
        return;
    }
    std::thread thread(event);
    thread.join();
}

// A scripted "never" wins over frames and worker. Everything needed later is copied into run,
// because answer may refer to a script entry that changes before the delivery.
void MediationScripted::Answer(const MediationAnswer& answer, std::function<void()> deliver) {
    if (answer.never) return;
    const bool worker = answer.worker;
    // Holds the flag by shared_ptr, so it can still be read after the object is gone; deliver
    // usually captures this and must not run then.
    auto run = [alive = _alive, deliver = std::move(deliver), worker] {
        if (*alive) Raise(deliver, worker);
    };
    if (answer.frames <= 0) {
        run();
        return;
    }
    auto left = std::make_shared<int>(answer.frames);
    auto subscription = std::make_shared<foundation::Disposable>();
    *subscription = foundation::FramePump::Default().EveryFrame().Subscribe([left, subscription, run](const long long&) {
        // With frames = 2 the first frame leaves 1 and returns; the second reaches 0 and delivers.
        // The subscription ends before run, so the handlers start with this wait already closed.
        if (--*left > 0) return;
        subscription->Dispose();
        run();
    });
    // Kept so that the destructor can cancel deliveries that are still pending.
    _waits.push_back(*subscription);
}

// For a list of two answers, calls give index 0, 1, 1, 1 and so on, as used is capped at the last
// entry. An empty list yields the shared default success and leaves used alone. The result is a
// reference, so callers copy what a late delivery needs.
const MediationAnswer& MediationScripted::Next(const std::vector<MediationAnswer>& list, std::size_t& used) {
    static const MediationAnswer success;
    if (list.empty()) return success;
    const MediationAnswer& answer = list[std::min(used, list.size() - 1)];
    ++used;
    return answer;
}

// With impressions off the result is empty, yet callers still raise impressionDataReady with it.
// Without script.info the advert fields stay blank and revenue stays unset.
std::optional<ImpressionData> MediationScripted::Impression(const std::string& unit) const {
    if (!script.impressions) return std::nullopt;
    ImpressionData data;
    const AdInfo info = script.info.value_or(AdInfo{});
    data.auctionId = info.auctionId;
    // Takes the unit from the caller, not from info.adUnit, since one scripted info serves all ad
    // kinds.
    data.adUnit = unit;
    data.country = info.country;
    data.ab = info.ab;
    data.segmentName = info.segmentName;
    data.placement = "DefaultPlacement";
    data.adNetwork = info.adNetwork;
    data.instanceName = info.instanceName;
    data.instanceId = info.instanceId;
    data.precision = info.precision;
    data.revenue = info.revenue;
    data.allData = "{\"adUnit\":\"" + unit + "\"}";
    return data;
}

void MediationScripted::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
    // Records one entry per unit, on repeated calls too: two units give two entries with the same
    // key. Only the first call goes on to answer.
    for (AdUnit unit : units) inits.emplace_back(appKey, unit);
    if (_initStarted) return;
    _initStarted = true;
    // A scripted failure is silent: no event is raised and rewarded availability stays as it was.
    if (!script.init.success) return;
    Answer(script.init, [this] {
        if (_events.initCompleted) _events.initCompleted();
        if (script.rewardedAvailable) {
            // Set before the event, so a handler that asks IsRewardedVideoAvailable already gets
            // true.
            _rewardedAvailable = true;
            if (_events.rewardedAvailable) _events.rewardedAvailable(script.info);
        }
    });
}

// Goes straight to Raise, so no script answer or frame delay applies. The flag changes on the
// calling thread before the handler runs.
void MediationScripted::SetRewardedAvailable(bool available, bool worker) {
    _rewardedAvailable = available;
    Raise(
        [this, available] {
            if (available && _events.rewardedAvailable) _events.rewardedAvailable(script.info);
            if (!available && _events.rewardedUnavailable) _events.rewardedUnavailable();
        },
        worker);
}

// The availability flag is neither checked nor changed here; the script alone decides the outcome.
void MediationScripted::ShowRewardedVideo() {
    ++rewardedShows;
    const MediationAnswer& answer = Next(script.rewardedShows, _rewardedShowsUsed);
    const bool success = answer.success;
    const MediationError error{answer.code, answer.description};
    Answer(answer, [this, success, error] {
        if (!success) {
            if (_events.rewardedShowFailed) _events.rewardedShowFailed(error, script.info);
            return;
        }
        // The impression comes between opened and rewarded, and closed comes last. On a worker
        // answer the whole sequence runs on one thread, in this order.
        if (_events.rewardedOpened) _events.rewardedOpened(script.info);
        if (_events.impressionDataReady) _events.impressionDataReady(Impression("rewarded_video"));
        if (_events.rewardedRewarded) _events.rewardedRewarded(Placement{"DefaultRewardedVideo", "coins", 1}, script.info);
        if (_events.rewardedClosed) _events.rewardedClosed(script.info);
    });
}

void MediationScripted::LoadInterstitial() {
    ++interstitialLoads;
    const MediationAnswer& answer = Next(script.interstitialLoads, _interstitialLoadsUsed);
    const bool success = answer.success;
    const MediationError error{answer.code, answer.description};
    Answer(answer, [this, success, error] {
        // Readiness changes only on delivery: until then an earlier ready advert still counts, a
        // failed load clears it, and a "never" answer leaves it untouched.
        _interstitialReady = success;
        if (success && _events.interstitialReady) _events.interstitialReady(script.info);
        if (!success && _events.interstitialLoadFailed) _events.interstitialLoadFailed(error);
    });
}

void MediationScripted::ShowInterstitial() {
    ++interstitialShows;
    const MediationAnswer& answer = Next(script.interstitialShows, _interstitialShowsUsed);
    const bool success = answer.success;
    const MediationError error{answer.code, answer.description};
    // Cleared before answering, whatever the outcome. A closed handler may load the next advert at
    // once, and clearing afterwards would wipe that new readiness.
    _interstitialReady = false;
    Answer(answer, [this, success, error] {
        if (!success) {
            if (_events.interstitialShowFailed) _events.interstitialShowFailed(error, script.info);
            return;
        }
        if (_events.interstitialOpened) _events.interstitialOpened(script.info);
        if (_events.interstitialShowSucceeded) _events.interstitialShowSucceeded(script.info);
        if (_events.impressionDataReady) _events.impressionDataReady(Impression("interstitial"));
        if (_events.interstitialClosed) _events.interstitialClosed(script.info);
    });
}

// No loaded state is kept, so DisplayBanner works the same whether or not a load succeeded.
void MediationScripted::LoadBanner(BannerSize size, BannerPosition position, bool respectCutouts) {
    bannerLoads.push_back({size, position, respectCutouts});
    const MediationAnswer& answer = Next(script.bannerLoads, _bannerLoadsUsed);
    const bool success = answer.success;
    const MediationError error{answer.code, answer.description};
    Answer(answer, [this, success, error] {
        if (success && _events.bannerLoaded) _events.bannerLoaded(script.info);
        if (!success && _events.bannerLoadFailed) _events.bannerLoadFailed(error);
    });
}

void MediationScripted::DisplayBanner() {
    ++bannerDisplays;
    // Raised directly on the calling thread; displaying has no scripted answer.
    if (_events.impressionDataReady) _events.impressionDataReady(Impression("banner"));
}

// Unlike the mediation Init, each call is answered, and from the same single answer. Neither
// callback runs if the answer is "never" or if this object is destroyed while frames are still
// being counted.
void MediationScripted::Init(const std::string& appKey, const std::optional<std::string>& userId, bool verbose,
                             std::function<void()> onSuccess, std::function<void(int, const std::string&)> onFailed) {
    adQualityInits.push_back({appKey, userId, verbose});
    const MediationAnswer& answer = script.adQualityInit;
    const bool success = answer.success;
    const MediationError error{answer.code, answer.description};
    Answer(answer, [success, error, onSuccess, onFailed] {
        if (success && onSuccess) onSuccess();
        if (!success && onFailed) onFailed(error.code, error.description);
    });
}

void MediationScripted::SendCustomMediationRevenue(AdQualityNetwork network, AdQualityAdType adType, double revenue) {
    revenues.push_back({network, adType, revenue});
}

namespace {

// Overwrites only the fields whose keys are present, so omitted ones keep their defaults:
// {"frames": 3} is a success three frames late on the calling side. Fields read before a bad key
// stay changed.
bool ReadAnswer(const Json& j, MediationAnswer& out, const std::string& path, std::string& error) {
    if (!j.is_object()) {
        error = path + ": not an object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "answer" && value.is_string() &&
            (value.get<std::string>() == "success" || value.get<std::string>() == "failure")) {
            out.success = value.get<std::string>() == "success";
        } else if (key == "code" && value.is_number_integer()) {
            out.code = value.get<int>();
        } else if (key == "description" && value.is_string()) {
            out.description = value.get<std::string>();
        } else if (key == "frames" && value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() < 1000000) {
            // Limited to 0 through 999999 while still a long long, so the conversion to int keeps
            // the value.
            out.frames = value.get<int>();
        } else if (key == "never" && value.is_boolean()) {
            out.never = value.get<bool>();
        } else if (key == "thread" && value.is_string() &&
                   (value.get<std::string>() == "worker" || value.get<std::string>() == "main")) {
            out.worker = value.get<std::string>() == "worker";
        } else {
            // For example, a frames value of -5 under "init" gives "mediation.init.frames: unknown
            // key or bad value".
            error = path + "." + key + ": unknown key or bad value";
            return false;
        }
    }
    return true;
}

bool ReadAnswers(const Json& j, std::vector<MediationAnswer>& out, const std::string& path, std::string& error) {
    // List entries go through ReadAnswer, so they follow the same keys and ranges as a single
    // answer.
    return ReadAnswerList(j, out, path, error, [](const Json& one, MediationAnswer& answer, const std::string& at, std::string& why) {
        return ReadAnswer(one, answer, at, why);
    });
}

} // namespace

// Applies keys as it meets them, so script may be partly changed on false. No key sets
// script.info, which keeps the value it came with.
bool ReadMediationSection(const Json& section, MediationScript& script, std::string& error) {
    if (!section.is_object()) {
        error = "mediation: not an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        const std::string path = "mediation." + key;
        bool ok = true;
        if (key == "init") ok = ReadAnswer(value, script.init, path, error);
        else if (key == "ad_quality") ok = ReadAnswer(value, script.adQualityInit, path, error);
        else if (key == "interstitial_loads") ok = ReadAnswers(value, script.interstitialLoads, path, error);
        else if (key == "interstitial_shows") ok = ReadAnswers(value, script.interstitialShows, path, error);
        else if (key == "rewarded_shows") ok = ReadAnswers(value, script.rewardedShows, path, error);
        else if (key == "banner_loads") ok = ReadAnswers(value, script.bannerLoads, path, error);
        else if (key == "rewarded_available" && value.is_boolean()) script.rewardedAvailable = value.get<bool>();
        else if (key == "impressions" && value.is_boolean()) script.impressions = value.get<bool>();
        else {
            error = path + ": unknown key or bad value";
            return false;
        }
        // The nested reader has already written the more exact path into error, so it is passed on
        // unchanged.
        if (!ok) return false;
    }
    return true;
}

} // namespace sdk::mediation

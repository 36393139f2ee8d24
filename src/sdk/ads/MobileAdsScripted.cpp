/*
 * Plays an ads SDK and its consent service from a script, so callers get their callbacks without a
 * real network. The two section readers fill an AdsScript from JSON; a request then takes a copy
 * of its scripted answer, wraps the outcome in a closure and passes it to Answer, which picks the
 * moment and leaves the thread to Raise. Loads of one kind share a cursor into their answer list,
 * whichever loader or banner asks. An answer without delay is delivered inside the requesting
 * call, so event handlers must be set before Load. Requests are also recorded in public members
 * that can be inspected afterwards.
 */
#include "sdk/ads/MobileAdsScripted.h"

#include <cmath>
#include <thread>

#include "engine/ui/Sprite.h"
#include "foundation/fields/Json.h"
#include "foundation/reactive/FramePump.h"
#include "foundation/tween/TweenEngine.h"
#include "sdk/ScriptAnswers.h"

namespace sdk {

using foundation::fields::Json;

namespace {

// Serves the scripted texts and a generated icon. It holds its own copy of the data, so later
// edits to the script do not change an advert already delivered.
class NativeAdScripted final : public INativeAd {
public:
    explicit NativeAdScripted(ScriptedNativeAd data) : _data(std::move(data)) {
        auto texture = std::make_shared<engine::ui::Texture>();
        texture->name = "native_icon";
        texture->width = texture->height = 64;
        // The buffer has four entries per pixel, 64 * 64 * 4 = 16384, and must stay in step with
        // the width and height set above.
        texture->pixels.assign(64 * 64 * 4, 0xff);
        _icon = texture;
    }
    std::shared_ptr<const engine::ui::Texture> IconTexture() const override { return _icon; }
    // Null is the interface's answer for a missing image, so callers of this advert go through
    // their no-logo path.
    std::shared_ptr<const engine::ui::Texture> AdChoicesLogoTexture() const override { return nullptr; }
    std::string Headline() const override { return _data.headline; }
    std::string CallToAction() const override { return _data.callToAction; }
    std::string Advertiser() const override { return _data.advertiser; }
    std::string Body() const override { return _data.body; }
    // Refuses only a null area; the asset and the object are not remembered, so registering the
    // same asset twice succeeds both times.
    bool Register(Asset, engine::GameObject* area) override { return area != nullptr; }

private:
    ScriptedNativeAd _data;
    std::shared_ptr<const engine::ui::Texture> _icon;
};

// An advert that can be shown once: after Show or Destroy, CanShowAd stays false. Show raises
// OnOpened only; the other events, closing included, have to be raised from outside through the
// pointer kept in appOpenAds.
class AppOpenAdScripted final : public IAppOpenAd {
public:
    bool CanShowAd() const override { return !_destroyed && !_shown; }
    void Show() override {
        // Set before the event, so a handler that asks CanShowAd from within OnOpened already gets
        // false.
        _shown = true;
        if (OnOpened) OnOpened();
    }
    void Destroy() override { _destroyed = true; }
    std::string ResponseInfo() const override { return "{\"adapter\":\"scripted\"}"; }

private:
    bool _shown = false;
    bool _destroyed = false;
};

// Gives the error text for an answer that did not succeed. A scripted message wins over the
// default, which is how the built-in empty-list answer comes out as "no fill".
std::string Failure(const ScriptedAnswer& answer) {
    if (!answer.message.empty()) return answer.message;
    return answer.result == ScriptedAnswer::Result::Cancel ? "cancelled" : "failed";
}

// Reads strictly: an unknown key, a wrong type or a number out of range fails the whole answer.
// Keys that are absent leave their field as it was, and fields read before the failing key stay
// written.
bool ReadAnswer(const Json& j, ScriptedAnswer& out, const std::string& path, std::string& error) {
    if (!j.is_object()) {
        error = path + ": not an object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key == "answer") {
            // A value that is not text matches none of the three names and so ends in the same
            // error as a misspelt one.
            const std::string a = value.is_string() ? value.get<std::string>() : "";
            if (a == "success") out.result = ScriptedAnswer::Result::Success;
            else if (a == "failure") out.result = ScriptedAnswer::Result::Failure;
            else if (a == "cancel") out.result = ScriptedAnswer::Result::Cancel;
            else {
                error = path + ".answer: not one of success, failure, cancel";
                return false;
            }
        } else if (key == "message" && value.is_string()) {
            out.message = value.get<std::string>();
        } else if (key == "frames" && value.is_number_integer() && value.get<long long>() >= 0 &&
                   value.get<long long>() < 1000000) {
            out.frames = value.get<int>();
        } else if (key == "seconds" && value.is_number() && std::isfinite(value.get<double>()) &&
                   value.get<double>() >= 0) {
            out.seconds = value.get<double>();
        } else if (key == "never" && value.is_boolean()) {
            out.never = value.get<bool>();
        } else if (key == "thread" && value.is_string() &&
                   (value.get<std::string>() == "worker" || value.get<std::string>() == "main")) {
            out.worker = value.get<std::string>() == "worker";
        } else {
            error = path + "." + key + ": unknown key or bad value";
            return false;
        }
    }
    return true;
}

// Extends the path per element, so a bad result in the second native answer is reported as
// "ads.native[1].answer: not one of success, failure, cancel".
bool ReadAnswers(const Json& j, std::vector<ScriptedAnswer>& out, const std::string& path, std::string& error) {
    return ReadAnswerList(j, out, path, error, [](const Json& one, ScriptedAnswer& answer, const std::string& at, std::string& why) {
        return ReadAnswer(one, answer, at, why);
    });
}

// Only the amount is required. A currency or precision of the wrong type is passed over and keeps
// its default instead of failing. The amount is in millionths, so 5000 stands for 0.005 of the
// currency unit.
bool ReadValue(const Json& j, AdValue& out, const std::string& path, std::string& error) {
    if (!j.is_object() || !j.contains("value") || !j["value"].is_number_integer()) {
        error = path + ": needs an integer \"value\"";
        return false;
    }
    out.value = j["value"].get<std::int64_t>();
    if (j.contains("currency") && j["currency"].is_string()) out.currencyCode = j["currency"].get<std::string>();
    if (j.contains("precision") && j["precision"].is_number_integer()) out.precision = j["precision"].get<std::int32_t>();
    return true;
}

// An absent key counts as success and leaves the default text in place; only a value of another
// type is an error.
bool ReadText(const Json& j, const char* key, std::string& out, const std::string& path, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) {
        error = path + "." + key + ": not a text";
        return false;
    }
    out = j[key].get<std::string>();
    return true;
}

} // namespace

// Writes straight into the script while reading, so after a false return it may be partly changed.
// Sections that are absent keep what the script held, and an unknown key at this level is an
// error.
bool ReadAdsSection(const Json& section, AdsScript& script, std::string& error) {
    if (!section.is_object()) {
        error = "ads: not an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        const std::string path = "ads." + key;
        if (key == "init") {
            if (!ReadAnswer(value, script.init, path, error)) return false;
        } else if (key == "adapters") {
            if (!value.is_object()) {
                error = path + ": not an object of adapter states";
                return false;
            }
            // The given object replaces the adapter list instead of adding to it, so reading a
            // second script does not leave duplicates behind.
            script.adapters.clear();
            for (const auto& [name, state] : value.items()) {
                const std::string s = state.is_string() ? state.get<std::string>() : "";
                if (s != "ready" && s != "not_ready") {
                    error = path + "." + name + ": not \"ready\" or \"not_ready\"";
                    return false;
                }
                script.adapters.emplace_back(name, s == "ready" ? AdapterState::Ready : AdapterState::NotReady);
            }
        } else if (key == "native") {
            if (!ReadAnswers(value, script.native, path, error)) return false;
        } else if (key == "banner") {
            if (!ReadAnswers(value, script.banner, path, error)) return false;
        } else if (key == "app_open") {
            if (!ReadAnswers(value, script.appOpen, path, error)) return false;
        } else if (key == "native_ad") {
            if (!value.is_object()) {
                error = path + ": not an object";
                return false;
            }
            ScriptedNativeAd& ad = script.nativeAd;
            if (!ReadText(value, "headline", ad.headline, path, error) ||
                !ReadText(value, "call_to_action", ad.callToAction, path, error) ||
                !ReadText(value, "advertiser", ad.advertiser, path, error) ||
                !ReadText(value, "body", ad.body, path, error))
                return false;
            if (value.contains("paid")) {
                // Read into a local first, so the advert gets a paid event only when the value was
                // read completely.
                AdValue paid;
                if (!ReadValue(value["paid"], paid, path + ".paid", error)) return false;
                ad.paid = paid;
            }
        } else {
            error = path + ": unknown key";
            return false;
        }
    }
    return true;
}

// Follows the same rules as the ads section. The status read here is only what the form will leave
// behind; the current status does not change until a form closes successfully.
bool ReadConsentSection(const Json& section, AdsScript& script, std::string& error) {
    if (!section.is_object()) {
        error = "consent: not an object";
        return false;
    }
    for (const auto& [key, value] : section.items()) {
        if (key == "form") {
            if (!ReadAnswer(value, script.consentForm, "consent.form", error)) return false;
        } else if (key == "status") {
            const std::string s = value.is_string() ? value.get<std::string>() : "";
            if (s == "granted") script.consentStatus = ConsentStatus::Granted;
            else if (s == "denied") script.consentStatus = ConsentStatus::Denied;
            else if (s == "unknown") script.consentStatus = ConsentStatus::Unknown;
            else {
                error = "consent.status: not one of granted, denied, unknown";
                return false;
            }
        } else {
            error = "consent." + key + ": unknown key";
            return false;
        }
    }
    return true;
}

MobileAdsScripted::MobileAdsScripted(AdsScript s) : script(std::move(s)) {}

MobileAdsScripted::~MobileAdsScripted() {
    *_alive = false;
    // Ends the frame subscriptions still waiting. Delayed calls in the tween engine are not held
    // here; they find the expired alive token when they fire and do nothing.
    for (foundation::Disposable& wait : _waits) wait.Dispose();
}

// The join makes a worker delivery synchronous: the event runs on another thread, yet the caller
// goes on only after it has returned. This lets closures refer to the caller's locals, but an
// event must not wait for work that the blocked calling thread would have to do.
void MobileAdsScripted::Raise(const std::function<void()>& event, bool worker) {
    if (!event) return;
    if (!worker) {
        event();
        return;
    }
    std::thread thread(event);
    thread.join();
}

// Advances the cursor by one per request and stays on the last answer. With two answers, requests
// one to four use indexes 0, 1, 1, 1. An empty list does not move the cursor. The result refers
// into the script's list, so callers copy it before a late delivery could outlive a change to the
// script.
const ScriptedAnswer& MobileAdsScripted::Next(std::vector<ScriptedAnswer>& list, std::size_t& used) {
    static const ScriptedAnswer noFill{ScriptedAnswer::Result::Failure, "no fill"};
    if (list.empty()) return noFill;
    const ScriptedAnswer& answer = list[std::min(used, list.size() - 1)];
    ++used;
    return answer;
}

// Delivers at most once. When both delays are given, frames take precedence over seconds. An
// answer marked never drops the closure at once, along with whatever it was keeping alive.
void MobileAdsScripted::Answer(const ScriptedAnswer& answer, std::function<void()> deliver) {
    if (answer.never) return;
    const bool worker = answer.worker;
    // A weak token, so that a pending answer does not prolong the token's life and can tell that
    // this object is gone. Deliver closures may hold a raw this, which is why the check comes
    // before they run.
    std::weak_ptr<bool> alive = _alive;
    auto run = [alive, worker, deliver = std::move(deliver)] {
        if (!alive.lock()) return;
        Raise(deliver, worker);
    };
    if (answer.frames > 0) {
        auto left = std::make_shared<int>(answer.frames);
        // Shared with the callback, because the callback needs the handle to end its own
        // subscription, and that handle exists only after Subscribe returns.
        auto subscription = std::make_shared<foundation::Disposable>();
        *subscription = foundation::FramePump::Default().EveryFrame().Subscribe(
            [left, subscription, run](const long long&) {
                // With frames = 3 the counter goes 2, 1, 0 and the answer runs on the third frame
                // signal. The subscription is ended first, so the answer cannot run again on a
                // later frame.
                if (--*left > 0) return;
                subscription->Dispose();
                run();
            });
        _waits.push_back(*subscription);
    } else if (answer.seconds > 0) {
        // The final argument selects real time, so a paused or slowed game clock does not hold the
        // answer back.
        foundation::TweenEngine::Default().DelayedCall(static_cast<float>(answer.seconds), run, true);
    } else {
        run();
    }
}

void MobileAdsScripted::Initialize(std::function<void(const AdapterStatusMap&)> onDone) {
    ++initCalls;
    const ScriptedAnswer answer = script.init;
    // Only Cancel empties the list. A Failure reports the same adapters as a Success, since the
    // callback has no error to carry. The list is taken now, so script changes during a delay do
    // not affect this start-up.
    AdapterStatusMap adapters = answer.result == ScriptedAnswer::Result::Cancel ? AdapterStatusMap{} : script.adapters;
    Answer(answer, [onDone = std::move(onDone), adapters] {
        if (onDone) onDone(adapters);
    });
}

namespace {

// Holds no logic of its own: the creating method fills in load, which needs the loader's own
// handlers and the script together.
class NativeLoaderScripted final : public INativeAdLoader {
public:
    void Load() override {
        if (load) load();
    }
    std::function<void()> load;
};

// Counts the calls in a record shared with the SDK object, so the numbers remain readable after
// the view itself is released.
class BannerScripted final : public IBannerView {
public:
    explicit BannerScripted(std::shared_ptr<MobileAdsScripted::BannerRecord> record) : _record(std::move(record)) {}
    void Load() override {
        ++_record->loads;
        if (load) load();
    }
    void Show() override { ++_record->shows; }
    void Hide() override { ++_record->hides; }
    void Destroy() override { _record->destroyed = true; }
    std::function<void()> load;

private:
    std::shared_ptr<MobileAdsScripted::BannerRecord> _record;
};

} // namespace

std::shared_ptr<INativeAdLoader> MobileAdsScripted::CreateNativeLoader(const std::string& unitId) {
    auto loader = std::make_shared<NativeLoaderScripted>();
    // The closure is stored inside the loader, so a strong pointer here would form a cycle and the
    // loader would never be freed.
    std::weak_ptr<NativeLoaderScripted> weak = loader;
    loader->load = [this, weak, unitId] {
        nativeUnits.push_back(unitId);
        // The answer is taken when Load is called, not when it is delivered, so overlapping loads
        // get their answers in request order even if a later one finishes first.
        const ScriptedAnswer answer = Next(script.native, _nativeUsed);
        const ScriptedNativeAd data = script.nativeAd;
        // The SDK keeps a loader while its load runs.
        std::shared_ptr<NativeLoaderScripted> keep = weak.lock();
        Answer(answer, [this, keep, answer, data] {
            if (answer.result != ScriptedAnswer::Result::Success) {
                if (keep->OnFailedToLoad) keep->OnFailedToLoad(AdError{Failure(answer)});
                return;
            }
            auto ad = std::make_shared<NativeAdScripted>(data);
            nativeAds.push_back(ad);
            if (keep->OnLoaded) keep->OnLoaded(ad);
            // Raised after OnLoaded returns, so a handler attached to the advert inside OnLoaded
            // receives it; one attached later does not.
            if (data.paid && ad->OnPaidEvent) ad->OnPaidEvent(*data.paid);
        });
    };
    return loader;
}

std::shared_ptr<IBannerView> MobileAdsScripted::CreateBannerView(const std::string& unitId, AdSize size,
                                                                 AdPosition position) {
    auto record = std::make_shared<BannerRecord>();
    record->unitId = unitId;
    record->size = size;
    record->position = position;
    banners.push_back(record);
    auto view = std::make_shared<BannerScripted>(record);
    std::weak_ptr<BannerScripted> weak = view;
    view->load = [this, weak] {
        const ScriptedAnswer answer = Next(script.banner, _bannerUsed);
        Answer(answer, [weak, answer] {
            // Unlike a native loader, a banner is not kept alive by its load: if the owner
            // released the view before the answer arrived, no event is raised.
            auto banner = weak.lock();
            if (!banner) return;
            if (answer.result == ScriptedAnswer::Result::Success) {
                if (banner->OnLoaded) banner->OnLoaded();
            } else if (banner->OnLoadFailed) {
                banner->OnLoadFailed(AdError{Failure(answer)});
            }
        });
    };
    record->view = view;
    return view;
}

// Cancel and Failure both reach the callback as a null advert with an error. The unit id is
// recorded and an answer is used up even when the callback is empty.
void MobileAdsScripted::LoadAppOpenAd(const std::string& unitId,
                                      std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<AdError>)> onDone) {
    appOpenUnits.push_back(unitId);
    const ScriptedAnswer copy = Next(script.appOpen, _appOpenUsed);
    Answer(copy, [this, copy, onDone = std::move(onDone)] {
        if (!onDone) return;
        if (copy.result != ScriptedAnswer::Result::Success) {
            onDone(nullptr, AdError{Failure(copy)});
            return;
        }
        auto ad = std::make_shared<AppOpenAdScripted>();
        appOpenAds.push_back(ad);
        onDone(ad, std::nullopt);
    });
}

// Ids count up from 1 and are not reused after unsubscribing, so an old id cannot end somebody
// else's subscription. Removing an unknown id changes nothing.
int MobileAdsScripted::SubscribeAppState(std::function<void(AppState)> onChange) {
    const int id = _nextAppStateId++;
    _appState.emplace_back(id, std::move(onChange));
    return id;
}

void MobileAdsScripted::UnsubscribeAppState(int id) {
    std::erase_if(_appState, [id](const auto& entry) { return entry.first == id; });
}

void MobileAdsScripted::RaiseAppState(AppState state, bool worker) {
    // Iterates over a copy, so a listener may subscribe or unsubscribe while it is being called.
    // The change counts from the next round: a listener removed midway is still told this time.
    auto listeners = _appState;
    for (auto& entry : listeners) {
        std::function<void(AppState)>& listener = entry.second;
        // Capturing the listener by reference is enough, because Raise returns only after the call
        // has finished, on a worker thread too.
        Raise([&listener, state] {
            if (listener) listener(state);
        }, worker);
    }
}

// Success takes over the scripted status before the callback runs, so the callback already reads
// the new value. Failure passes an error, and both Failure and Cancel leave the status as it was.
void MobileAdsScripted::ShowPrivacyOptionsForm(std::function<void(std::optional<AdError>)> onClosed) {
    ++formsShown;
    const ScriptedAnswer copy = script.consentForm;
    Answer(copy, [this, copy, onClosed = std::move(onClosed)] {
        std::optional<AdError> error;
        if (copy.result == ScriptedAnswer::Result::Failure) error = AdError{Failure(copy)};
        else if (copy.result == ScriptedAnswer::Result::Success) _status = script.consentStatus;
        if (onClosed) onClosed(error);
    });
}

} // namespace sdk

/*
 * Stands in for the host a reload works on: actions are written to `calls` as text, and answers
 * come from public fields the test sets. Record is the one way into `calls` and also runs the
 * test's hook, so a test can change state or throw at an exact step. The promise fields are
 * resolved by default, which lets a reload run straight through; a pending one holds it at that
 * step. Plain queries such as IsLoaded, OnConnect and Network leave no entry.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/fields/Json.h"
#include "foundation/promise/Promise.h"
#include "game/core/IReloaderHost.h"
#include "game/data/static/tables/Settings.h"

namespace game::test {

/// A host that records every call by name, in order. The teardown targets it hands out
/// carry the `generation` current when they were taken ("FreeHud#1"), so a test can tell
/// which objects a reload worked on.
class ReloaderHostFake : public ReloaderHostHeadless {
public:
    // Default settings are present from the start; a test resets the optional to have GetSettings
    // return null.
    ReloaderHostFake() { settings.emplace(); }

    bool IsLoaded() const override { return loaded; }
    bool IsSskError() const override { return sskError; }
    const Settings* GetSettings() const override { return settings ? &*settings : nullptr; }

    void Save() override { Record("Save"); }
    void FlushLocalProfile() override { Record("FlushLocalProfile"); }
    void SaveClientLog() override { Record("SaveClientLog"); }
    void ClearNotifications() override { Record("ClearNotifications"); }
    void OnStartReload() override {
        // Recorded first, so `onCall` still sees `loaded` true, and a throw from it leaves the
        // flag unchanged.
        Record("OnStartReload");
        loaded = false;  // as the central object does
    }
    ReloadTargets CurrentTargets() override {
        // Built now and copied into the callbacks: targets taken at generation 1 still record
        // "FreeHud#1" after a test sets generation to 2.
        const std::string tag = "#" + std::to_string(generation);
        ReloadTargets targets;
        targets.RequestManager = requestManager;
        // Only the tag is fixed here; `unloadAssets` is read when the callback runs, so it can be
        // replaced after the targets were taken. The callbacks hold this host's address and must
        // not outlive it.
        targets.UnloadAllAssets = [this, tag] {
            Record("UnloadAllAssets" + tag);
            return unloadAssets;
        };
        targets.FreeHud = [this, tag] { Record("FreeHud" + tag); };
        targets.FreeSocial = [this, tag] { Record("FreeSocial" + tag); };
        return targets;
    }
    void DisposeUserSockets() override { Record("DisposeUserSockets"); }
    foundation::Promise<bool> CloseAllScreensPromise(std::string_view tag, bool force) override {
        // A forced close tagged "reload" is recorded as "CloseAllScreensPromise(reload, force)",
        // an unforced one as "CloseAllScreensPromise(reload)".
        Record("CloseAllScreensPromise(" + std::string(tag) + (force ? ", force)" : ")"));
        // Each close uses up one answer from the front. With {false, true} the first close
        // resolves to false, the second to true, and the third falls through to `closeScreens`.
        if (!lockedCloses.empty()) {
            bool closed = lockedCloses.front();
            lockedCloses.erase(lockedCloses.begin());
            return foundation::Promise<bool>::Resolved(closed);
        }
        // Turns the void promise into a true result, given only once `closeScreens` resolves.
        return closeScreens.Then([] { return true; });
    }
    foundation::Promise<void> WhenWindowsCreationAvailable() override {
        Record("WhenWindowsCreationAvailable");
        return creationAvailable;
    }
    void ShowPreloader() override { Record("ShowPreloader"); }
    void FreeUserData() override { Record("FreeUserData"); }
    void ClearCheckedGroups() override { Record("ClearCheckedGroups"); }
    void DestroyAdPartners() override { Record("DestroyAdPartners"); }
    void StartLoad(bool isReload, bool needChangeSsk, bool needShowPreloader) override {
        auto text = [](bool b) { return b ? "true" : "false"; };
        // The flags are written in parameter order, so StartLoad(true, false, true) becomes
        // "StartLoad(true, false, true)".
        Record(std::string("StartLoad(") + text(isReload) + ", " + text(needChangeSsk) + ", " +
               text(needShowPreloader) + ")");
    }
    void ClearLocks() override { Record("ClearLocks"); }
    foundation::Promise<void> OnConnect() const override { return onConnect; }
    GameNetwork* Network() const override { return network; }
    IServiceProvider* ServiceProvider() const override { return provider; }
    // Kept as JSON in `applied` and not in `calls`, so its order against the other steps is not
    // recorded.
    void UpdateServerData(const BaseApiResponse& response) override { applied.push_back(response.ToJson()); }
    void Quit() override { Record("Quit"); }

    /// Records a call; `onCall` runs right after, with the name (and may throw).
    void Record(const std::string& name) {
        // Stored before the hook runs, so a call whose hook throws is still in the list.
        calls.push_back(name);
        if (onCall) onCall(name);
    }
    int Count(std::string_view name) const {
        int n = 0;
        // Compares the whole text: "FreeHud" does not count "FreeHud#1", and calls with arguments
        // need them spelled out.
        for (const auto& call : calls) n += call == name;
        return n;
    }

    bool loaded = true;
    bool sskError = false;
    std::optional<Settings> settings;
    // Nothing in this class advances it; the test does, to mark a new set of objects.
    int generation = 1;
    QueryManager* requestManager = nullptr;
    GameNetwork* network = nullptr;
    IServiceProvider* provider = nullptr;
    foundation::Promise<void> closeScreens = foundation::Promise<void>::Resolved();
    /// Answers of the next closes before `closeScreens`: false, a creation lock held.
    std::vector<bool> lockedCloses;
    foundation::Promise<void> creationAvailable = foundation::Promise<void>::Resolved();
    foundation::Promise<void> unloadAssets = foundation::Promise<void>::Resolved();
    foundation::Promise<void> onConnect = foundation::Promise<void>::Resolved();
    std::function<void(const std::string&)> onCall;

    std::vector<std::string> calls;
    std::vector<foundation::fields::Json> applied;
};

} // namespace game::test

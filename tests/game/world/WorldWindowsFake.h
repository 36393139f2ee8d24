#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/promise/Promise.h"
#include "foundation/reactive/Subject.h"
#include "game/ui/IWindowsController.h"

namespace game::test {

/// The windows the map's zones, tutorial and event objects open: each opening is
/// recorded by name; a window in `closes` opens and closes when its promise is resolved,
/// any other opens nothing. The current window and the open count are set by the test.
class WorldWindowsFake : public WindowsControllerHeadless {
public:
    using WindowsControllerHeadless::WindowsControllerHeadless;

    std::optional<foundation::Promise<void>> OpenZoneWindow() override { return Open("zone"); }
    std::optional<foundation::Promise<void>> OpenToxicZoneWindow(ToxicZoneTimerView&) override { return Open("toxic"); }
    std::optional<foundation::Promise<void>> OpenTutorHowToMoveWindow() override { return Open("how to move"); }
    void OpenEventProgressWindow() override { opened.push_back("event progress"); }
    int OpenedWindowsCount() const override { return openCount; }
    std::string CurrentScreenName() const override { return current; }
    foundation::Observable<std::string> CurrentScreenNameChanged() const override { return _current.AsObservable(); }

    void SetCurrent(const std::string& name) {
        current = name;
        _current.OnNext(name);
    }

    std::vector<std::string> opened;
    std::map<std::string, foundation::Promise<void>> closes;
    int openCount = 0;
    std::string current;

private:
    std::optional<foundation::Promise<void>> Open(const std::string& name) {
        opened.push_back(name);
        auto it = closes.find(name);
        if (it == closes.end()) return std::nullopt;
        return it->second;
    }
    foundation::Subject<std::string> _current;
};

} // namespace game::test

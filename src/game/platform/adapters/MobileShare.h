#pragma once

#include <functional>
#include <string>

#include "foundation/reactive/CompositeDisposable.h"
#include "sdk/share/ShareSheet.h"

namespace game {

/// The native share facade of the mobile platform; the base shares nothing. Main thread only.
class MobileShare {
public:
    using Callback = std::function<void(sdk::share::ShareResult)>;
    virtual ~MobileShare();
    /// `imagePath`: an image file to attach, empty for none (kept as `createdFileName`).
    virtual void ShareText(const std::string& title, const std::string& text, Callback callBack, const std::string& imagePath,
                           const std::string& createdFileName);
    /// Follows the reloader's focus events.
    void AddListeners();
    void RemoveListeners();
    void Init() { AddListeners(); }
    void Free() { RemoveListeners(); }
    bool IsFocus() const { return _isFocus; }
    bool IsProcessing() const { return _isProcessing; }

protected:
    bool _isFocus = true;
    bool _isProcessing = false;

private:
    foundation::CompositeDisposable _subscriptions;
};

/// Opens the system share sheet, one at a time.
class MobileAndroidShare : public MobileShare {
public:
    /// `sheet` must outlive this object.
    explicit MobileAndroidShare(sdk::share::IShareSheet& sheet) : _sheet(sheet) {}
    ~MobileAndroidShare() override;
    /// While a sheet is open, the callback is told at once that the outcome is undetermined.
    void ShareText(const std::string& title, const std::string& text, Callback callBack, const std::string& imagePath,
                   const std::string& createdFileName) override;

private:
    sdk::share::IShareSheet& _sheet;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace game

/*
 * Tracks application focus and opens the native share sheet one request at a time. The base class
 * answers a request at once with Unknown, while the Android class sets a busy flag, hands the
 * content to the sheet and clears the flag when the result arrives.
 */
#include "game/platform/adapters/MobileShare.h"

#include "game/core/GameReloader.h"
#include "game/core/logging/GameLogger.h"

namespace game {

MobileShare::~MobileShare() = default;

void MobileShare::ShareText(const std::string&, const std::string&, Callback callBack, const std::string&, const std::string&) {
    GameLogger::debug("No sharing set up for this platform.");
    if (callBack) callBack(sdk::share::ShareResult::Unknown);
}

void MobileShare::AddListeners() {
    // Clearing first keeps a repeated call from subscribing twice. Without a current reloader
    // nothing is subscribed and the focus flag keeps its last value.
    RemoveListeners();
    GameReloader* reloader = GameReloader::Current();
    if (!reloader) return;
    _subscriptions.Add(reloader->ApplicationFocus().Subscribe([this](const foundation::Unit&) { _isFocus = true; }));
    _subscriptions.Add(reloader->ApplicationUnFocus().Subscribe([this](const foundation::Unit&) { _isFocus = false; }));
}

void MobileShare::RemoveListeners() { _subscriptions.Clear(); }

MobileAndroidShare::~MobileAndroidShare() { *_alive = false; }

void MobileAndroidShare::ShareText(const std::string& title, const std::string& text, Callback callBack, const std::string& imagePath,
                                   const std::string& createdFileName) {
    if (_isProcessing) {
        // Dropping the request silently would leave its caller waiting for good.
        if (callBack) callBack(sdk::share::ShareResult::Unknown);
        return;
    }
    _isProcessing = true;
    sdk::share::ShareContent content{title, text, imagePath.empty() ? std::string() : imagePath};
    (void)createdFileName;
    // The sheet outlives this object and may answer after it is gone; the result is then dropped
    // without touching members.
    std::weak_ptr<bool> alive = _alive;
    _sheet.Open(content, [this, alive, callBack](sdk::share::ShareResult result) {
        if (auto a = alive.lock(); !a || !*a) return;
        if (callBack) callBack(result);
        _isProcessing = false;
        GameLogger::debug(std::string("Share result: ") + sdk::share::NameOf(result));
    });
}

} // namespace game

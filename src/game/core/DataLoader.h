#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/fields/FieldTraits.h"
#include "foundation/promise/Promise.h"
#include "game/core/IDataLoader.h"

namespace game {

class Game;
class PreloaderScreen;

/// A load replaced by a newer one before it ended; its chain stops without a report.
class LoadCancelledException : public std::runtime_error {
public:
    LoadCancelledException() : std::runtime_error("load cancelled") {}
};

/// Base of the load chains: the base objects, the shared steps and the progress of the
/// preloader. One loader per load; held by shared pointer so that its pending steps keep
/// it alive. Main thread only.
class DataLoader : public IDataLoader, public std::enable_shared_from_this<DataLoader> {
public:
    using Step = std::function<foundation::Promise<void>()>;
    static constexpr const char* SSK_ERROR = "SSK Error";

    DataLoader(Game& game, bool isReload, bool needChangeSsk,
               foundation::fields::Json iframeVars = foundation::fields::Json::object());

    foundation::Promise<void> Load(PreloaderScreen* preloader) override;

    void SetPreloader(PreloaderScreen* preloader);
    int Progress() const { return _progress; }
    /// Stores the value and forwards it to a live preloader (which never goes down).
    void SetProgress(int value);

    /// Stops the remaining steps quietly; a newer load has taken over.
    void Cancel() { _cancelled = true; }
    bool IsCancelled() const { return _cancelled; }
    bool IsReload() const { return _isReload; }

    Game& Owner() { return _game; }
    /// The central object's mobile platform; null in the social-network build.
    class IPlatformMobile* PlatformMobile();

    virtual void CreateServiceProvider(bool relogin) = 0;
    virtual foundation::Promise<void> CreateBase();
    virtual foundation::Promise<void> InitSocialNetwork();
    virtual foundation::Promise<void> GetUserInfo();

    foundation::Promise<void> InitTexts();
    foundation::Promise<void> GetStaticData(std::function<void(float)> progress);
    foundation::Promise<void> GetStaticDataPromise() { return GetStaticData({}); }
    static foundation::Promise<void> CheckSSK();
    foundation::Promise<void> InitMobilePlatform();
    foundation::Promise<void> InitAnalytics();

protected:
    /// Runs the steps one after another; each starts when the previous resolved (at once
    /// when it already has). A rejection skips the rest.
    foundation::Promise<void> RunSteps(std::vector<Step> steps);
    /// A step that sends the load-progress server log.
    static Step LogStep(std::string action);
    static Step Frame(int count = 1);
    Step SetProgressStep(int value);

    Game& _game;
    engine::Handle<PreloaderScreen> _preloader;
    bool _isReload;
    bool _needChangeSsk;
    foundation::fields::Json _iframeVars;
    int _progress = 0;
    bool _cancelled = false;
};

/// The chain of the mobile build.
class DataLoaderMobile final : public DataLoader {
public:
    static constexpr const char* NOTIFICATIONS_PERMISSION = "android.permission.POST_NOTIFICATIONS";
    /// No page variables on a phone: the front keeps the build's platform code.
    DataLoaderMobile(Game& game, bool isReload, bool needChangeSsk)
        : DataLoader(game, isReload, needChangeSsk, foundation::fields::Json()) {}

    foundation::Promise<void> Load(PreloaderScreen* preloader) override;
    void CreateServiceProvider(bool relogin) override;
};

/// The chain of the social-network builds that run inside the network's web page.
class DataLoaderSocial final : public DataLoader {
public:
    DataLoaderSocial(Game& game, bool isReload, bool needChangeSsk, foundation::fields::Json iframeVars)
        : DataLoader(game, isReload, needChangeSsk, std::move(iframeVars)) {}

    foundation::Promise<void> Load(PreloaderScreen* preloader) override;
    void CreateServiceProvider(bool relogin) override;
    foundation::Promise<void> GetUserInfo() override;
};

} // namespace game

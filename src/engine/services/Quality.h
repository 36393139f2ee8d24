/*
 * Declares the rendering quality switches as an interface, together with an implementation that
 * only remembers them. Callers work through `Quality`; in `QualityHeadless` each setter stores its
 * argument in one field and the matching getter returns it. Nothing is checked, clamped or passed
 * on, so a vertical sync count of 7 reads back as 7.
 */
#pragma once

namespace engine {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };
enum class ShadowQuality { Disable, HardOnly, All };

/// Rendering quality switches. The sleep timeout is in seconds, or `SLEEP_NEVER`.
class Quality {
public:
    // Both special timeouts are negative, so they cannot be confused with a real number of
    // seconds, 0 included.
    static constexpr int SLEEP_NEVER = -1;
    static constexpr int SLEEP_SYSTEM = -2;

    // Virtual, so an implementation can be deleted through a `Quality` pointer.
    virtual ~Quality() = default;
    virtual void SetQualityLevel(int level) = 0;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;  // -1: the platform's default
    virtual void SetVSyncCount(int count) = 0;
    virtual void SetAntiAliasing(int samples) = 0;
    virtual void SetShadows(ShadowQuality shadows) = 0;
    virtual void SetAnisotropicFiltering(AnisotropicFiltering filtering) = 0;
    virtual void SetSleepTimeout(int seconds) = 0;

    virtual int QualityLevel() const = 0;
    virtual int TargetFrameRate() const = 0;
    virtual int VSyncCount() const = 0;
    virtual int AntiAliasing() const = 0;
    virtual ShadowQuality Shadows() const = 0;
    virtual AnisotropicFiltering Anisotropic() const = 0;
    virtual int SleepTimeout() const = 0;
};

/// Keeps the values it is given; nothing renders headless.
class QualityHeadless : public Quality {
public:
    void SetQualityLevel(int level) override { _level = level; }
    void SetTargetFrameRate(int fps) override { _targetFrameRate = fps; }
    void SetVSyncCount(int count) override { _vSync = count; }
    void SetAntiAliasing(int samples) override { _antiAliasing = samples; }
    void SetShadows(ShadowQuality shadows) override { _shadows = shadows; }
    void SetAnisotropicFiltering(AnisotropicFiltering filtering) override { _anisotropic = filtering; }
    void SetSleepTimeout(int seconds) override { _sleepTimeout = seconds; }

    int QualityLevel() const override { return _level; }
    int TargetFrameRate() const override { return _targetFrameRate; }
    int VSyncCount() const override { return _vSync; }
    int AntiAliasing() const override { return _antiAliasing; }
    ShadowQuality Shadows() const override { return _shadows; }
    AnisotropicFiltering Anisotropic() const override { return _anisotropic; }
    int SleepTimeout() const override { return _sleepTimeout; }

private:
    // These are the values the getters give until the matching setter is called. They are
    // independent: setting the level does not alter shadows, filtering or another switch.
    int _level = 0;
    int _targetFrameRate = -1;
    int _vSync = 1;
    int _antiAliasing = 0;
    ShadowQuality _shadows = ShadowQuality::All;
    AnisotropicFiltering _anisotropic = AnisotropicFiltering::Enable;
    // Starts at `SLEEP_SYSTEM`, not at 0, which would read as a timeout of zero seconds.
    int _sleepTimeout = SLEEP_SYSTEM;
};

} // namespace engine

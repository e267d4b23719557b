#pragma once

// Where advertising, analytics, a store and notifications would be plugged in. The game ships with none of
// them.

#include <functional>

#include "game/Game.h"

namespace tolvane {

/// Reports a video as ready, and never plays it.
class Ads final : public Component {
public:
    void Init() {}
    void Loaded() {}
    void CreateAdView(bool /*success*/, const std::string& /*error*/) {}
    void ShowBanner() {}
    void HideBanner() {}
    void ShowMrecBanner() {}
    void HideMrecBanner() {}
    void ShowInterstitial() {}
    bool ReadyRew() const { return true; }
    bool HaveLoaded() const { return true; }
    void ShowRewarded(const std::function<void()>& /*complete*/) {}
};

/// Analytics that send nothing.
class GA final : public Component {
public:
    static inline Ref<GA> init;

    Task Activate();
    void LevelControllEvents(int buildIndex) const;

    bool inited = false;

private:
    void OnCreate() override;
};

class GooglePlay final : public Component {};

struct Notifications {};

}  // namespace tolvane

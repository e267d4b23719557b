#pragma once

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/widgets/Widget.h"
#include "game/Game.h"

namespace tolvane {

/// The base of the menu's windows and of the pause window.
class Window : public Component {
public:
    using Done = std::function<void()>;

    void Describe(Fields& fields) override;

    /// Opens or closes it, and calls `res` once when that is over. This version only calls `res`.
    virtual void Activate(Done res, bool value);

    Ref<Widget> rT;       ///< Its own widget, unless it is given another.
    Ref<AudioSource> aS;  ///< May be none.

protected:
    void OnLoad() override;
    /// Centres the window and hides it. An override calls this last.
    void OnCreate() override;

    /// Slides it up from below the screen or back down, then hides a closed one and calls `res`. `below` is
    /// where the way starts or ends, in screen heights. A slide that still runs is finished first.
    void Slide(Done res, bool open, float below);
    void Slide(Done res, bool open) { Slide(std::move(res), open, open ? 1.0f : 0.92f); }
    void PlaySound() const;

    Tween tw;  ///< The running slide.
};

}  // namespace tolvane

/*
 * Drives a desktop window with real pointer, key and focus events and checks what the game sees of
 * them. The player's steps run on a second thread, sending commands and waiting, while the game
 * loop runs on the test's own thread and notes its state as short strings in the input phase. The
 * two meet in one list behind a mutex, and a step passes once its exact string appears there.
 */
#include <mutex>

#include "engine/host/Desktop.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/widgets/Widgets.h"
#include "tests/apps/VirtualDisplay.h"
#include "tests/support/SceneTest.h"

namespace tolvane::engine {
namespace {

/// A real window, worked from another thread by real events, and a record of what reached the game.
class DesktopTest : public SceneTest {
protected:
    DesktopTest() {
        Input::Reset();
        // Calls watch through the member, so a derived constructor can still replace it after this
        // subscription.
        Runtime::On(Phase::Input).Subscribe(&game, [this] { watch(); });
        runtime.e_appPause.Subscribe(&game, [this](bool paused) { See(paused ? "paused" : "resumed"); });
    }

    void Play(const std::function<void()>& player) {
        // The macro catches what the player throws, so the thread still reaches the signal that
        // ends Run. The thread is joined on leaving Play, after the loop has returned.
        const std::jthread hands([&] {
            EXPECT_NO_THROW(player());
            std::raise(SIGTERM);
        });
        desktop.Run([](PixelSize) {});
    }

    void Expect(std::string_view commands, const std::string& outcome) {
        {
            // Old notes go before the commands are sent, so they cannot satisfy this step. The
            // lock is released before sending, because the game's thread needs it to note down its
            // frames.
            const std::scoped_lock lock(mutex);
            seen.clear();
        }
        VirtualDisplay::Do(commands);
        online::rig::WaitUntil(outcome, [&] {
            const std::scoped_lock lock(mutex);
            return seen.Contains(outcome);
        });
    }

    static constexpr std::string_view kFocusElsewhere =
        "getwindowname; xdotool windowfocus $(xdotool search --maxdepth 0 '')";

    void See(std::string what) {
        const std::scoped_lock lock(mutex);
        seen.push_back(std::move(what));
    }

    // Atomic, since the player's thread sets it while the game's thread reads it.
    std::atomic<bool> inBackground = false;
    /// What each frame notes down, on the game's thread.
    std::function<void()> watch = [this] { WatchFrame(); };

private:
    void WatchFrame() {
        Input::BeginFrame();
        Input::SetWantsText(true);
        Platform::SetRunsInBackground(inBackground);
        // Stays plain "fingers" without a touch; one finger at 100, 40 makes it "fingers
        // 0@100,40".
        std::string fingers = "fingers";
        for (const Touch& touch : Input::Touches()) {
            fingers += Concat(' ', touch.finger, '@', touch.position.x, ',', touch.position.y);
        }
        See(fingers);
        See(Concat("keys ", Input::KeyDirection().x, ',', Input::KeyDirection().y));
        See(Concat("typed ", Input::TypedText()));
        See(Concat("wheel ", Input::Wheel(), '@', Input::WheelPosition().x));
        See(Concat("screen ", Screen::Width(), 'x', Screen::Height()));
    }

    // The order of these members matters: the display comes before the window, and the window and
    // platform before the desktop that is built from them.
    VirtualDisplay display;
    Platform platform;
    DesktopWindow window{"Tolvane", PixelSize{360, 640}};
    Desktop desktop{window, platform};
    Object game;
    std::mutex mutex;
    List<std::string> seen;
};

TEST_F(DesktopTest, MouseAndKeysReachTheGameAndTheScreenFollowsTheWindow) {
    Play([&] {
        // The pointer's y counts down from the top and the game's up from the bottom: 640 - 600 =
        // 40.
        Expect("windowfocus mousemove --window %1 100 600 mousedown 1", "fingers 0@100,40");
        Expect("mousemove --window %1 120 500", "fingers 0@120,140");
        // With both buttons down, the pointer moves the second finger and the first stays at
        // 120,140.
        Expect("mousedown 3 mousemove --window %1 300 100", "fingers 0@120,140 1@300,540");
        Expect("mouseup 3 mouseup 1", "fingers");
        Expect("getwindowname; xdotool click 4", "wheel 1@300");
        Expect("getwindowname; xdotool keydown w", "keys 0,1");
        Expect("getwindowname; xdotool keyup w keydown Left", "keys -1,0");
        Expect("getwindowname; xdotool keyup Left type Q", "typed Q");
        // The screen takes the full height, but just 450 of the 900 across.
        Expect("windowsize 900 600", "screen 450x600");
    });
}

TEST_F(DesktopTest, LosingFocusOrHidingPausesUnlessTheGameKeepsRunning) {
    Play([&] {
        Expect("windowfocus mousemove --window %1 100 600 mousedown 1", "fingers 0@100,40");
        Expect(kFocusElsewhere, "paused");
        // The button is still down, but the touch from before the pause must be gone.
        Expect("windowfocus", "fingers");
        inBackground = true;
        Expect("mouseup 1 sleep 0.1 mousedown 1", "fingers 0@100,40");
        Expect(kFocusElsewhere, "fingers");
        // This command sends no input, so a new note shows that frames still run without the
        // focus.
        Expect("getwindowname", "fingers");
        inBackground = false;
        Expect("windowfocus windowunmap sleep 0.5 windowmap --sync windowfocus", "resumed");
    });
}

/// The screen that holds every widget, in a window of half its designed size.
class WidgetScreenTest : public DesktopTest {
protected:
    WidgetScreenTest() {
        Scenes::LoadNow("Widgets");
        // From here on the base's own notes, such as fingers and keys, are no longer made.
        watch = [this] { WatchWidgets(); };
    }

private:
    void WatchWidgets() {
        const Vec2 stick = Find<Joystick>("Joystick")->Direction();
        See(Concat("volume ", Find<Slider>("Slider")->Value() < 0.3f ? "low" : "high"));
        See(Concat("switch ", Find<Slider>("Switch")->Value()));
        See(Concat("name ", Find<InputField>("InputField")->Get()));
        See(Concat("shop ", Find<Toggle>("Shop")->IsOn() ? "on" : "off"));
        See(Concat("list ", Find<ScrollView>("List")->Position() < 0.9f ? "scrolled" : "at the top"));
        See(Concat("stick ", Sign(stick.x), ',', Sign(stick.y)));
    }

    // Values within 0.1 of the centre count as 0: 0.7 gives 1, 0.05 gives 0 and -0.7 gives -1.
    static int Sign(float value) { return (value > 0.1f) - (value < -0.1f); }
};

TEST_F(WidgetScreenTest, WorksByMouseAndKeys) {
    Play([&] {
        // Dragged in steps with short sleeps, so that frames can fall between the moves.
        Expect(
            "windowfocus mousemove --window %1 160 256 mousedown 1 sleep 0.1 mousemove --window %1 100 256 "
            "sleep 0.1 mousemove --window %1 40 256 sleep 0.1 mouseup 1",
            "volume low");
        Expect("mousemove --window %1 257 256 click 1", "switch 0");
        Expect("mousemove --window %1 92 303 click 1 sleep 0.2 type Kolya", "name Kolya");
        // Return comes first, as the input field has just been taking the keys.
        Expect("getwindowname; xdotool key Return keydown w keydown d", "stick 1,1");
        Expect("getwindowname; xdotool keyup w keyup d", "stick 0,0");
        Expect("mousemove --window %1 38 605 click 1", "shop on");
        Expect(
            "mousemove --window %1 180 475 mousedown 1 sleep 0.1 mousemove --window %1 180 400 sleep 0.1 "
            "mousemove --window %1 180 300 sleep 0.1 mousemove --window %1 180 225 sleep 0.1 mouseup 1",
            "list scrolled");
    });
}

}  // namespace
}  // namespace tolvane::engine

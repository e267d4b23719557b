/*
 * Plays the game from code: it pushes touches and text into the engine's input, steps the runtime
 * by a fixed frame time, and looks at the screen to decide when to go on. Every wait and gesture
 * comes down to Step, which also gives the photographer and `afterStep` their turn. Run puts
 * start, play, closing and the result around this. A wait that runs out of time throws, and Run
 * turns that into a failed result.
 */
#include "apps/driver/Playtest.h"

#include "engine/base/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/widgets/Interface.h"
#include "engine/widgets/Widgets.h"
#include "game/core/data/GameData.h"

namespace tolvane {
using namespace engine;
namespace {

constexpr int kLowestRate = 10;
constexpr int kHighestRate = 240;
constexpr Seconds kTapTime = 50ms;
/// Longer than the turning point of a window that overshoots as it slides in.
constexpr Seconds kStillTime = 150ms;
// Movement up to this distance still counts as standing still.
constexpr float kStillPixels = 6.0f;

SessionOptions SessionFor(const PlaytestOptions& options, std::optional<TemporaryFolder>& temporaryProfile) {
    SessionOptions session = options.session;
    session.playtestSeed = options.seed;
    if (session.profile.empty()) {
        // The folder is created in the caller's optional, so it lives on after this function
        // returns its path.
        session.profile = temporaryProfile.emplace().Path();
    }
    return session;
}

float Hundredths(double seconds) {
    return static_cast<float>(std::round(seconds * 100.0) / 100.0);
}

}  // namespace

void PlaytestOptions::Declare(CommandLine& arguments) {
    const auto takeShots = [this](const std::string& folder) { shots = folder; };
    const auto takeScene = [this](const std::string& name) { scene = name; };
    session.Declare(arguments);
    arguments.Number("--seed", seed, 0, std::numeric_limits<int>::max(),
                     "The same seed plays out the same way");
    // Leaving the option out keeps 0, which lies outside this range and makes Step follow the
    // game's own rate.
    arguments.Number("--fps", framesPerSecond, kLowestRate, kHighestRate,
                     "Frames in a second of the game, instead of the rate it asks for");
    arguments.Option("--shots", "DIR", takeShots, "Save a picture of each new screen, and of battles, here");
    arguments.Option("--scene", "NAME", takeScene, "Start in this scene");
}

// SessionFor fills `temporaryProfile` while `session` is being built, so that member must stay
// declared before `session`. The folder then also outlives the session that uses it.
Playtest::Playtest(const PlaytestOptions& options, std::ostream& out)
    : out(out),
      options(options),
      session(SessionFor(options, temporaryProfile)),
      photographer(options.shots) {
    // The count is not kept per playtest: without this, faults from an earlier one in the same
    // process would fail this one.
    Faults::ResetCount();
}

bool Playtest::Run(const std::function<void(Playtest&)>& play) {
    bool played = true;
    try {
        Start();
        play(*this);
    } catch (const std::exception& error) {
        Log::Report(error.what());
        Note("error", std::string(error.what()));
        played = false;
    }
    // Closes even after an exception. The faults are counted afterwards, so one raised while
    // closing fails the run as well.
    const bool saved = session.Close();
    const bool ok = played && saved && Faults::Count() == 0;
    PrintResult(ok);
    return ok;
}

void Playtest::Start() {
    if (options.scene.empty()) {
        Session::Boot();
        return;
    }
    // The scenes of the game proper need what the boot scene sets up; a showcase stands alone.
    if (Scenes::Names().IndexOf(options.scene) > GameData::kBootScene) {
        GameData::StartWithoutBoot();
    }
    Scenes::LoadNow(options.scene);
}

void Playtest::PrintResult(bool ok) {
    // Wall time runs from the construction of the playtest, while the game's seconds come from its
    // own clock; the two differ when frames are stepped faster or slower than they would be shown.
    const std::chrono::duration<double> wallTime = std::chrono::steady_clock::now() - began;
    Node result{.kind = Node::Kind::Map};
    result.Set("ok", WriteValue(ok));
    result.Set("faults", WriteValue(Faults::Count()));
    result.Set("gameSeconds", WriteValue(Hundredths(Clock::RealNow())));
    result.Set("wallSeconds", WriteValue(Hundredths(wallTime.count())));
    result.Set("stateHash", WriteValue(ToText(Runtime::Current().StateHash())));
    result.Set("scene", WriteValue(Scenes::ActiveName()));
    for (const Node& note : notes.items) {
        result.Set(note.key, note);
    }
    out << WriteJson(result) << std::endl;
}

void Playtest::Step() {
    // Asked anew for each frame, so a game that changes its target rate is followed. A rate of 60
    // gives steps of 1/60 s.
    const int rate = options.framesPerSecond > 0 ? options.framesPerSecond : Clock::TargetFrameRate();
    Runtime::Current().Step(1.0f / static_cast<float>(rate));
    // The picture comes before `afterStep`, which may throw and end the action.
    photographer.Watch();
    if (afterStep) {
        afterStep();
    }
}

void Playtest::Wait(Seconds duration) {
    // The condition never comes true, so running out of time is the expected end and the answer is
    // dropped.
    static_cast<void>(TryWaitUntil([] { return false; }, duration));
}

bool Playtest::TryWaitUntil(const std::function<bool()>& done, Seconds limit) {
    constexpr double kRounding = 1e-4;  // Sixty sixtieths are a second, not a frame short of one.
    const double end = Clock::RealNow() + limit.count() - kRounding;
    // The condition is tested before the clock: one that already holds costs no frame, and one
    // that comes true in the last frame still counts.
    while (!done()) {
        if (Clock::RealNow() >= end) {
            return false;
        }
        Step();
    }
    return true;
}

void Playtest::WaitUntil(std::string_view what, const std::function<bool()>& done, Seconds limit) {
    if (!TryWaitUntil(done, limit)) {
        throw std::runtime_error(
            Concat("waited ", limit.count(), " s in ", Scenes::ActiveName(), " for ", what, " in vain"));
    }
}

void Playtest::Tap(Vec2 position, int finger) {
    Input::PushTouchDown(finger, position);
    // At 60 frames a second the finger stays down for three frames. The step after the release
    // lets the game see it before Tap returns.
    Wait(kTapTime);
    Input::PushTouchUp(finger, position);
    Step();
}

void Playtest::TapLabel(std::string_view label) {
    TapWhenStill(Concat("the label \"", label, "\""), [label] { return FindLabel(label); });
}

void Playtest::TapWidget(std::string_view name) {
    TapWhenStill(Concat("the widget ", name), [name] { return FindWidget(name); });
}

void Playtest::TapWhenStill(std::string_view what, const std::function<std::optional<Vec2>()>& find) {
    std::optional<Vec2> resting;
    double since = 0.0;
    WaitUntil(what, [&] {
        const std::optional<Vec2> position = find();
        // Compares with where the rest began, not with the previous frame, so slow drift adds up:
        // at 2 pixels a frame the fourth frame is 8 away and starts the count again. When nothing
        // is found, `resting` is emptied and the count restarts too.
        if (!position || !resting || (*position - *resting).Length() > kStillPixels) {
            resting = position;
            since = Clock::RealNow();
        }
        return Clock::RealNow() - since >= kStillTime.count();
    });
    // Never empty here: the wait can succeed only after a position has been held for the whole
    // still time.
    Tap(*resting);
}

void Playtest::Drag(Vec2 from, Vec2 to, Seconds duration, int finger) {
    Input::PushTouchDown(finger, from);
    Step();
    const double start = Clock::RealNow();
    for (float progress = 0.0f; progress < 1.0f;) {
        // Adds the last frame's length to aim at where the finger should be once the coming step
        // is done. A drag of 1 s at 10 frames a second first moves a tenth of the way. At the end
        // progress is set to exactly 1, so the last move lands on `to`, and a duration of 0 makes
        // a single move.
        const auto elapsed = static_cast<float>(Clock::RealNow() - start) + Clock::RealDelta();
        progress = elapsed < duration.count() ? elapsed / duration.count() : 1.0f;
        Input::PushTouchMove(finger, Lerp(from, to, progress));
        Step();
    }
    Input::PushTouchUp(finger, to);
    Step();
}

void Playtest::Type(std::string_view text) {
    Input::PushText(text);
    Step();
}

void Playtest::LeaveAndReturn() {
    Input::PushReleaseAll();
    // On a platform that keeps running in the background both calls pass false, so the game is not
    // paused at all.
    Runtime::Current().SetAppPaused(!Platform::RunsInBackground());
    Runtime::Current().SetAppPaused(false);
    Step();
}

List<SeenText> Playtest::Texts() {
    List<SeenText> seen;
    for (VisibleText& text : Interface::VisibleTexts()) {
        // Covered texts are dropped, so TapLabel keeps waiting while a label lies beneath
        // something else.
        if (!text.covered) {
            seen.push_back({std::move(text.text), text.position});
        }
    }
    return seen;
}

std::optional<Vec2> Playtest::FindLabel(std::string_view label) {
    std::optional<Vec2> position;
    for (const auto& seen : Texts()) {
        // Runs through to the end so that the last match wins, which relies on the texts being
        // listed from back to front.
        position = seen.text == label ? seen.position : position;
    }
    return position;
}

std::optional<Vec2> Playtest::FindWidget(std::string_view name) {
    for (const Ref<Widget>& widget : World::FindAll<Widget>()) {
        // Unlike FindLabel this stops at the first match and does not consider whether something
        // covers it.
        if (widget->entity->name == name) {
            return widget->OnScreen(widget->Area()).Center();
        }
    }
    return std::nullopt;
}

}  // namespace tolvane

#pragma once

#include <functional>
#include <iostream>

#include "apps/driver/Photographer.h"
#include "apps/session/Session.h"
#include "engine/base/Fields.h"
#include "engine/flow/Clock.h"
#include "engine/input/Input.h"

namespace tolvane {

struct PlaytestOptions {
    void Declare(CommandLine& arguments);

    /// With no profile it gets a temporary one.
    SessionOptions session;
    int seed = 1;
    /// 0 follows the rate that the game asks for.
    int framesPerSecond = 0;
    /// Where to start instead of the boot scene.
    std::string scene;
    /// Where pictures of each new screen and of battles go. With none, none are taken.
    std::filesystem::path shots;
};

struct SeenText {
    std::string text;
    engine::Vec2 position;
};

/// Plays the real game, without a window and on a fixed frame time, by touches and keys alone. Positions are
/// pixels from the bottom left, and times are real ones, as a player would count them. What cannot be done
/// throws std::runtime_error, which fails the playtest.
class Playtest {
public:
    using Vec2 = engine::Vec2;
    using Seconds = engine::Seconds;

    static constexpr Seconds kPatience{15.0f};

    explicit Playtest(const PlaytestOptions& options, std::ostream& out = std::cout);

    /// Starts the game, lets `play` play it, closes it as a player would, and prints the result as one line
    /// of JSON. Answers whether all went well: nothing thrown, no fault, and everything saved.
    bool Run(const std::function<void(Playtest&)>& play);
    /// The first step of Run, for a test that plays by itself.
    void Start();

    void Step();
    void Wait(Seconds duration);
    /// Steps until `done` answers true, and answers whether it did within the limit.
    [[nodiscard]] bool TryWaitUntil(const std::function<bool()>& done, Seconds limit = kPatience);
    /// The same, but it throws, saying what it waited for.
    void WaitUntil(std::string_view what, const std::function<bool()>& done, Seconds limit = kPatience);

    // For fingers that stay down while other things happen, push to engine::Input and Step.
    void Tap(Vec2 position, int finger = 0);
    /// Waits for the label to be shown and to stand still.
    void TapLabel(std::string_view label);
    /// The same for a widget, by its entity's name, and for whatever `find` finds.
    void TapWidget(std::string_view name);
    void TapWhenStill(std::string_view what, const std::function<std::optional<Vec2>()>& find);
    void Drag(Vec2 from, Vec2 to, Seconds duration, int finger = 0);
    void Type(std::string_view text);
    /// Sends the app to the background, and brings it back.
    void LeaveAndReturn();

    static engine::List<SeenText> Texts();
    /// Of equal texts, the one on top.
    static std::optional<Vec2> FindLabel(std::string_view label);
    /// The middle of the first widget of this name that is not hidden.
    static std::optional<Vec2> FindWidget(std::string_view name);

    void Shot(const std::filesystem::path& file) { photographer.Shoot(file); }
    /// With --shots, saves the next of its numbered pictures.
    void ShotOfScreen(std::string_view name) { photographer.AddToAlbum(name); }

    /// Adds a member to the result.
    template <class Value>
    void Note(std::string_view name, const Value& value) {
        notes.Set(name, engine::WriteValue(value));
    }

    std::ostream& out;
    /// Called after each frame, whoever asked for it. What it throws ends the action that is under way.
    std::function<void()> afterStep;

private:
    void PrintResult(bool ok);

    const PlaytestOptions options;
    const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    std::optional<engine::TemporaryFolder> temporaryProfile;
    Session session;
    Photographer photographer;
    engine::Node notes{.kind = engine::Node::Kind::Map};
};

}  // namespace tolvane

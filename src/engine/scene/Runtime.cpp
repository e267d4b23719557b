/*
 * Runs the game's frame as a fixed sequence of component steps and phases, and keeps the pointer
 * through which the rest of the engine finds the runtime. The constructor also resets the clock,
 * the random numbers and the screen size, which live outside the object, so that one runtime does
 * not inherit them from the last.
 */
#include "engine/scene/Runtime.h"

#include "engine/base/Random.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Screen.h"
#include "engine/scene/World.h"

namespace tolvane::engine {
namespace {

Runtime* current = nullptr;

}  // namespace

Runtime::Runtime(Options options) : options(std::move(options)), workers(this->options.lockstep) {
    if (current) {
        throw std::logic_error("there is a runtime already");
    }
    current = this;
    Clock::Reset();
    SeedRandom(this->options.seed);
    Screen::SetSize(Screen::kDefaultSize);
}

Runtime::~Runtime() {
    Tweens::ClearAll();
    World::Current().Clear();
    Tasks::ClearAll();
    // Drops any tweens that were added while the world and the tasks were being cleared.
    Tweens::ClearAll();
    // The newest goes first: a system whose constructor uses another is entered after it, and so
    // is destroyed while the other still exists. The pop comes before the destructor runs, so the
    // list never shows a half-destroyed system.
    while (!systems.empty()) {
        const std::unique_ptr<Object> last = std::move(systems.back());
        systems.pop_back();
    }
    // This comes last because destructors above may still call Current().
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (!current) {
        throw std::logic_error("there is no runtime");
    }
    return *current;
}

void Runtime::Step(float realSeconds) {
    World& world = World::Current();
    Clock::BeginFrame(realSeconds);
    workers.Deliver();
    Use<Scenes>().Advance();
    On(Phase::Input).Raise();
    world.RunStarts();
    while (Clock::NextFixedStep()) {
        world.RunFixedUpdates();
        On(Phase::Physics).Raise();
    }
    On(Phase::AfterPhysics).Raise();
    world.RunUpdates();
    Tasks::Update();
    Tweens::Update();
    On(Phase::Navigation).Raise();
    On(Phase::Animation).Raise();
    world.RunStarts();
    world.RunLateUpdates();
    for (const Phase phase : {Phase::Effects, Phase::Camera, Phase::Layout, Phase::Audio}) {
        On(phase).Raise();
    }
    world.DestroyDoomed();
    On(Phase::End).Raise();
}

void Runtime::SetAppPaused(bool paused) {
    // Only a change is passed on; a second call with the same value tells nobody.
    if (std::exchange(appPaused, paused) != paused) {
        World::Current().NotifyAppPause(paused);
        e_appPause.Raise(paused);
    }
}

std::uint64_t Runtime::StateHash() const {
    return RandomStream(World::Current().Hash() ^ Random().State() ^ Clock::Frame()).Bits();
}

}  // namespace tolvane::engine

#pragma once

#include <map>

#include "apps/driver/Playtest.h"
#include "apps/driver/monkey/Sights.h"
#include "engine/base/Random.h"

namespace tolvane {

/// Three fingers and a keyboard that do things at random, mostly to the controls that they have worked least.
/// They leave the first two fingers to the bots, so both can play at once.
class Paws {
public:
    explicit Paws(std::uint64_t seed) : random(seed) {}

    /// Begins a gesture, which goes on beside those that are under way. It aims at nothing named in `spared`.
    void Fidget(std::span<const std::string_view> spared);
    /// Moves the gestures on by a frame.
    void Update();
    void LetGo();

    /// How many different controls they have aimed at.
    int ControlsTried() const { return static_cast<int>(timesTried.size()); }

private:
    struct Stroke {
        Vec2 from;
        Vec2 by;  ///< What it bends toward on its way.
        Vec2 to;
        double start;
        float seconds;
    };

    Vec2 Aim(std::span<const std::string_view> spared);
    Vec2 Anywhere();
    void Touch(Vec2 from, Vec2 by, Vec2 to, float seconds);
    void Tap(Vec2 position) { Touch(position, position, position, random.Range(0.0f, 0.1f)); }
    void Drag(Vec2 from);
    void PressKey();
    void Type();
    static void LeaveAndReturn();

    RandomStream random;
    std::array<std::optional<Stroke>, 3> strokes;
    std::map<Key, double> heldKeys;  ///< Until when.
    std::map<std::string, int> timesTried;
};

}  // namespace tolvane

/*
 * Begins random gestures and plays them out over the frames that follow. Fidget draws a gesture
 * and a spot, Touch puts it in a free stroke slot, and Update moves the strokes along and lifts
 * them when their time is over. Pressed keys are kept with the time of their release, which Update
 * sees to as well, so it has to run each frame. Aim counts how often it has chosen each control,
 * and leans toward those with low counts.
 */
#include "apps/driver/monkey/Paws.h"

#include "engine/scene/Screen.h"

namespace tolvane {
namespace {

constexpr int kFirstFinger = 2;
constexpr float kLongestHold = 2.5f;  ///< Seconds.
constexpr float kBlindShare = 0.15f;  ///< Of the touches, those that are aimed at nothing.
constexpr float kTypingShare = 0.6f;  ///< Of the gestures, while a text field has the keyboard.
constexpr float kMostNotches = 6.0f;

enum class Gesture { Tap, TwoTaps, DoubleTap, Hold, Drag, TwoDrags, Wheel, Key, Type, Leave };

// The weights add up to 100 and so read as percentages, though Draw would take any total.
constexpr std::array<std::pair<Gesture, float>, 10> kGestureOdds{{{Gesture::Tap, 50},
                                                                  {Gesture::TwoTaps, 8},
                                                                  {Gesture::DoubleTap, 5},
                                                                  {Gesture::Hold, 3},
                                                                  {Gesture::Drag, 20},
                                                                  {Gesture::TwoDrags, 4},
                                                                  {Gesture::Wheel, 2},
                                                                  {Gesture::Key, 6},
                                                                  {Gesture::Type, 1},
                                                                  {Gesture::Leave, 1}}};

constexpr std::array<std::string_view, 12> kTypings{
    "a", "Rook", " ", "0", "<size=900%>", "</color>", "<sprite=99>", "\"\\", "'; --", "Ёж", "兵", "🙂"};

/// One of `choices`, as likely as its weight says.
template <class Choices, class Weigh>
const auto& Draw(RandomStream& random, const Choices& choices, Weigh weigh) {
    // Needs at least one choice, because it starts from the front. The result refers into
    // `choices`, which must outlive it.
    float total = 0.0f;
    const auto* chosen = &choices.front();
    for (const auto& choice : choices) {
        const float weight = weigh(choice);
        total += weight;
        // One pass is enough: each choice displaces the one before with the chance of its weight
        // in the total so far. With weights 1 and 3, the first is taken for certain and then loses
        // its place three times in four, which leaves it 1 in 4.
        chosen = random.Value() * total < weight ? &choice : chosen;
    }
    return *chosen;
}

}  // namespace

void Paws::Fidget(std::span<const std::string_view> spared) {
    if (Input::WantsText() && random.Value() < kTypingShare) {
        random.Range(0, 3) == 0 ? PressKey() : Type();
        return;
    }
    // Aimed before the gesture is drawn, so a control counts as tried even if a key press or the
    // wheel comes up.
    const Vec2 spot = Aim(spared);
    switch (Draw(random, kGestureOdds, [](const auto& odds) { return odds.second; }).first) {
        case Gesture::Tap: Tap(spot); break;
        case Gesture::TwoTaps:
            Tap(spot);
            Tap(Aim(spared));
            break;
        case Gesture::DoubleTap:
            Tap(spot);
            Tap(spot);
            break;
        // All three points are the same, so the finger stays still until it lifts.
        case Gesture::Hold: Touch(spot, spot, spot, random.Range(0.0f, kLongestHold)); break;
        case Gesture::Drag: Drag(spot); break;
        case Gesture::TwoDrags:
            Drag(spot);
            Drag(Aim(spared));
            break;
        case Gesture::Wheel: Input::PushWheel(random.Range(-kMostNotches, kMostNotches), spot); break;
        case Gesture::Key: PressKey(); break;
        case Gesture::Type: Type(); break;
        case Gesture::Leave: LeaveAndReturn(); break;
    }
}

Vec2 Paws::Aim(std::span<const std::string_view> spared) {
    List<Sight> sights = SightsInReach();
    // Spared by the entity's name alone, wherever it is in the tree.
    std::erase_if(sights, [&](const Sight& sight) { return std::ranges::count(spared, sight.entity->name); });
    if (sights.empty() || random.Value() < kBlindShare) {
        return Anywhere();
    }
    const Sight& chosen = Draw(random, sights, [this](const Sight& sight) {
        const auto tried = timesTried.find(sight.entity->DebugPath());
        // A control not yet tried weighs 1, one tried once 1/2, one tried three times 1/4. None
        // falls to zero, so old ones still get a turn.
        return 1.0f / static_cast<float>(tried == timesTried.end() ? 1 : 1 + tried->second);
    });
    // Counted by path, so a control that is built anew at the same path keeps its count.
    ++timesTried[chosen.entity->DebugPath()];
    return chosen.position;
}

Vec2 Paws::Anywhere() {
    return {random.Value() * Screen::Width(), random.Value() * Screen::Height()};
}

void Paws::Touch(Vec2 from, Vec2 by, Vec2 to, float seconds) {
    // With all three slots taken the touch is dropped, so callers cannot count on it.
    const auto idle = std::ranges::find_if(strokes, [](const auto& stroke) { return !stroke; });
    if (idle != strokes.end()) {
        *idle = Stroke{from, by, to, Clock::RealNow(), seconds};
        // The slot gives the finger its number, and Update must count the same way: the second
        // slot is finger 3.
        Input::PushTouchDown(kFirstFinger + static_cast<int>(idle - strokes.begin()), from);
    }
}

/// Near or far, and at times off the screen, as a mouse can go.
void Paws::Drag(Vec2 from) {
    // The near end lies within one screen's width of the start, which can be beyond the edge.
    const Vec2 to = random.Range(0, 2) == 0 ? Anywhere() : from + random.InsideUnitCircle() * Screen::Width();
    const Vec2 by = random.Range(0, 2) == 0 ? Anywhere() : Lerp(from, to, 0.5f);
    const float slowness = random.Value();
    // Squaring favours quick drags: a draw of 0.5 gives 0.25 * 2.5, about 0.6 seconds.
    Touch(from, by, to, slowness * slowness * kLongestHold);
}

void Paws::PressKey() {
    const auto key = static_cast<Key>(random.Range(0, static_cast<int>(Key::Escape) + 1));
    Input::PushKey(key, true);
    // A key drawn again while it is held gets a new time here in place of the old, so it is
    // released once.
    heldKeys[key] = Clock::RealNow() + random.Range(0.0f, kLongestHold);
}

void Paws::Type() {
    Input::PushText(random.Pick(kTypings));
}

void Paws::LeaveAndReturn() {
    Input::PushReleaseAll();
    // Pauses and resumes within one frame. Where the platform runs apps in the background, this
    // first call does not pause.
    Runtime::Current().SetAppPaused(!Platform::RunsInBackground());
    Runtime::Current().SetAppPaused(false);
}

void Paws::Update() {
    int finger = kFirstFinger;
    for (std::optional<Stroke>& stroke : strokes) {
        const auto elapsed = stroke ? static_cast<float>(Clock::RealNow() - stroke->start) : 0.0f;
        // A stroke of zero seconds ends here, so the division below has a divisor above zero and
        // `share` stays under 1.
        if (stroke && elapsed >= stroke->seconds) {
            Input::PushTouchUp(finger, stroke->to);
            stroke.reset();
        } else if (stroke) {
            const float share = elapsed / stroke->seconds;
            // A quadratic curve that bends toward `by` without reaching it. Halfway from (0, 0) by
            // (10, 20) to (20, 0), the inner points are (5, 10) and (15, 10), and the finger is at
            // (10, 10).
            Input::PushTouchMove(finger, Lerp(Lerp(stroke->from, stroke->by, share),
                                              Lerp(stroke->by, stroke->to, share), share));
        }
        // Counts empty slots too, to stay in step with the numbers that Touch gives out.
        ++finger;
    }
    // The release is sent from inside the test, just before the entry goes, so each held key gets
    // one.
    std::erase_if(heldKeys, [](const auto& held) {
        const bool over = Clock::RealNow() >= held.second;
        if (over) {
            Input::PushKey(held.first, false);
        }
        return over;
    });
}

void Paws::LetGo() {
    // The strokes and keys are forgotten as well as released, or the next Update would go on
    // moving fingers that are up.
    strokes = {};
    heldKeys.clear();
    Input::PushReleaseAll();
}

}  // namespace tolvane

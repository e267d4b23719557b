/*
 * Moves tweens and sequences by setting their time. Update adds the frame's time to each tween
 * that is neither paused nor driven by a sequence, and Play turns that time into progress for its
 * track. A sequence has no track; it calls Play on its own tweens instead, with the time since
 * each one's start. Handles work on the same shared state, and ending a tween only marks it, so
 * that Update can remove it after its pass.
 */
#include "engine/flow/Tween.h"

#include <utility>
#include <vector>

#include "engine/base/Faults.h"

namespace tolvane::engine {
namespace detail {

/// One tween or sequence. Its position is a time, and everything else follows from seeking to it.
class TweenState : public Object, public Recycled {
public:
    /// A tween or callback of a sequence, and the time at which it starts.
    struct Step {
        double start;
        Ref<TweenState> tween;
        Tween::Callback callback;
    };

    TweenState(TweenOwners owners, std::unique_ptr<Track> track, float duration)
        : owners(owners), track(std::move(track)), duration(std::max(0.0f, duration)) {}

    bool IsActive() const { return !ended && owners.owner.IsAlive() && owners.target.IsAlive(); }
    // With a delay of 0.5, a duration of 2 and 3 loops this is 6.5.
    double Length() const { return loops == kForever ? kInfinity : delay + duration * loops; }

    /// Moves to `time`, which counts the delay, and ends the tween if that is its end.
    void Play(double time) {
        // Show comes first, because a tween with a speed learns its duration only when it begins,
        // and Length depends on that.
        if (Show(time) && elapsed + kEndSlack >= Length()) {
            // Set before the callback runs, so that a Complete or GoTo from inside it finds the
            // tween over.
            ended = true;
            Call(onComplete);
        }
    }

    /// Answers whether the tween has begun and is still active.
    bool Show(double time) {
        elapsed = time;
        if (IsActive() && time + kEndSlack >= delay && !Faults::Guard(owners.owner, [this] { Apply(); })) {
            ended = true;
        }
        return begun && IsActive();
    }

    const TweenOwners owners;
    const std::unique_ptr<Track> track;  ///< None for a sequence.
    double duration;                     ///< Of one loop.
    double delay = 0.0;
    double elapsed = 0.0;
    float speed = 0.0f;
    int loops = 1;
    Loop loopKind = Loop::Restart;
    Ease ease = Ease::OutQuad;
    Tween::Callback onStart;
    Tween::Callback onUpdate;
    Tween::Callback onComplete;
    std::vector<Step> steps;
    double lastAppended = 0.0;
    Ref<TweenState> sequence;  ///< The one that drives this tween, if any.
    bool paused = false;
    bool ended = false;

private:
    /// Frame times are floats, so they add up to a hair less than a round duration.
    static constexpr double kEndSlack = 1e-5;

    void Call(const Tween::Callback& callback) const {
        if (callback) {
            Faults::Guard(owners.owner, callback);
        }
    }

    void Apply() {
        if (!begun) {
            Begin();
        }
        // The start callback may have killed the tween or destroyed what it moves.
        if (!IsActive()) {
            return;
        }
        if (track) {
            track->Apply(Progress());
        } else {
            PlaySteps();
        }
        if (IsActive()) {
            Call(onUpdate);
        }
    }

    void Begin() {
        // Set first, so that a start callback that calls Complete or GoTo does not begin the tween
        // again.
        begun = true;
        Call(onStart);
        if (track) {
            // Called even without a speed, because it reads the start value. A distance of 10 at
            // speed 4 takes 2.5 seconds.
            const float distance = track->Begin();
            duration = speed > 0.0f ? distance / speed : duration;
        }
    }

    float Progress() const {
        // With a duration of 2 and 3 loops, 5 seconds after the delay give position 2.5, which is
        // loop 2 and t 0.5. At the end, position 3 is read as loop 2 with t 1, not as loop 3 with
        // t 0. A duration of 0 counts as the end, which avoids dividing by it.
        const bool atEnd = elapsed + kEndSlack >= Length() || duration == 0.0;
        const double position = atEnd ? std::max(loops, 1) : std::max(0.0, elapsed - delay) / duration;
        const double loop = atEnd ? position - 1.0 : std::floor(position);
        const auto t = static_cast<float>(position - loop);
        // Odd loops run backwards, so a tween of 2 loops ends in loop 1, back at its start.
        if (loopKind == Loop::Yoyo && std::fmod(loop, 2.0) == 1.0) {
            return Eased(ease, 1.0f - t);
        }
        return Eased(ease, t) + (loopKind == Loop::Incremental ? static_cast<float>(loop) : 0.0f);
    }

    /// By index, because a callback may add steps, kill the sequence or complete it.
    void PlaySteps() {
        for (std::size_t i = 0; i < steps.size() && IsActive(); ++i) {
            const double time = elapsed - delay - steps[i].start;
            if (time + kEndSlack < 0.0) {
                // Steps are stored in the order of their starts, so the later ones are not due
                // either.
                break;
            }
            if (steps[i].tween) {
                steps[i].tween->Play(time);
            } else {
                // Taken out before it runs, so that it runs once and survives the list growing
                // under it. A step whose tween is gone comes here with no callback, which Call
                // skips.
                Call(std::exchange(steps[i].callback, nullptr));
            }
        }
    }

    bool begun = false;
};

}  // namespace detail

namespace {

using detail::TweenState;

/// Far enough to be the end of any tween, even one whose length is not known before it begins.
constexpr double kEndOfTime = 1e9;

// Owns the states. Each has its own allocation, so a reference to one holds while a callback adds
// tweens and the list grows.
std::vector<std::unique_ptr<TweenState>> everyTween;

TweenState* Add(TweenOwners owners, std::unique_ptr<Track> track, float duration) {
    return everyTween.emplace_back(std::make_unique<TweenState>(owners, std::move(track), duration)).get();
}

template <class Field, class Value>
void Set(const Ref<TweenState>& state, Field TweenState::*field, Value&& value) {
    if (state) {
        state.Get()->*field = std::forward<Value>(value);
    }
}

void AddStep(TweenState& sequence, double start, const Ref<TweenState>& tween) {
    if (!tween) {
        return;
    }
    if (tween->loops == kForever || tween->speed > 0.0f) {
        throw std::logic_error("a sequence needs to know how long each of its tweens takes");
    }
    tween->sequence = &sequence;
    sequence.steps.push_back({start, tween, nullptr});
    // The length is read once, here, so delay and loops must be set before. A tween that starts at
    // 1 with a delay of 0.5 and a duration of 1 stretches a sequence of 2 seconds to 2.5.
    sequence.duration = std::max(sequence.duration, start + tween->Length());
}

}  // namespace

Tween::Tween(TweenOwners owners, std::unique_ptr<Track> track, Seconds duration)
    : state(Add(owners, std::move(track), duration.count())) {}

Tween Tween::Ease(engine::Ease ease) const {
    Set(state, &TweenState::ease, ease);
    return *this;
}

Tween Tween::Delay(Seconds delay) const {
    Set(state, &TweenState::delay, std::max(0.0f, delay.count()));
    return *this;
}

Tween Tween::Loops(int count, Loop kind) const {
    if (state && !state->track) {
        // Steps are spent when they run: callbacks are moved out and tweens end, so a second loop
        // would have nothing to play.
        throw std::logic_error("a sequence cannot loop");
    }
    Set(state, &TweenState::loops, count);
    Set(state, &TweenState::loopKind, kind);
    return *this;
}

Tween Tween::AtSpeed(float speed) const {
    Set(state, &TweenState::speed, speed);
    return *this;
}

Tween Tween::OnStart(Callback callback) const {
    Set(state, &TweenState::onStart, std::move(callback));
    return *this;
}

Tween Tween::OnUpdate(Callback callback) const {
    Set(state, &TweenState::onUpdate, std::move(callback));
    return *this;
}

Tween Tween::OnComplete(Callback callback) const {
    Set(state, &TweenState::onComplete, std::move(callback));
    return *this;
}

bool Tween::IsActive() const {
    return state && state->IsActive();
}

void Tween::Kill() const {
    Set(state, &TweenState::ended, true);
}

void Tween::Complete() const {
    if (IsActive() && state->loops != kForever) {
        state->Play(kEndOfTime);
    }
}

Tween Tween::Pause() const {
    Set(state, &TweenState::paused, true);
    return *this;
}

void Tween::GoTo(Seconds time) const {
    if (IsActive()) {
        state->Show(state->delay + std::max(0.0f, time.count()));
    }
}

Sequence::Sequence(const Object* owner) : Tween({owner->Id(), owner->Id()}, nullptr, 0s) {}

Sequence Sequence::Append(Tween tween) const {
    // Moves lastAppended to the present end, where Join then puts the tween. After a single tween
    // of 2 seconds the next starts at 2.
    AppendInterval(0s);
    return Join(tween);
}

Sequence Sequence::Join(Tween tween) const {
    if (state) {
        AddStep(*state, state->lastAppended, tween.state);
    }
    return *this;
}

Sequence Sequence::AppendInterval(Seconds interval) const {
    if (state) {
        // This is the old end, so a Join after an interval starts together with the interval, not
        // after it.
        state->lastAppended = state->duration;
        state->duration += interval.count();
    }
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) const {
    AppendInterval(0s);
    if (state) {
        state->steps.push_back({state->duration, nullptr, std::move(callback)});
    }
    return *this;
}

// The scale is asked again before each tween, so a callback that stops the clock also holds the
// rest of the pass.
void Tweens::Update() {
    // A tween made by a callback of this pass gets its first time in the next frame.
    for (std::size_t i = 0, count = everyTween.size(); i < count && Clock::Scale() > 0.0f; ++i) {
        TweenState& tween = *everyTween[i];
        // The id stays set after the sequence is gone, so tweens it leaves behind do not start to
        // run on their own.
        if (!tween.paused && !tween.sequence.Id().IsSet()) {
            tween.Play(tween.elapsed + Clock::Delta());
        }
    }
    std::erase_if(everyTween, [](const std::unique_ptr<TweenState>& tween) {
        return !tween->IsActive() || (tween->sequence.Id().IsSet() && !tween->sequence);
    });
}

void Tweens::KillAllOf(ObjectId target) {
    for (const auto& tween : everyTween) {
        tween->ended = tween->ended || tween->owners.target == target;
    }
}

void Tweens::ClearAll() {
    // Destroys the states at once, without completion callbacks, so it must not be called from a
    // tween's callback.
    everyTween.clear();
}

int Tweens::Count() {
    return static_cast<int>(everyTween.size());
}

}  // namespace tolvane::engine

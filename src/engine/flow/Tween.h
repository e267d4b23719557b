#pragma once

#include <functional>
#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Recycler.h"
#include "engine/base/Ref.h"
#include "engine/base/Vec3.h"
#include "engine/flow/Clock.h"
#include "engine/flow/Ease.h"

namespace tolvane::engine {

namespace detail {
class TweenState;
}

enum class Loop {
    Restart,
    Yoyo,         ///< There and back; each way counts as one loop.
    Incremental,  ///< Each loop goes on from where the last ended.
};

inline constexpr int kForever = -1;

/// What a tween moves.
class Track : public Recycled {
public:
    virtual ~Track() = default;
    /// Reads the start value, and returns how far there is to go.
    virtual float Begin() = 0;
    /// `t` is 0 at the start and 1 at the end; eases and incremental loops take it further.
    virtual void Apply(float t) = 0;
};

/// The two objects a tween dies with: the one whose code its callbacks run, and the one it moves.
struct TweenOwners {
    ObjectId owner;
    ObjectId target;
};

/// A handle to a change over time on the scaled clock. The tween runs whether or not the handle is kept, and
/// every call on the handle of one that has ended does nothing. Make one with Component::Animate or
/// TweenValue.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    Tween(TweenOwners owners, std::unique_ptr<Track> track, Seconds duration);

    /// Out-quad unless this says otherwise.
    Tween Ease(engine::Ease ease) const;
    Tween Delay(Seconds delay) const;
    Tween Loops(int count, Loop kind = Loop::Restart) const;
    /// Takes as long as the way needs at this many units a second, whatever duration it was given.
    Tween AtSpeed(float speed) const;
    /// After the delay, before the start value is read.
    Tween OnStart(Callback callback) const;
    Tween OnUpdate(Callback callback) const;
    Tween OnComplete(Callback callback) const;

    bool IsActive() const;
    /// Ends it where it is, without its completion callback.
    void Kill() const;
    /// Jumps to the end, with all callbacks. An endless tween has no end, and goes on.
    void Complete() const;
    Tween Pause() const;
    /// Shows it as it is `time` after its delay. It does not end by being moved to its end.
    void GoTo(Seconds time) const;

protected:
    friend class Sequence;

    Ref<detail::TweenState> state;
};

/// Tweens and callbacks one after the other. A tween that is added runs only as part of the sequence.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const Object* owner);

    /// Starts when all that came before has ended.
    Sequence Append(Tween tween) const;
    /// Starts together with what was appended last.
    Sequence Join(Tween tween) const;
    Sequence AppendInterval(Seconds interval) const;
    Sequence AppendCallback(Callback callback) const;
};

/// The loop's side of tweens.
class Tweens {
public:
    /// Does nothing at time scale 0, so that a running slow-motion tween cannot undo a pause.
    static void Update();
    /// Kills every tween that moves `target`.
    static void KillAllOf(ObjectId target);
    static void ClearAll();
    static int Count();
};

/// Moves a float, vector or colour from what `get` answers when the tween begins to `to`.
template <class Value, class Get, class Set>
Tween TweenProperty(TweenOwners owners, Get get, Set set, Value to, Seconds duration) {
    class PropertyTrack final : public Track {
    public:
        PropertyTrack(Get get, Set set, Value to) : get(std::move(get)), set(std::move(set)), to(to) {}

        float Begin() override {
            from = get();
            if constexpr (std::is_arithmetic_v<Value>) {
                return std::abs(to - from);
            } else if constexpr (std::is_same_v<Value, Color>) {
                return 1.0f;
            } else {
                return Distance(from, to);
            }
        }

        void Apply(float t) override { set(t == 1.0f ? to : LerpUnclamped(from, to, t)); }

    private:
        Get get;
        Set set;
        Value from{};
        Value to;
    };
    return Tween(owners, std::make_unique<PropertyTrack>(std::move(get), std::move(set), to), duration);
}

/// Hands `set` a value that goes from `from` to `to`.
template <class Value, class Set>
Tween TweenValue(const Object* owner, Value from, Value to, Seconds duration, Set set) {
    return TweenProperty(
        TweenOwners{owner->Id(), owner->Id()}, [from] { return from; }, std::move(set), to, duration);
}

}  // namespace tolvane::engine

#pragma once

#include "engine/physics/Collider.h"

namespace tolvane::engine {

/// Keeps track of who is inside each trigger. It compares volumes directly, so it makes no difference how a
/// collider came to be there, and it runs while every body sleeps.
class Triggers {
public:
    /// Notes where a trigger or a solid collider is now.
    void Place(Collider& collider, const Volume& volume);
    void Remove(Collider& collider);
    /// Tells the listeners who entered, stayed and left since the last time.
    void Report();

private:
    struct Placed {
        Ref<Collider> collider;
        Bounds bounds;
        Volume volume;
    };

    struct Trigger : Placed {
        List<Ref<Collider>> inside;
    };

    struct News {
        Ref<Collider> trigger;
        Ref<Collider> visitor;
        void (TriggerListener::*tell)(Collider&);
    };

    void Compare(Trigger& trigger);

    std::vector<Trigger> triggers;
    std::vector<Placed> visitors;
    List<Ref<Collider>> insideNow;
    std::vector<News> news;
};

}  // namespace tolvane::engine

/*
 * Keeps one list of triggers and one of the solid colliders they may notice, and on each Report
 * works out who entered, stayed or left. Compare only queues news, and Report delivers it after
 * the last trigger has been compared, so no listener runs while those two lists are being walked.
 */
#include "engine/physics/Triggers.h"

#include "engine/physics/CollisionTable.h"
#include "engine/physics/Listeners.h"

namespace tolvane::engine {
namespace {

template <class Entry>
auto FindEntry(std::vector<Entry>& entries, const Collider& collider) {
    return std::ranges::find(entries, collider.Id(), [](const Entry& entry) { return entry.collider.Id(); });
}

template <class Entry>
void PlaceEntry(std::vector<Entry>& entries, Collider& collider, const Volume& volume) {
    const auto found = FindEntry(entries, collider);
    // Reusing the entry lets a trigger that moves keep its inside list; a fresh one would report
    // its visitors as entering again.
    Entry& entry = found == entries.end() ? entries.emplace_back() : *found;
    entry.collider = &collider;
    entry.bounds = volume.WorldBounds();
    entry.volume = volume;
}

template <class Entry>
void RemoveEntry(std::vector<Entry>& entries, const Collider& collider) {
    if (const auto found = FindEntry(entries, collider); found != entries.end()) {
        entries.erase(found);
    }
}

}  // namespace

void Triggers::Place(Collider& collider, const Volume& volume) {
    if (collider.IsTrigger()) {
        PlaceEntry(triggers, collider, volume);
    } else if (CollisionTable::Current().seenByTriggers.Contains(collider.entity->GetLayer()) &&
               !collider.Heights()) {
        PlaceEntry(visitors, collider, volume);
    } else {
        // Covers a collider whose layer has changed to one that triggers do not see. For one that
        // was not listed it does nothing.
        RemoveEntry(visitors, collider);
    }
}

void Triggers::Remove(Collider& collider) {
    RemoveEntry(triggers, collider);
    RemoveEntry(visitors, collider);
}

void Triggers::Report() {
    news.clear();
    for (Trigger& trigger : triggers) {
        Compare(trigger);
    }
    for (const News& item : news) {
        // A listener that was told earlier may have switched either of them off.
        const bool visitorCounts = item.tell == &TriggerListener::OnTriggerExit || item.visitor->IsRunning();
        if (item.trigger->IsRunning() && visitorCounts) {
            TellListeners<TriggerListener>(*item.trigger->entity, [&](TriggerListener& listener) {
                (listener.*item.tell)(*item.visitor);
            });
        }
    }
}

void Triggers::Compare(Trigger& trigger) {
    insideNow.clear();
    for (const Placed& visitor : visitors) {
        // The cheap box test comes first, and a trigger ignores colliders on its own entity.
        if (Intersect(trigger.bounds, visitor.bounds) &&
            visitor.collider->entity != trigger.collider->entity && trigger.volume.Overlaps(visitor.volume)) {
            insideNow.push_back(visitor.collider);
        }
    }
    // With {crate, barrel} inside before and {barrel, cart} now, the news is exit crate, stay
    // barrel, enter cart. An empty Ref gives no exit.
    for (const Ref<Collider>& visitor : trigger.inside) {
        if (visitor && !insideNow.Contains(visitor)) {
            news.push_back({trigger.collider, visitor, &TriggerListener::OnTriggerExit});
        }
    }
    for (const Ref<Collider>& visitor : insideNow) {
        const bool stays = trigger.inside.Contains(visitor);
        news.push_back({trigger.collider, visitor,
                        stays ? &TriggerListener::OnTriggerStay : &TriggerListener::OnTriggerEnter});
    }
    // Must follow both loops, which still need the previous list.
    trigger.inside = insideNow;
}

}  // namespace tolvane::engine

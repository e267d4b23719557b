/*
 * Keeps the table behind each ObjectId. Begin takes a free slot, growing the table when there is
 * none; End raises the slot's generation, so the ids of that life stop matching, and frees the
 * slot for reuse.
 */
#include "engine/base/Object.h"

#include <vector>

#include "engine/base/Names.h"

namespace tolvane::engine {
namespace {

// A default id has generation 0 and slot 0 stays at 1, so it never reads as alive.
constexpr std::uint32_t kFirstGeneration = 1;

struct SlotTable {
    std::vector<std::uint32_t> generations{kFirstGeneration};
    std::vector<const Object*> objects{nullptr};
    std::vector<std::uint32_t> free;
};

/// Never destroyed, because objects with static storage end their lives after main has returned.
SlotTable& Slots() {
    static SlotTable& table = *new SlotTable;
    return table;
}

}  // namespace

// Points at a lone 1 until the table exists, so a default id can be tested even during static
// initialization.
constinit const std::uint32_t* ObjectId::generations = &kFirstGeneration;

ObjectId ObjectId::Begin(const Object* object) {
    SlotTable& table = Slots();
    if (table.free.empty()) {
        table.free.push_back(static_cast<std::uint32_t>(table.generations.size()));
        table.generations.push_back(kFirstGeneration);
        table.objects.push_back(nullptr);
        // Growth may move the storage that IsAlive reads through this pointer.
        generations = table.generations.data();
    }
    ObjectId id;
    id.slot = table.free.back();
    id.generation = table.generations[id.slot];
    table.free.pop_back();
    table.objects[id.slot] = object;
    return id;
}

void ObjectId::End() const {
    // A second End does nothing, so the destructor may follow EndLife without freeing the slot
    // twice.
    if (IsAlive()) {
        ++Slots().generations[slot];
        Slots().free.push_back(slot);
    }
}

std::string ObjectId::DebugPath() const {
    const Object* object = IsAlive() ? Slots().objects[slot] : nullptr;
    return object ? object->DebugPath() : "the runtime";
}

std::weak_ptr<const void> Object::Lifetime() const {
    // After EndLife no new token is made, so the result has already expired.
    if (!lifetime && objectId.IsAlive()) {
        lifetime = std::make_shared<char>();
    }
    return lifetime;
}

std::string Object::DebugPath() const {
    return TypeName(typeid(*this));
}

void Object::EndLife() {
    objectId.End();
    lifetime.reset();
}

}  // namespace tolvane::engine

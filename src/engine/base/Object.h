#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tolvane::engine {

class Object;

/// Names one life. It is a slot of a table and the generation the slot was in, so it can be kept for ever and
/// never comes alive again. The default names nothing. Main thread only.
class ObjectId {
public:
    /// Begins a life, which lasts until End.
    static ObjectId Begin(const Object* object = nullptr);
    void End() const;

    bool IsAlive() const { return generations[slot] == generation; }
    /// False for the default, true for every other, alive or not.
    bool IsSet() const { return slot != 0; }
    /// Where to look when something goes wrong in this object's code.
    std::string DebugPath() const;

    bool operator==(const ObjectId&) const = default;

private:
    static const std::uint32_t* generations;  ///< By slot. Slot 0 is never handed out.

    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

/// Anything that a Ref can point to, and that can own tasks, tweens and subscriptions.
class Object {
public:
    Object() : objectId(ObjectId::Begin(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { objectId.End(); }

    ObjectId Id() const { return objectId; }
    /// Expires with this object; for owning callbacks in code that does not know the runtime.
    std::weak_ptr<const void> Lifetime() const;
    virtual std::string DebugPath() const;

protected:
    /// Makes every Ref read as none and disowns everything, ahead of the destructor.
    void EndLife();

private:
    ObjectId objectId;
    mutable std::shared_ptr<const void> lifetime;
};

}  // namespace tolvane::engine

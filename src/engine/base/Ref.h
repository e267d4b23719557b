#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>

#include "engine/base/Object.h"

namespace tolvane::engine {

[[noreturn]] void ThrowRefIsNone(const std::type_info& pointerType);

/// Points to an object without owning it, and reads as none once the object is gone. Using a Ref that is none
/// is a fault. `T` is an Object, a part of one (it has Id), or an interface that Objects implement; it may be
/// incomplete wherever the Ref is only stored, copied or tested.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : pointer(target), id(target ? IdOf(*target) : ObjectId{}) {}

    template <class Derived>
    requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>) Ref(const Ref<Derived>& other)
        : pointer(other.Get()), id(other.Id()) {}

    /// Null when the Ref is none.
    T* Get() const { return id.IsAlive() ? pointer : nullptr; }
    ObjectId Id() const { return id; }
    explicit operator bool() const { return id.IsAlive(); }

    T& operator*() const { return *operator->(); }

    T* operator->() const {
        if (!id.IsAlive()) [[unlikely]] {
            ThrowRefIsNone(typeid(Ref*));
        }
        return pointer;
    }

    /// None unless the object is an `Other`.
    template <class Other>
    Ref<Other> As() const {
        return dynamic_cast<Other*>(Get());
    }

    /// All Refs that are none are equal.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    static ObjectId IdOf(const T& target) {
        if constexpr (requires { target.Id(); }) {
            return target.Id();
        } else {
            return dynamic_cast<const Object&>(target).Id();
        }
    }

    T* pointer = nullptr;
    ObjectId id;
};

}  // namespace tolvane::engine

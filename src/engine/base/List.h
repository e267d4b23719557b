#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <vector>

namespace tolvane::engine {

[[noreturn]] void ThrowOutsideList(std::int64_t index, std::size_t size);

/// A vector whose index is signed and checked: one outside the list is a fault, never a stray read.
template <class T>
class List : public std::vector<T> {
    using Base = std::vector<T>;

public:
    using Base::Base;
    List(Base items) : Base(std::move(items)) {}

    int Count() const { return static_cast<int>(this->size()); }
    bool HasIndex(std::int64_t index) const { return index >= 0 && index < Count(); }

    decltype(auto) operator[](std::int64_t index) { return Base::operator[](Checked(index)); }
    decltype(auto) operator[](std::int64_t index) const { return Base::operator[](Checked(index)); }

    /// -1 when it is not there.
    template <class Value>
    int IndexOf(const Value& value) const {
        const auto found = std::find(this->begin(), this->end(), value);
        return found == this->end() ? -1 : static_cast<int>(found - this->begin());
    }

    template <class Value>
    bool Contains(const Value& value) const {
        return IndexOf(value) >= 0;
    }

    /// Removes the first that equals `value`, and answers whether there was one.
    template <class Value>
    bool Remove(const Value& value) {
        const int index = IndexOf(value);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    void RemoveAt(std::int64_t index) { this->erase(this->begin() + Checked(index)); }

private:
    std::int64_t Checked(std::int64_t index) const {
        if (!HasIndex(index)) {
            ThrowOutsideList(index, this->size());
        }
        return index;
    }
};

}  // namespace tolvane::engine

#pragma once

// How the common types are read and written. Include Fields.h, which brings these along.

#include <array>
#include <chrono>
#include <map>
#include <span>

#include "engine/base/Color.h"
#include "engine/base/Fields.h"
#include "engine/base/List.h"
#include "engine/base/Strings.h"

namespace tolvane::engine {

namespace detail {
/// The shortest digits that read back as the same value.
Node WriteNumber(float value);
Node WriteNumber(double value);
/// The value whose name this is, the case of its first letter aside, or -1.
int ReadEnum(const Node& node, std::span<const std::string_view> names, Reader& reader);
}  // namespace detail

template <class Number>
requires std::is_arithmetic_v<Number>
struct Codec<Number> {
    static void Read(const Node& node, Number& value, Reader& reader) {
        const auto number = node.IsScalar() && !node.quoted ? ParseNumber<Number>(node.text) : std::nullopt;
        if (reader.Expect(number.has_value(), node, std::integral<Number> ? "a whole number" : "a number")) {
            value = *number;
        }
    }

    static Node Write(Number value) {
        if constexpr (std::integral<Number>) {
            return Node::Scalar(std::to_string(value));
        } else {
            return detail::WriteNumber(value);
        }
    }
};

template <>
struct Codec<bool> {
    static void Read(const Node& node, bool& value, Reader& reader);
    static Node Write(bool value) { return Node::Scalar(ToText(value)); }
};

template <>
struct Codec<std::string> {
    static void Read(const Node& node, std::string& value, Reader& reader);
    static Node Write(const std::string& value) { return Node::Scalar(value, true); }
};

/// A number of seconds.
template <>
struct Codec<std::chrono::duration<float>> {
    static void Read(const Node& node, std::chrono::duration<float>& value, Reader& reader);
};

/// [x, y] in content, or one number for both.
template <>
struct Codec<Vec2> {
    static void Read(const Node& node, Vec2& value, Reader& reader);
};

/// [x, y, z] in content, or one number for all three; {"x":…,"y":…,"z":…} in a record.
template <>
struct Codec<Vec3> {
    static void Read(const Node& node, Vec3& value, Reader& reader);
    static Node Write(Vec3 value);
};

/// RRGGBB or RRGGBBAA.
template <>
struct Codec<Color> {
    static void Read(const Node& node, Color& value, Reader& reader);
};

/// The node itself, for a field that is made sense of later.
template <>
struct Codec<Node> {
    static void Read(const Node& node, Node& value, Reader&) { value = node; }
};

/// A member's name, for the values 0 to 31.
template <class Enum>
requires std::is_enum_v<Enum>
struct Codec<Enum> {
    static void Read(const Node& node, Enum& value, Reader& reader) {
        if (const int index = detail::ReadEnum(node, kEnumNames<Enum>, reader); index >= 0) {
            value = static_cast<Enum>(index);
        }
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Node& node, std::optional<T>& value, Reader& reader) {
        ReadValue(node, value.emplace(T()), reader);
    }

    static void Relink(std::optional<T>& value, const Relinker& relinker) {
        if (value) {
            RelinkValue(*value, relinker);
        }
    }
};

namespace detail {

template <class Items>
struct ItemsCodec {
    static Node Write(const Items& items) {
        Node list{.kind = Node::Kind::List};
        for (const auto& item : items) {
            list.items.push_back(WriteValue(item));
        }
        return list;
    }

    static void Relink(Items& items, const Relinker& relinker) {
        for (auto& item : items) {
            RelinkValue(item, relinker);
        }
    }
};

template <class Items>
struct ListCodec : ItemsCodec<Items> {
    static void Read(const Node& node, Items& items, Reader& reader) {
        if (!reader.Expect(node.IsList(), node, "a list")) {
            return;
        }
        items.clear();
        items.reserve(node.items.size());
        for (const Node& item : node.items) {
            ReadValue(item, items.emplace_back(), reader);
        }
    }
};

}  // namespace detail

template <class T>
struct Codec<List<T>> : detail::ListCodec<List<T>> {};

template <class T>
struct Codec<std::vector<T>> : detail::ListCodec<std::vector<T>> {};

/// Content has to give every element. A record's array is fitted: spare elements go, missing ones stay as
/// new.
template <class T, std::size_t kSize>
struct Codec<std::array<T, kSize>> : detail::ItemsCodec<std::array<T, kSize>> {
    static void Read(const Node& node, std::array<T, kSize>& items, Reader& reader) {
        const bool fits = node.IsList() && (node.items.size() == kSize || !reader.IsStrict());
        if (!reader.Expect(fits, node, Concat("a list of ", kSize))) {
            return;
        }
        for (std::size_t i = 0; i < std::min(kSize, node.items.size()); ++i) {
            ReadValue(node.items[i], items[i], reader);
        }
    }
};

template <class Key, class T, class Less>
struct Codec<std::map<Key, T, Less>> {
    static void Read(const Node& node, std::map<Key, T, Less>& items, Reader& reader) {
        if (!reader.Expect(node.IsMap(), node, "a map")) {
            return;
        }
        for (const Node& member : node.items) {
            Key key{};
            const Node name{
                .kind = Node::Kind::Scalar, .text = member.key, .file = member.file, .line = member.line};
            ReadValue(name, key, reader);
            ReadValue(member, items[key], reader);
        }
    }

    static void Relink(std::map<Key, T, Less>& items, const Relinker& relinker) {
        for (auto& [key, item] : items) {
            RelinkValue(item, relinker);
        }
    }
};

}  // namespace tolvane::engine

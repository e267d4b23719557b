/*
 * Holds the reading and writing of common types that needs no template in the header. A value that
 * does not fit is reported through the reader, and a single value then stays as it was, so
 * defaults survive bad input. Strict reading is for content and takes vectors as lists or one
 * number; records are read leniently and hold them as maps.
 */
#include <cctype>

#include <fmt/format.h>

#include "engine/base/Fields.h"

namespace tolvane::engine {
namespace {

template <class Number>
Node WriteReal(Number value) {
    // JSON has no infinity or NaN, so these are written as zero.
    std::string digits = fmt::format("{}", std::isfinite(value) ? value : Number{});
    // Keeps a real recognisable as one: 3 becomes 3.0, while 0.5 and 1e+20 stay as they are.
    if (digits.find_first_of(".e") == std::string::npos) {
        digits += ".0";
    }
    return Node::Scalar(std::move(digits));
}

template <std::size_t kSize>
void ReadAxes(const Node& node, std::array<float, kSize>& axes, Reader& reader) {
    if (node.IsScalar()) {
        ReadValue(node, axes[0], reader);
        axes.fill(axes[0]);
    } else {
        ReadValue(node, axes, reader);
    }
}

// Gives a vector named fields for records. An axis that is left out keeps its value: {"y":2} read
// over (1, 1, 1) gives (1, 2, 1).
struct StoredVector {
    void Describe(Fields& fields) {
        fields.Optional("x", value.x);
        fields.Optional("y", value.y);
        fields.Optional("z", value.z);
    }

    Vec3 value;
};

bool IsSameName(std::string_view a, std::string_view b) {
    const auto first = [](std::string_view name) {
        return std::tolower(static_cast<unsigned char>(name[0]));
    };
    // The emptiness tests come first because `first` looks at name[0]. fooBar matches FooBar, but
    // Foobar does not.
    return !a.empty() && !b.empty() && first(a) == first(b) && a.substr(1) == b.substr(1);
}

}  // namespace

Node detail::WriteNumber(float value) {
    return WriteReal(value);
}

Node detail::WriteNumber(double value) {
    return WriteReal(value);
}

int detail::ReadEnum(const Node& node, std::span<const std::string_view> names, Reader& reader) {
    const auto found = std::ranges::find_if(names, [&](auto name) { return IsSameName(name, node.text); });
    if (found != names.end()) {
        // The position is the enum's value, so `names` must keep an empty entry for each value
        // without a member.
        return static_cast<int>(found - names.begin());
    }
    std::vector<std::string_view> members(names.begin(), names.end());
    // The gaps are dropped only from the copy made for the message.
    std::erase(members, "");
    reader.Expect(false, node, Concat("one of ", Join(members, ", ")));
    return -1;
}

void Codec<bool>::Read(const Node& node, bool& value, Reader& reader) {
    if (reader.Expect(!node.quoted && (node.text == "true" || node.text == "false"), node, "true or false")) {
        value = node.text == "true";
    }
}

void Codec<std::string>::Read(const Node& node, std::string& value, Reader& reader) {
    // Content may leave a text unquoted; in a record a bare 42 or true is not a text.
    if (reader.Expect(node.IsScalar() && (node.quoted || reader.IsStrict()), node, "a text")) {
        value = node.text;
    }
}

void Codec<std::chrono::duration<float>>::Read(const Node& node, std::chrono::duration<float>& value,
                                               Reader& reader) {
    // Starts from the present value, so that a failed read puts the same duration back.
    float seconds = value.count();
    ReadValue(node, seconds, reader);
    value = std::chrono::duration<float>(seconds);
}

void Codec<Vec2>::Read(const Node& node, Vec2& value, Reader& reader) {
    std::array axes{value.x, value.y};
    ReadAxes(node, axes, reader);
    value = {axes[0], axes[1]};
}

void Codec<Vec3>::Read(const Node& node, Vec3& value, Reader& reader) {
    if (reader.IsStrict()) {
        std::array axes{value.x, value.y, value.z};
        ReadAxes(node, axes, reader);
        value = {axes[0], axes[1], axes[2]};
    } else {
        StoredVector stored{value};
        ReadValue(node, stored, reader);
        value = stored.value;
    }
}

Node Codec<Vec3>::Write(Vec3 value) {
    return WriteValue(StoredVector{value});
}

void Codec<Color>::Read(const Node& node, Color& value, Reader& reader) {
    const std::optional<Color> color = Color::Parse(node.text);
    if (reader.Expect(color.has_value(), node, "a colour, RRGGBB or RRGGBBAA")) {
        value = *color;
    }
}

}  // namespace tolvane::engine

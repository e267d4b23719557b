#include <algorithm>
#include <span>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Node.h"
#include "engine/base/Strings.h"

namespace tolvane::engine {
namespace {

/// Far more than any record has, and far less than would overflow the stack. What is nested deeper reads as
/// null.
constexpr std::size_t kDeepestNesting = 32;

constexpr std::string_view kReplacementText = "\xEF\xBF\xBD";

/// A text made ready for the parser, so that one value that it cannot take costs that value alone.
struct Mended {
    std::string text;
    /// Of all the strings, keys among them, in the order written: those that held a byte that cannot stand
    /// in a string. Ascending.
    std::vector<std::size_t> damagedStrings;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsTokenPart(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '+' || c == '.';
}

std::string_view TakeDigits(std::string_view& token) {
    const std::size_t count = std::ranges::find_if_not(token, IsDigit) - token.begin();
    const std::string_view digits = token.substr(0, count);
    token.remove_prefix(count);
    return digits;
}

bool TakePrefix(std::string_view& token, std::string_view prefix) {
    const bool has = token.starts_with(prefix);
    token.remove_prefix(has ? prefix.size() : 0);
    return has;
}

/// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view token) {
    TakePrefix(token, "-");
    const std::string_view whole = TakeDigits(token);
    if (whole.empty() || (whole.size() > 1 && whole.front() == '0')) {
        return false;
    }
    if (TakePrefix(token, ".") && TakeDigits(token).empty()) {
        return false;
    }
    if (TakePrefix(token, "e") || TakePrefix(token, "E")) {
        TakePrefix(token, "+") || TakePrefix(token, "-");
        return !TakeDigits(token).empty() && token.empty();
    }
    return token.empty();
}

/// What some writers put for a number that is not finite.
bool NamesNonFinite(std::string_view token) {
    TakePrefix(token, "-");
    const auto sameLetters = [token](std::string_view name) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return std::ranges::equal(token, name, {}, lower);
    };
    return sameLetters("nan") || sameLetters("inf") || sameLetters("infinity");
}

/// Copies the string at the front of `text`, with each byte that cannot stand in it replaced, and answers
/// whether there was one. An escape is left for the parser to judge.
bool MendString(std::string_view& text, std::string& mended) {
    bool damaged = false;
    mended += text.front();
    text.remove_prefix(1);
    while (!text.empty() && text.front() != '"') {
        const auto byte = static_cast<unsigned char>(text.front());
        if (byte == '\\' || byte < 0x80) {
            const std::size_t length = byte == '\\' ? std::min<std::size_t>(2, text.size()) : 1;
            damaged |= byte < ' ';
            mended += byte < ' ' ? kReplacementText : text.substr(0, length);
            text.remove_prefix(length);
            continue;
        }
        const std::string_view rest = text;
        const char32_t codePoint = TakeCodePoint(text);
        damaged |= codePoint == 0xFFFD && !rest.starts_with(kReplacementText);
        AppendCodePoint(mended, codePoint);
    }
    if (!text.empty()) {
        mended += text.front();
        text.remove_prefix(1);
    }
    return damaged;
}

/// A number too large for a double and a name for one that is not finite become null, and a string with a
/// malformed byte is marked. What else is wrong is left for the parser to find.
Mended Mend(std::string_view text) {
    Mended mended;
    mended.text.reserve(text.size());
    for (std::size_t strings = 0; !text.empty();) {
        if (text.front() == '"') {
            if (MendString(text, mended.text)) {
                mended.damagedStrings.push_back(strings);
            }
            ++strings;
        } else if (IsTokenPart(text.front())) {
            const std::size_t length = std::ranges::find_if_not(text, IsTokenPart) - text.begin();
            const std::string_view token = text.substr(0, length);
            const bool unfit = (IsJsonNumber(token) && !ParseNumber<double>(token)) || NamesNonFinite(token);
            mended.text += unfit ? "null" : token;
            text.remove_prefix(length);
        } else {
            mended.text += text.front();
            text.remove_prefix(1);
        }
    }
    return mended;
}

/// Builds the tree from the parser's events. Numbers keep their digits, so each field rounds them its own
/// way. A value that cannot be held, or whose key cannot, is null.
class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    explicit TreeBuilder(std::span<const std::size_t> damagedStrings) : damagedStrings(damagedStrings) {}

    Node root;

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(Node::Scalar(ToText(value))); }
    bool number_integer(number_integer_t value) override { return Add(Node::Scalar(ToText(value))); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Node::Scalar(ToText(value))); }
    bool number_float(number_float_t, const string_t& digits) override { return Add(Node::Scalar(digits)); }
    bool string(string_t& text) override {
        const bool damaged = NextStringIsDamaged();
        return Add(damaged ? Node() : Node::Scalar(std::move(text), true));
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Node::Kind::Map); }
    bool start_array(std::size_t) override { return Open(Node::Kind::List); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

    bool key(string_t& name) override {
        nullNext = NextStringIsDamaged();
        nextKey = std::move(name);
        return true;
    }

private:
    bool NextStringIsDamaged() {
        const std::size_t index = strings++;
        const bool damaged = !damagedStrings.empty() && damagedStrings.front() == index;
        damagedStrings = damagedStrings.subspan(damaged ? 1 : 0);
        return damaged;
    }

    bool Add(Node node) {
        if (skipped > 0) {
            return true;
        }
        if (std::exchange(nullNext, false)) {
            node = {};
        }
        node.key = std::exchange(nextKey, {});
        (open.empty() ? root : open.back().items.emplace_back()) = std::move(node);
        return true;
    }

    /// A container too deep, or under a damaged key, is passed over and then stands as null.
    bool Open(Node::Kind kind) {
        if (skipped > 0 || nullNext || open.size() == kDeepestNesting) {
            if (skipped++ == 0) {
                skippedKey = std::exchange(nextKey, {});
            }
            return true;
        }
        open.push_back({.kind = kind, .key = std::exchange(nextKey, {})});
        return true;
    }

    bool Close() {
        if (skipped > 0) {
            if (--skipped == 0) {
                nextKey = std::move(skippedKey);
                nullNext = false;
                return Add({});
            }
            return true;
        }
        Node node = std::move(open.back());
        open.pop_back();
        nextKey = node.key;
        return Add(std::move(node));
    }

    std::span<const std::size_t> damagedStrings;
    std::size_t strings = 0;
    std::vector<Node> open;
    std::string nextKey;
    bool nullNext = false;
    int skipped = 0;
    std::string skippedKey;
};

void WriteText(std::string_view text, std::string& json) {
    json += '"';
    while (!text.empty()) {
        const char32_t codePoint = TakeCodePoint(text);
        if (codePoint < ' ') {
            json += fmt::format("\\u{:04x}", static_cast<unsigned>(codePoint));
            continue;
        }
        if (codePoint == '"' || codePoint == '\\') {
            json += '\\';
        }
        AppendCodePoint(json, codePoint);
    }
    json += '"';
}

void Write(const Node& node, std::string& json) {
    if (node.IsNull()) {
        json += "null";
    } else if (node.IsScalar() && node.quoted) {
        WriteText(node.text, json);
    } else if (node.IsScalar()) {
        json += node.text;
    } else {
        json += node.IsMap() ? '{' : '[';
        for (const Node& item : node.items) {
            json += &item == node.items.data() ? "" : ",";
            if (node.IsMap()) {
                WriteText(item.key, json);
                json += ':';
            }
            Write(item, json);
        }
        json += node.IsMap() ? '}' : ']';
    }
}

}  // namespace

std::optional<Node> ParseJson(std::string_view text) {
    const Mended mended = Mend(text);
    TreeBuilder builder(mended.damagedStrings);
    if (!nlohmann::json::sax_parse(mended.text, &builder)) {
        return std::nullopt;
    }
    return std::move(builder.root);
}

std::string WriteJson(const Node& node) {
    std::string json;
    Write(node, json);
    return json;
}

}  // namespace tolvane::engine

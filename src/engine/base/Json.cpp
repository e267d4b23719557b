#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/Node.h"
#include "engine/base/Strings.h"

namespace tolvane::engine {
namespace {

/// Far more than any record has, and far less than would overflow the stack.
constexpr std::size_t kDeepestNesting = 32;

/// Builds the tree from the parser's events. Numbers keep their digits, so each field rounds them its own
/// way.
class TreeBuilder final : public nlohmann::json::json_sax_t {
public:
    Node root;

    bool null() override { return Add({}); }
    bool boolean(bool value) override { return Add(Node::Scalar(ToText(value))); }
    bool number_integer(number_integer_t value) override { return Add(Node::Scalar(ToText(value))); }
    bool number_unsigned(number_unsigned_t value) override { return Add(Node::Scalar(ToText(value))); }
    bool number_float(number_float_t, const string_t& digits) override { return Add(Node::Scalar(digits)); }
    bool string(string_t& text) override { return Add(Node::Scalar(std::move(text), true)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Node::Kind::Map); }
    bool start_array(std::size_t) override { return Open(Node::Kind::List); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

    bool key(string_t& name) override {
        nextKey = std::move(name);
        return true;
    }

private:
    bool Add(Node node) {
        node.key = std::exchange(nextKey, {});
        (open.empty() ? root : open.back().items.emplace_back()) = std::move(node);
        return true;
    }

    bool Open(Node::Kind kind) {
        open.push_back({.kind = kind, .key = std::exchange(nextKey, {})});
        return open.size() <= kDeepestNesting;
    }

    bool Close() {
        Node node = std::move(open.back());
        open.pop_back();
        nextKey = node.key;
        return Add(std::move(node));
    }

    std::vector<Node> open;
    std::string nextKey;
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
    TreeBuilder builder;
    if (!nlohmann::json::sax_parse(text, &builder)) {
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

/*
 * Converts the protocol's messages to JSON text and back. `Encode` has a `Writer` append text
 * directly, while `Decode` parses the whole text into a JSON tree and has a `Reader` move it into
 * a message. Both call the `Describe` overload of the message, which passes them each member's
 * name and value; nested messages lead back to `Describe`, so the two directions share one set of
 * names. Input that does not fit ends in a `Refusal` of the kind `kMalformed`.
 */
#include "online/protocol/Messages.h"

#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "online/protocol/Exchange.h"

namespace tolvane::online {
namespace {

using Json = nlohmann::json;
using Operator = CustomDataCondition::Operator;

// Checked during parsing, so that deep nesting is refused before the tree is complete.
constexpr int kMaxDepth = 8;

// Each message lists its members once; a `Writer` or a `Reader` walks the list.

void Describe(auto&, InfoRequest&) {}
// With no members listed, this is written as {} and read from any object, since members that are
// not listed are ignored.
void Describe(auto&, EmptyReply&) {}

void Describe(auto& member, ErrorReply& reply) {
    member("error", reply.error);
    member("message", reply.message);
}

void Describe(auto& member, InfoReply& reply) {
    member("serviceId", reply.serviceId);
    member("time", reply.time);
}

// Adds both tables beside the holder's other members, not in an object of their own.
void DescribeTables(auto& member, auto& holder) {
    member("customData", holder.customData);
    member("appCustomData", holder.appCustomData);
}

template <class Tables>
void Describe(auto& member, BasicRecord<Tables>& record) {
    member("id", record.id);
    member("userName", record.userName);
    DescribeTables(member, record);
}

template <class Record>
void Describe(auto& member, SessionReply<Record>& reply) {
    member("token", reply.token);
    member("user", reply.user);
}

template <class Record>
void Describe(auto& member, SearchReply<Record>& reply) {
    member("users", reply.users);
}

void Describe(auto& member, OnlineScore& score) {
    member("userId", score.userId);
    member("value", score.value);
    member("rank", score.rank);
}

void Describe(auto& member, LeaderboardReply& reply) {
    member("title", reply.title);
    member("scores", reply.scores);
    member("own", reply.own);
}

void Describe(auto& member, Credentials& credentials) {
    member("userName", credentials.userName);
    member("password", credentials.password);
    member("deviceKey", credentials.deviceKey);
}

// The credentials are described in place, which keeps the object flat: "userName", "password" and
// "deviceKey" stand next to "customData" and "appCustomData".
void Describe(auto& member, RegisterRequest& request) {
    Describe(member, request.credentials);
    DescribeTables(member, request);
}

void Describe(auto& member, LoginRequest& request) {
    Describe(member, request.credentials);
}

void Describe(auto& member, LoadRequest& request) {
    member("id", request.id);
}

void Describe(auto& member, SaveRequest& request) {
    member("id", request.id);
    DescribeTables(member, request);
}

// On the wire `comparison` is called "operator", a reserved word in C++.
void Describe(auto& member, CustomDataCondition& condition) {
    member("key", condition.key);
    member("operator", condition.comparison);
    member("value", condition.value);
}

void Describe(auto& member, SearchRequest& request) {
    member("conditions", request.conditions);
    member("count", request.count);
}

void Describe(auto& member, ScoreRequest& request) {
    member("leaderboard", request.leaderboard);
    member("score", request.score);
}

void Describe(auto& member, LeaderboardRequest& request) {
    member("leaderboard", request.leaderboard);
    member("first", request.first);
    member("last", request.last);
}

void Describe(auto& member, FightHistory::Fight& fight) {
    member("playerName", fight.playerName);
    member("playerID", fight.playerID);
    member("score", fight.score);
}

void Describe(auto& member, FightHistory& history) {
    member("fights", history.fights);
}

class Writer {
public:
    // The name is written without escaping, so the names in the lists must need none.
    void operator()(std::string_view name, const auto& value) {
        Separate();
        text.append("\"").append(name).append("\":");
        Write(value);
    }

    void Write(std::int64_t number) { text += std::to_string(number); }
    void Write(Operator comparison) {
        text += comparison == Operator::GreaterOrEqual ? R"(">=")" : R"("<=")";
    }
    // Copied in as it is, so it must already be valid JSON.
    void Write(const EncodedTable& table) { text += table.json; }

    void Write(const std::string& string) {
        // Bytes that are not valid UTF-8 are replaced; by default the library would throw on them,
        // and the reply would be lost.
        text += Json(string).dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    // Keys go through the same escaping as texts, and each value is written by the type it holds:
    // a number 1 under "a" and a text "x" under "b" give {"a":1,"b":"x"}.
    void Write(const Table& table) {
        text += '{';
        for (const auto& [key, value] : table) {
            Separate();
            Write(key);
            text += ':';
            std::visit([this](const auto& held) { Write(held); }, value);
        }
        text += '}';
    }

    template <class Element>
    void Write(const std::vector<Element>& elements) {
        text += '[';
        for (const auto& element : elements) {
            Separate();
            Write(element);
        }
        text += ']';
    }

    template <class Message>
    void Write(const Message& message) {
        text += '{';
        Describe(*this, const_cast<Message&>(message));  // The list is shared with the reader; we only read.
        text += '}';
    }

    std::string text;

private:
    // Tells from the last character whether an element came before: after { or [ none did, so no
    // comma is due. A text that ends in a bracket does not mislead it, because its closing quote
    // comes last. Callers must have written an opening bracket first, as `back` needs a text that
    // is not empty.
    void Separate() {
        if (text.back() != '{' && text.back() != '[') {
            text += ',';
        }
    }
};

/// Reads one JSON value, which it may empty, and names it in its complaints.
class Reader {
public:
    Reader(Json& json, std::string_view name) : json(json), name(name) {}

    // Every listed member is required. The nested reader takes the member's name, so a complaint
    // names the innermost listed member, not the path to it.
    void operator()(std::string_view member, auto& value) const {
        const auto found = json.find(member);
        if (found == json.end()) {
            throw Refusal(kMalformed, "'" + std::string(member) + "' is missing");
        }
        Reader(*found, member).Read(value);
    }

    void Read(std::int64_t& number) const {
        // The library holds 9223372036854775808, one above the largest signed value, as unsigned,
        // and converting it would give a negative number. Fractions and numbers too large for 64
        // bits are held as floating point and fail the integer test, as does 1.0.
        const bool tooLarge =
            json.is_number_unsigned() && json.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max();
        Expect(json.is_number_integer() && !tooLarge, "a 64-bit integer");
        number = json.get<std::int64_t>();
    }

    void Read(std::string& string) const {
        Expect(json.is_string(), "text");
        // Moved, not copied, which leaves the tree's text unusable; each value is therefore read
        // once.
        string = std::move(json.get_ref<std::string&>());
    }

    void Read(Operator& comparison) const {
        Expect(json == ">=" || json == "<=", ">= or <=");
        comparison = json == ">=" ? Operator::GreaterOrEqual : Operator::LowerOrEqual;
    }

    void Read(Table& table) const {
        Expect(json.is_object(), "an object");
        for (auto& [key, value] : json.get_ref<Json::object_t&>()) {
            Expect(value.is_string() || value.is_number_integer(), "made of texts and integers");
            Value& entry = table[key];
            // The visit below picks the `Read` overload by the type the entry holds, so a text
            // needs a string put in place first.
            if (value.is_string()) {
                entry = std::string();
            }
            // The reader keeps the table's name, not the key, because the key comes from the
            // caller and refusals do not quote what was sent.
            std::visit([&, reader = Reader(value, name)](auto& held) { reader.Read(held); }, entry);
        }
    }

    // Each element is created in the vector and filled there. A bad one is reported under the name
    // of the array, without its index.
    template <class Element>
    void Read(std::vector<Element>& elements) const {
        Expect(json.is_array(), "an array");
        for (auto& element : json) {
            Reader(element, name).Read(elements.emplace_back());
        }
    }

    // Takes the types without an overload of their own. A refusal halfway leaves the message
    // partly filled, but `Decode` then throws and never returns it.
    template <class Message>
    void Read(Message& message) const {
        Expect(json.is_object(), "an object");
        Describe(*this, message);
    }

private:
    void Expect(bool holds, std::string_view what) const {
        if (!holds) {
            throw Refusal(kMalformed, "'" + std::string(name) + "' must be " + std::string(what));
        }
    }

    Json& json;
    std::string_view name;
};

Json Parse(std::string_view text) {
    const auto limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxDepth) {
            throw Refusal(kMalformed, "The body is nested too deeply");
        }
        return true;
    };
    // With `false` the library reports bad syntax through a discarded value instead of its own
    // exception; the refusal thrown by the callback still passes through.
    Json json = Json::parse(text, limitDepth, false);
    // The parser takes a NUL for the end of the text and would ignore whatever follows it.
    if (json.is_discarded() || text.find('\0') != std::string_view::npos) {
        throw Refusal(kMalformed, "The body is not JSON in UTF-8");
    }
    return json;
}

}  // namespace

template <class Message>
std::string Encode(const Message& message) {
    Writer writer;
    writer.Write(message);
    // `text` is a member, not a local variable, so it would be copied without the explicit move.
    return std::move(writer.text);
}

// The parsed tree is local and may be emptied by the reader. "body" is the name used in complaints
// about the outermost value.
template <class Message>
Message Decode(std::string_view json) {
    Json parsed = Parse(json);
    Message message;
    Reader(parsed, "body").Read(message);
    return message;
}

// Instantiated here so that no other file pays for compiling the JSON library.
template std::string Encode(const ErrorReply&);
template ErrorReply Decode(std::string_view);
template std::string Encode(const EmptyReply&);
template EmptyReply Decode(std::string_view);
template std::string Encode(const InfoReply&);
template InfoReply Decode(std::string_view);
template std::string Encode(const LeaderboardReply&);
template LeaderboardReply Decode(std::string_view);
template std::string Encode(const InfoRequest&);
template InfoRequest Decode(std::string_view);
template std::string Encode(const RegisterRequest&);
template RegisterRequest Decode(std::string_view);
template std::string Encode(const LoginRequest&);
template LoginRequest Decode(std::string_view);
template std::string Encode(const LoadRequest&);
template LoadRequest Decode(std::string_view);
template std::string Encode(const SaveRequest&);
template SaveRequest Decode(std::string_view);
template std::string Encode(const SearchRequest&);
template SearchRequest Decode(std::string_view);
template std::string Encode(const ScoreRequest&);
template ScoreRequest Decode(std::string_view);
template std::string Encode(const LeaderboardRequest&);
template LeaderboardRequest Decode(std::string_view);
template std::string Encode(const FightHistory&);
template FightHistory Decode(std::string_view);
// A table can also be a whole message, written and read by the table overloads without a
// `Describe`.
template std::string Encode(const Table&);
template Table Decode(std::string_view);
// Records are written from `StoredRecord` but read into `Hashtable`, here and inside the session
// and search replies, so these types are instantiated for one direction each.
template std::string Encode(const StoredRecord&);
template Hashtable Decode(std::string_view);
template std::string Encode(const SessionReply<StoredRecord>&);
template SessionReply<Hashtable> Decode(std::string_view);
template std::string Encode(const SearchReply<StoredRecord>&);
template SearchReply<Hashtable> Decode(std::string_view);

}  // namespace tolvane::online

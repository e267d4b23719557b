#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Record.h"

// The bodies of version 1 of the protocol, which docs/protocol.md describes.
namespace tolvane::online {

inline constexpr char kRatingKey[] = "Rating";
inline constexpr char kHistoryKey[] = "History";
inline constexpr char kNickNameKey[] = "nickName";
inline constexpr char kAvatarKey[] = "avatarID";
inline constexpr char kPlayerDataKey[] = "PlayerData";
inline constexpr char kRatingLeaderboard[] = "_rankCur";

/// A table that is JSON already. The service keeps tables this way, so a read passes them on unparsed.
struct EncodedTable {
    std::string json;
};

using StoredRecord = BasicRecord<EncodedTable>;

struct ErrorReply {
    std::string error;
    std::string message;
};

struct EmptyReply {};

struct InfoReply {
    std::string serviceId;
    std::int64_t time = 0;  ///< Seconds since 1970, UTC.
};

template <class Record>
struct SessionReply {
    std::string token;
    Record user;
};

template <class Record>
struct SearchReply {
    std::vector<Record> users;
};

struct LeaderboardReply {
    std::string title;
    std::vector<OnlineScore> scores;
    OnlineScore own;
};

struct Credentials {
    std::string userName;
    std::string password;
    std::string deviceKey;
};

struct InfoRequest {
    static constexpr char kPath[] = "/v1/info";
    using Reply = InfoReply;
};

struct RegisterRequest {
    static constexpr char kPath[] = "/v1/register";
    using Reply = SessionReply<Hashtable>;

    Credentials credentials;
    Table customData;
    Table appCustomData;
};

struct LoginRequest {
    static constexpr char kPath[] = "/v1/login";
    using Reply = SessionReply<Hashtable>;

    Credentials credentials;
};

struct LoadRequest {
    static constexpr char kPath[] = "/v1/load";
    using Reply = Hashtable;

    UserId id = 0;
};

struct SaveRequest {
    static constexpr char kPath[] = "/v1/save";
    using Reply = Hashtable;

    UserId id = 0;
    Table customData;
    Table appCustomData;
};

struct SearchRequest {
    static constexpr char kPath[] = "/v1/search";
    using Reply = SearchReply<Hashtable>;

    std::vector<CustomDataCondition> conditions;
    std::int64_t count = 1;
};

struct ScoreRequest {
    static constexpr char kPath[] = "/v1/score";
    using Reply = EmptyReply;

    std::string leaderboard;
    std::string score;
};

struct LeaderboardRequest {
    static constexpr char kPath[] = "/v1/leaderboard";
    using Reply = LeaderboardReply;

    std::string leaderboard;
    std::int64_t first = 1;
    std::int64_t last = 1;
};

/// The text under "History", which the service reads to check what one player writes into another's record.
struct FightHistory {
    struct Fight {
        std::string playerName;
        UserId playerID = 0;
        std::int64_t score = 0;
    };

    std::vector<Fight> fights;  ///< Newest first.
};

/// Compact JSON of any message above, or of a `Table`.
template <class Message>
std::string Encode(const Message& message);

/// Throws a `Refusal` for text that is not that message. Members it does not know are ignored.
template <class Message>
Message Decode(std::string_view json);

}  // namespace tolvane::online

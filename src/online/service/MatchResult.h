#pragma once

#include "online/protocol/Messages.h"

namespace tolvane::online {

inline constexpr std::int64_t kMaxRating = 10'000;
inline constexpr std::size_t kMaxFights = 10;
/// Of a name in a history. Longer ones are cut, so that a huge nickname cannot fill other players' records.
inline constexpr std::size_t kMaxNameBytes = 96;

/// The most that the Rating and History a result writes can take of a record, which no other key may take.
std::size_t RoomForResults();

/// All that one player may write into another's record: what one match between them would change.
///
/// The writer's copy of that record is as old as the match, so its rating and history are not stored as sent.
/// Only the newest fight is taken from them, and applied to what the record holds now.
class MatchResult {
public:
    /// Throws a `Refusal` unless the request is such a result, of a match against `writer`.
    MatchResult(const SaveRequest& request, const Hashtable& writer);

    /// Returns the new rating.
    std::int64_t ApplyTo(Hashtable& record) const;
    /// The change of the rating of the record written: below 0 when its owner lost, above 0 when the writer
    /// did.
    std::int64_t Score() const { return fight.score; }

private:
    FightHistory::Fight fight;
};

}  // namespace tolvane::online

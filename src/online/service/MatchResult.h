#pragma once

#include "online/protocol/Messages.h"

namespace tolvane::online {

inline constexpr std::int64_t kMaxRating = 10'000;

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

private:
    FightHistory::Fight fight;
};

}  // namespace tolvane::online

#pragma once

#include "game/versus/History.h"

namespace tolvane {

/// One record's part of a match result that the service refused, kept to be sent once more. It is kept in
/// the preferences, so a restart still sends it.
struct KeptResult {
    void Describe(Fields& fields);

    std::string service;      ///< The service that refused it.
    std::int64_t writer = 0;  ///< The account that sends it.
    std::int64_t id = 0;      ///< The record that it goes into: the writer's own, or the opponent's.
    /// What was sent, "Rating" and "History": into the opponent's record, to be sent again as it was; into
    /// the writer's own, to tell whether it got there after all.
    int rating = 0;
    std::string history;
    /// Into the writer's own: the rating before the match, and the fight, to be applied to the record as it
    /// will be by then.
    int ratingWas = 0;
    Fight fight;
};

struct KeptResults {
    static constexpr int kMostResults = 20;

    /// Those from before this run; none when the preference is missing or cannot be read.
    static KeptResults Load();
    void Store() const;
    void Describe(Fields& fields);
    /// The oldest is dropped when there are too many.
    void Add(KeptResult result);

    List<KeptResult> results;  ///< Oldest first.
};

}  // namespace tolvane

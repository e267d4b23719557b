/*
 * Keeps a list of match results in the preferences as one JSON text. Load reads the whole list and
 * Add changes it in memory, so a change lasts past this run once Store has written it.
 */
#include "game/versus/KeptResults.h"

#include "engine/platform/Platform.h"

namespace tolvane {
namespace {
constexpr std::string_view kKeptResultsKey = "KeptResults";
}

void KeptResult::Describe(Fields& fields) {
    fields.Optional("service", service);
    fields.Optional("writer", writer);
    fields.Optional("id", id);
    fields.Optional("rating", rating);
    fields.Optional("history", history);
    fields.Optional("ratingWas", ratingWas);
    fields.Optional("fight", fight);
}

KeptResults KeptResults::Load() {
    return FromJson<KeptResults>(Platform::Prefs().GetString(kKeptResultsKey)).value_or(KeptResults{});
}

void KeptResults::Store() const {
    // An empty list removes the preference, and Load turns a missing one back into an empty list.
    if (results.empty()) {
        Platform::Prefs().Delete(kKeptResultsKey);
    } else {
        Platform::Prefs().SetString(kKeptResultsKey, ToJson(*this));
    }
}

void KeptResults::Describe(Fields& fields) {
    fields.Optional("results", results);
}

void KeptResults::Add(KeptResult result) {
    results.push_back(std::move(result));
    // With twenty kept, the twenty-first pushes out the front element, the oldest because Add
    // appends.
    if (results.Count() > kMostResults) {
        results.erase(results.begin());
    }
}

}  // namespace tolvane

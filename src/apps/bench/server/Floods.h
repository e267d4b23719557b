#pragma once

#include <string>

namespace tolvane::bench {

struct FloodOptions {
    double seconds = 15;
};

/// Starts a server of its own and lets one hostile client flood it in the ways that could hurt other
/// players: new accounts, failed logins and results of matches never played. Prints what each did.
void RunFloods(const FloodOptions& options);

}  // namespace tolvane::bench

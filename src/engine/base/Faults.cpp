#include "engine/base/Faults.h"

#include "engine/base/Log.h"

namespace tolvane::engine {
namespace {

/// A fault in a per-frame step comes back every frame, and must not bury the first reports.
constexpr int kMostReports = 100;

int faultCount = 0;

}  // namespace

void Faults::Report(ObjectId where, std::string_view what) {
    faultCount = SaturatingAdd(faultCount, 1);
    if (faultCount <= kMostReports) {
        Log::Report("fault in ", where.DebugPath(), ": ", what);
    }
}

int Faults::Count() {
    return faultCount;
}

void Faults::ResetCount() {
    faultCount = 0;
}

}  // namespace tolvane::engine

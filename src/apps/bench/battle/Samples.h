/*
 * Keeps the values in ascending order as they arrive, so that a quantile is a plain lookup by
 * position.
 */
#pragma once

#include <algorithm>
#include <vector>

namespace tolvane::bench {

/// One measurement for each frame. With none, every figure is 0.
class Samples {
public:
    void Add(double value) { sorted.insert(std::ranges::upper_bound(sorted, value), value); }

    double Median() const { return Quantile(0.5); }
    double P99() const { return Quantile(0.99); }
    double Most() const { return Quantile(1.0); }

private:
    double Quantile(double share) const {
        // Of 600 values the median is at index 300. Most works out at 600 and is pulled back to
        // 599, the last.
        const auto rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size()));
        return sorted.empty() ? 0.0 : sorted[std::min(rank, sorted.size() - 1)];
    }

    std::vector<double> sorted;
};

}  // namespace tolvane::bench

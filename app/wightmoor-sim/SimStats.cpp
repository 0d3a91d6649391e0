/*
 * Works out figures for a set of battles: a confidence interval for a proportion, a median and a
 * mean, each a free function that keeps no state.
 */
#include "app/wightmoor-sim/SimStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wightmoor_sim {

std::pair<double, double> WilsonInterval(int successes, int trials) {
    if (trials <= 0) return {0.0, 1.0};
    constexpr double z = 1.959963984540054;  // the normal quantile of 97.5 %
    const double n = trials;
    const double p = std::clamp(static_cast<double>(successes) / n, 0.0, 1.0);
    const double z2 = z * z;
    const double denominator = 1.0 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denominator;
    // 5 of 10 gives a centre of 0.5 and a half width of about 0.263, so the interval runs from
    // about 0.237 to 0.763.
    const double half = z * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n)) / denominator;
    // At the ends the bound is exact; the sums above would leave it a rounding error off.
    const double low = successes <= 0 ? 0.0 : std::max(0.0, centre - half);
    const double high = successes >= trials ? 1.0 : std::min(1.0, centre + half);
    return {low, high};
}

double Median(std::vector<double> values) {
    // Only the by-value copy is sorted, so the caller's order stays; {4, 1, 3, 2} gives 2.5.
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : 0.5 * (values[mid - 1] + values[mid]);
}

double Mean(const std::vector<double>& values) {
    if (values.empty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

}  // namespace wightmoor_sim

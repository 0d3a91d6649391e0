#pragma once

#include <utility>
#include <vector>

namespace wightmoor_sim {

// The 95 % Wilson score interval of a proportion: `successes` out of `trials`, as [low, high]
// within [0, 1]. It stays sound at 0 and at all successes and for few trials, where the plain
// normal interval would leave [0, 1] or shrink to nothing. No trials: [0, 1].
std::pair<double, double> WilsonInterval(int successes, int trials);

// The median of the values (the mean of the middle two for an even count; 0 when empty).
double Median(std::vector<double> values);
double Mean(const std::vector<double>& values);

}  // namespace wightmoor_sim

#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/wightmoor-sim/BattleRecords.h"

namespace wightmoor_sim {

// How a group of battles went: wins, losses, draws and failures, the win rate (over the battles
// fought to an end) with its Wilson interval, durations and levels.
struct BattleSummary {
    int battles = 0;  // fought to an end (failures left out)
    int wins = 0, losses = 0, draws = 0, failed = 0;
    double winRate = 0;
    double ciLow = 0, ciHigh = 1;
    double meanSeconds = 0, medianSeconds = 0;
    double meanLevel = 0, medianLevel = 0;
    int minLevel = 0, maxLevel = 0;
};
BattleSummary Summarise(const std::vector<const BattleRecord*>& records);
BattleSummary Summarise(const std::vector<BattleRecord>& records);

// Every file of a balance report, by name under the report's folder ("battles.csv",
// "summary_wanted.csv", "charts/win_rate_by_wanted.svg", ...), made from the battles alone, so
// shards merged give the same report as one run over them all.
std::map<std::string, std::string> BalanceFiles(const std::vector<BattleRecord>& records, const SweepInfo& info);

// A bar chart as an SVG picture: one group of bars per category, one bar per series (the first
// series solid, the next hatched, so the legend does not rest on colour), each bar's value
// written above it in percent; values are fractions from 0 to 1. A series may carry an interval
// per bar, drawn as a whisker.
struct ChartSeries {
    std::string name;
    std::vector<double> values;
    std::vector<std::pair<double, double>> intervals;  // empty: none
};
std::string BarChartSvg(const std::string& title, const std::string& axis, const std::vector<std::string>& categories,
                        const std::vector<ChartSeries>& series);

}  // namespace wightmoor_sim

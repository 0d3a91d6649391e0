/*
 * Turns battle records into a balance report: CSV tables, sweep details and SVG charts, returned
 * as text keyed by relative path. BalanceFiles drives it. For win rates the records are grouped by
 * a key and each group is summarised; for families, mutations and powers it counts in how many won
 * and lost battles each item appeared. Both kinds of result end in a table and in BarChartSvg.
 * Groups hold pointers into the caller's records, so that vector must not change while they are in
 * use. Failed battles stay out of the rates, means and shares.
 */
#include "app/wightmoor-sim/BalanceReport.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>

#include "app/wightmoor-sim/SimStats.h"

namespace wightmoor_sim {

namespace {

// Fixed(0.5, 4) gives "0.5000". A result over 63 characters is cut short by snprintf rather than
// overrunning the buffer.
std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Fits text for an element's content or a double-quoted attribute. It works character by character
// on the input, so its own ampersands are not escaped again: "<&" becomes "&lt;&amp;".
std::string Xml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// A group's key: a level (ordered by number) or a name.
struct GroupKey {
    int number = 0;
    std::string name;
    // Comparing numbers first puts level 2 before level 10, which text order would reverse. Keys
    // made from a name share the number 0 and so sort by name.
    bool operator<(const GroupKey& o) const { return number != o.number ? number < o.number : name < o.name; }
    // An empty name falls back to the number, so a name key built from an empty string is shown as
    // "0".
    std::string text() const { return name.empty() ? std::to_string(number) : name; }
};

using Groups = std::map<GroupKey, std::vector<const BattleRecord*>>;

// A group comes into being with its first record, so no group is empty and a level nobody fought
// at has no entry. Within a group the records keep their order.
Groups GroupBy(const std::vector<BattleRecord>& records, const std::function<GroupKey(const BattleRecord&)>& key) {
    Groups groups;
    for (const BattleRecord& r : records) groups[key(r)].push_back(&r);
    return groups;
}

// Writes one row per group, in key order. A group whose battles all failed still gets its row,
// with 0 battles and its failed count.
std::string SummaryTable(const std::string& column, const Groups& groups) {
    std::string out = column +
                      ",battles,wins,losses,draws,failed,win_rate,ci95_low,ci95_high,mean_seconds,median_seconds,"
                      "mean_level\n";
    for (const auto& [key, group] : groups) {
        const BattleSummary s = Summarise(group);
        out += key.text() + "," + std::to_string(s.battles) + "," + std::to_string(s.wins) + "," +
               std::to_string(s.losses) + "," + std::to_string(s.draws) + "," + std::to_string(s.failed) + "," +
               Fixed(s.winRate, 4) + "," + Fixed(s.ciLow, 4) + "," + Fixed(s.ciHigh, 4) + "," +
               Fixed(s.meanSeconds, 1) + "," + Fixed(s.medianSeconds, 1) + "," + Fixed(s.meanLevel, 1) + "\n";
    }
    return out;
}

// Category, value and interval are added together for each group, because BarChartSvg matches them
// up by index.
std::string WinRateChart(const std::string& title, const Groups& groups) {
    std::vector<std::string> categories;
    ChartSeries rate{"win rate (95% interval)", {}, {}};
    for (const auto& [key, group] : groups) {
        const BattleSummary s = Summarise(group);
        categories.push_back(key.text());
        rate.values.push_back(s.winRate);
        rate.intervals.emplace_back(s.ciLow, s.ciHigh);
    }
    return BarChartSvg(title, "win rate", categories, {rate});
}

// How often each item (a family, a mutation, a power) was in the won and in the lost battles.
struct Shares {
    int won = 0, lost = 0;  // battles fought to an end, won and not won
    std::map<std::string, std::pair<int, int>> items;  // battles with it: won, lost
    std::map<std::string, std::string> note;           // an extra column (a mutation's kind)
};

// Counts battles, not uses. With a won record listing a twice, a lost record listing a once and a
// failed record listing a, the totals are 1 won and 1 lost, and a has the counts 1 and 1.
Shares CountShares(const std::vector<BattleRecord>& records,
                   const std::function<std::vector<std::string>(const BattleRecord&)>& items) {
    Shares s;
    for (const BattleRecord& r : records) {
        if (r.failed()) continue;
        (r.won() ? s.won : s.lost) += 1;
        const std::vector<std::string> list = items(r);
        // The set drops repeats within one battle. Without it an item could be counted more often
        // than there were battles, and its share could pass 1.
        for (const std::string& item : std::set<std::string>(list.begin(), list.end())) {
            auto& [won, lost] = s.items[item];
            (r.won() ? won : lost) += 1;
        }
    }
    return s;
}

// With no battles on one side the share is 0, which keeps a division by zero out of the tables and
// charts.
double Share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

// Each share is taken against its own side's total: an item in 3 of 4 won and 1 of 10 lost battles
// gets 0.7500 and 0.1000. The shares in a column need not add up to 1, since a battle can hold
// several items.
std::string ShareTable(const std::string& column, const Shares& s, const std::string& noteColumn = "") {
    std::string out = column + (noteColumn.empty() ? "" : "," + noteColumn) +
                      ",won_with,lost_with,share_of_won,share_of_lost\n";
    for (const auto& [item, counts] : s.items) {
        // An item without a note gets an empty cell, so the columns after it stay in line with the
        // header.
        auto note = s.note.find(item);
        out += item + (noteColumn.empty() ? "" : "," + (note != s.note.end() ? note->second : std::string())) + "," +
               std::to_string(counts.first) + "," + std::to_string(counts.second) + "," +
               Fixed(Share(counts.first, s.won), 4) + "," + Fixed(Share(counts.second, s.lost), 4) + "\n";
    }
    return out;
}

// The order of the two series matters: BarChartSvg draws the first solid and the second hatched.
std::string ShareChart(const std::string& title, const Shares& s) {
    std::vector<std::string> categories;
    ChartSeries won{"share of the " + std::to_string(s.won) + " won battles", {}, {}};
    ChartSeries lost{"share of the " + std::to_string(s.lost) + " lost battles", {}, {}};
    for (const auto& [item, counts] : s.items) {
        categories.push_back(item);
        won.values.push_back(Share(counts.first, s.won));
        lost.values.push_back(Share(counts.second, s.lost));
    }
    return BarChartSvg(title, "share of battles", categories, {won, lost});
}

}  // namespace

// Three wins, one enemy win, one draw and one failed battle give battles 5, failed 1 and a win
// rate of 0.6. Draws therefore pull the rate down just as losses do.
BattleSummary Summarise(const std::vector<const BattleRecord*>& records) {
    BattleSummary s;
    std::vector<double> seconds, levels;
    for (const BattleRecord* r : records) {
        if (r->failed()) {
            ++s.failed;
            continue;
        }
        ++s.battles;
        // A finished battle that is neither won nor credited to "enemy" counts as a draw, so wins,
        // losses and draws add up to battles. CountShares differs here: it puts draws with the
        // lost battles.
        if (r->won()) ++s.wins;
        else if (r->winner == "enemy") ++s.losses;
        else ++s.draws;
        seconds.push_back(r->battleSeconds);
        levels.push_back(r->level);
    }
    s.winRate = s.battles > 0 ? static_cast<double>(s.wins) / s.battles : 0.0;
    std::tie(s.ciLow, s.ciHigh) = WilsonInterval(s.wins, s.battles);
    s.meanSeconds = Mean(seconds);
    s.medianSeconds = Median(seconds);
    s.meanLevel = Mean(levels);
    s.medianLevel = Median(levels);
    // On an empty list min_element returns the end iterator, which must not be dereferenced. When
    // no battle finished, the two levels keep the values BattleSummary starts with.
    if (!levels.empty()) {
        s.minLevel = static_cast<int>(*std::min_element(levels.begin(), levels.end()));
        s.maxLevel = static_cast<int>(*std::max_element(levels.begin(), levels.end()));
    }
    return s;
}

// The pointers live only for this call; the counting itself is left to the overload above.
BattleSummary Summarise(const std::vector<BattleRecord>& records) {
    std::vector<const BattleRecord*> all;
    for (const BattleRecord& r : records) all.push_back(&r);
    return Summarise(all);
}

// The set of files does not depend on the records. With none, the summary tables hold just their
// header line and the charts say "no battles".
std::map<std::string, std::string> BalanceFiles(const std::vector<BattleRecord>& records, const SweepInfo& info) {
    std::map<std::string, std::string> files;
    files["battles.csv"] = WriteCsv(records);
    files["sweep.json"] = WriteSweepInfo(info);

    // Level keys leave the name empty, so they sort and print as numbers; the necromancer key
    // fixes the number at 0 and uses the name.
    const Groups byWanted = GroupBy(records, [](const BattleRecord& r) { return GroupKey{r.wanted, {}}; });
    const Groups byCrisis = GroupBy(records, [](const BattleRecord& r) { return GroupKey{r.crisis, {}}; });
    const Groups byNecromancer = GroupBy(records, [](const BattleRecord& r) { return GroupKey{0, r.necromancer}; });
    files["summary_wanted.csv"] = SummaryTable("wanted", byWanted);
    files["summary_crisis.csv"] = SummaryTable("crisis", byCrisis);
    files["summary_necromancer.csv"] = SummaryTable("necromancer", byNecromancer);
    files["charts/win_rate_by_wanted.svg"] = WinRateChart("Win rate by wanted level", byWanted);
    files["charts/win_rate_by_crisis.svg"] = WinRateChart("Win rate by crisis level", byCrisis);
    files["charts/win_rate_by_necromancer.svg"] = WinRateChart("Win rate by necromancer", byNecromancer);

    // Only the families' names are taken; how much each summoned plays no part in the shares.
    const Shares families = CountShares(records, [](const BattleRecord& r) {
        std::vector<std::string> out;
        for (const auto& [family, summons] : r.families) out.push_back(family);
        return out;
    });
    Shares mutations = CountShares(records, [](const BattleRecord& r) { return r.mutations; });
    // Mutations and their kinds are matched by position, as far as the shorter list goes. If
    // records disagree on a mutation's kind, the last one wins. Failed battles are read here too,
    // but ShareTable prints only items that were counted, so they add no rows.
    for (const BattleRecord& r : records) {
        for (size_t i = 0; i < r.mutations.size() && i < r.mutationKinds.size(); ++i) {
            mutations.note[r.mutations[i]] = r.mutationKinds[i];
        }
    }
    // Two mutations of one kind in the same battle count once for that kind.
    const Shares kinds = CountShares(records, [](const BattleRecord& r) { return r.mutationKinds; });
    const Shares powers = CountShares(records, [](const BattleRecord& r) { return r.powers; });
    files["summary_families.csv"] = ShareTable("family", families);
    files["summary_mutations.csv"] = ShareTable("mutation", mutations, "kind");
    files["summary_mutation_kinds.csv"] = ShareTable("kind", kinds);
    files["summary_powers.csv"] = ShareTable("power", powers);
    files["charts/families.svg"] = ShareChart("Minion families summoning, in won and lost battles", families);
    files["charts/mutations.svg"] = ShareChart("Mutations taken, in won and lost battles", mutations);
    files["charts/mutation_kinds.svg"] = ShareChart("Kinds of mutation taken, in won and lost battles", kinds);
    files["charts/powers.svg"] = ShareChart("Powers in play, in won and lost battles", powers);
    return files;
}

// Lays out one group of bars per category and one bar per series in it, with values from 0 to 1
// shown as percentages. The SVG is painted in the order it is written, so later shapes cover
// earlier ones.
std::string BarChartSvg(const std::string& title, const std::string& axis, const std::vector<std::string>& categories,
                        const std::vector<ChartSeries>& series) {
    const int bars = std::max<int>(1, static_cast<int>(series.size()));
    const int barW = 16, gap = 14;
    const int groupW = bars * barW + gap;
    size_t longest = 0;
    for (const std::string& c : categories) longest = std::max(longest, c.size());
    // Allows about 6 px a letter. With two series a group is 2 * 16 + 14 = 46 px wide, so 7
    // letters (42 px) stand level and 8 (48 px) slant. One long label slants them all.
    const bool slanted = longest * 6 > static_cast<size_t>(groupW);  // labels too wide to stand level
    const int left = 64, top = 64, plotH = 240;
    // A slanted label of 12 letters reserves 12 * 5 + 16 = 76 px. The length is capped at 40
    // letters, so the strip never grows past 216 px.
    const int labelH = slanted ? static_cast<int>(std::min<size_t>(longest, 40) * 5) + 16 : 24;
    // Wide enough for the bars, the title (15 px bold, some 9 px a letter) and the legend (11 px,
    // some 6.5 px a letter).
    size_t legend = 0;
    // The 16 extra letters leave room for the ", solid bars" or ", hatched bars" added to the name
    // below.
    for (const ChartSeries& c : series) legend = std::max(legend, c.name.size() + 16);
    const int width = std::max({left + static_cast<int>(categories.size()) * groupW + 24, 420,
                                left + static_cast<int>(title.size()) * 9 + 16,
                                left + 18 + static_cast<int>(static_cast<double>(legend) * 6.5) + 16});
    const int height = top + plotH + labelH + 28;
    const char* fills[] = {"#4f7d3a", "#8c3b3b", "#3b5a8c"};
    // SVG's y grows downwards, so 0 maps to 304, 0.5 to 184 and 1 to 64. Values outside 0 to 1 are
    // held at the plot's edge, and the added 0.5 rounds to the nearest pixel.
    auto y = [&](double v) { return top + plotH - static_cast<int>(std::clamp(v, 0.0, 1.0) * plotH + 0.5); };

    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
                    std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    // The bars and the legend refer to this pattern by its id, so the id and the url(#hatch) fills
    // must change together.
    s += "<defs><pattern id=\"hatch\" width=\"5\" height=\"5\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect width=\"5\" height=\"5\" fill=\"#ffffff\"/>"
         "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"5\" stroke=\"#8c3b3b\" stroke-width=\"3\"/></pattern></defs>\n";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    s += "<text x=\"" + std::to_string(left) + "\" y=\"24\" font-size=\"15\" font-weight=\"bold\">" + Xml(title) +
         "</text>\n";
    // The legend: the first series solid, the second hatched, each with its name.
    for (size_t i = 0; i < series.size(); ++i) {
        // The rows start at 36 and 50, which fits a title and two legend rows into the 64 px above
        // the plot.
        const int ly = 36 + static_cast<int>(i) * 14;
        // The index stops at 2, so a third series and any after it share one colour.
        const std::string fill = i == 1 ? "url(#hatch)" : fills[std::min<size_t>(i, 2)];
        s += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(ly) + "\" width=\"12\" height=\"10\" fill=\"" +
             fill + "\" stroke=\"#333333\"/>";
        s += "<text x=\"" + std::to_string(left + 18) + "\" y=\"" + std::to_string(ly + 9) + "\">" + Xml(series[i].name) +
             (i == 1 ? ", hatched bars" : i == 0 && series.size() > 1 ? ", solid bars" : "") + "</text>\n";
    }
    // The axis and its grid, every quarter.
    for (int q = 0; q <= 4; ++q) {
        // For q = 1 this is y(0.25) = 244, labelled "25%".
        const int gy = y(q / 4.0);
        s += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(gy) + "\" x2=\"" +
             std::to_string(width - 16) + "\" y2=\"" + std::to_string(gy) + "\" stroke=\"#dddddd\"/>";
        s += "<text x=\"" + std::to_string(left - 6) + "\" y=\"" + std::to_string(gy + 4) + "\" text-anchor=\"end\">" +
             std::to_string(q * 25) + "%</text>\n";
    }
    s += "<text transform=\"translate(16," + std::to_string(top + plotH / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + Xml(axis) + "</text>\n";
    // Drawn after the grid so that the dark base line covers the pale 0% line at the same height.
    s += "<line x1=\"" + std::to_string(left) + "\" y1=\"" + std::to_string(y(0)) + "\" x2=\"" +
         std::to_string(width - 16) + "\" y2=\"" + std::to_string(y(0)) + "\" stroke=\"#333333\"/>\n";
    for (size_t c = 0; c < categories.size(); ++c) {
        // Half the gap goes before each group and half after it. With two series the groups start
        // at 71, 117 and so on.
        const int gx = left + gap / 2 + static_cast<int>(c) * groupW;
        for (size_t i = 0; i < series.size(); ++i) {
            // A series may have fewer values than there are categories. Its place in the group
            // then stays empty and the other bars do not move.
            if (c >= series[i].values.size()) continue;
            const double v = series[i].values[c];
            const int bx = gx + static_cast<int>(i) * barW;
            const int by = y(v);
            const std::string fill = i == 1 ? "url(#hatch)" : fills[std::min<size_t>(i, 2)];
            // The bar is 2 px narrower than its slot, which separates neighbours. Its title
            // element, which browsers show as a tooltip, gives the value to one decimal, while the
            // label above the bar is rounded to a whole percent.
            s += "<rect x=\"" + std::to_string(bx) + "\" y=\"" + std::to_string(by) + "\" width=\"" +
                 std::to_string(barW - 2) + "\" height=\"" + std::to_string(y(0) - by) + "\" fill=\"" + fill +
                 "\" stroke=\"#333333\"><title>" + Xml(categories[c] + ": " + Fixed(100.0 * v, 1) + "%") +
                 "</title></rect>";
            int labelY = by - 3;
            // Intervals are optional: the win rate charts pass them, the share charts leave them
            // empty.
            if (c < series[i].intervals.size()) {
                const auto [lo, hi] = series[i].intervals[c];
                const int cx = bx + (barW - 2) / 2;
                s += "<line x1=\"" + std::to_string(cx) + "\" y1=\"" + std::to_string(y(lo)) + "\" x2=\"" +
                     std::to_string(cx) + "\" y2=\"" + std::to_string(y(hi)) + "\" stroke=\"#000000\"/>";
                for (double end : {lo, hi}) {
                    s += "<line x1=\"" + std::to_string(cx - 4) + "\" y1=\"" + std::to_string(y(end)) + "\" x2=\"" +
                         std::to_string(cx + 4) + "\" y2=\"" + std::to_string(y(end)) + "\" stroke=\"#000000\"/>";
                }
                // The smaller y is the higher one, so the label clears both the bar and the top of
                // the interval. For a rate of 0.5 with an upper end of 0.75 it moves from 181 up
                // to 121.
                labelY = std::min(labelY, y(hi) - 3);
            }
            s += "<text x=\"" + std::to_string(bx + (barW - 2) / 2) + "\" y=\"" + std::to_string(labelY) +
                 "\" font-size=\"8\" text-anchor=\"middle\">" + Fixed(100.0 * v, 0) + "</text>\n";
        }
        // The centre of the bars without the gap, so the label sits under the middle of its group.
        const int lx = gx + (bars * barW) / 2;
        const int ly = y(0) + 14;
        if (slanted) {
            // Anchored at its end and turned by -45 degrees, the label finishes under its group
            // and runs down to the left, into the strip labelH reserved.
            s += "<text transform=\"translate(" + std::to_string(lx) + "," + std::to_string(ly) +
                 ") rotate(-45)\" text-anchor=\"end\">" + Xml(categories[c]) + "</text>\n";
        } else {
            s += "<text x=\"" + std::to_string(lx) + "\" y=\"" + std::to_string(ly) + "\" text-anchor=\"middle\">" +
                 Xml(categories[c]) + "</text>\n";
        }
    }
    // The axis and grid are drawn even without categories, so the message stands inside an
    // otherwise empty plot.
    if (categories.empty()) {
        s += "<text x=\"" + std::to_string(left + 20) + "\" y=\"" + std::to_string(top + plotH / 2) +
             "\">no battles</text>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace wightmoor_sim

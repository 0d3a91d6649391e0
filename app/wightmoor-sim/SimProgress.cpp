/*
 * Counts finished battles and prints how far a run has come, with the rate and a guess at the time
 * left. Step adds one battle and decides whether a line is due, Line words it, and Finish prints
 * the closing count. The time of the last print, the next tenth and the width of the last line
 * carry over from one Step to the next.
 */
#include "app/wightmoor-sim/SimProgress.h"

#include <cmath>
#include <cstdio>

namespace wightmoor_sim {

SimProgress::SimProgress(std::ostream& out, bool terminal, std::string what, size_t total)
    : out_(out), terminal_(terminal), what_(std::move(what)), total_(total), start_(std::chrono::steady_clock::now()) {}

double SimProgress::Elapsed() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::string SimProgress::Duration(double seconds) {
    const long s = std::lround(std::max(seconds, 0.0));
    char buf[48];
    if (s >= 3600) std::snprintf(buf, sizeof buf, "%ldh %02ldm", s / 3600, (s % 3600) / 60);
    else if (s >= 60) std::snprintf(buf, sizeof buf, "%ldm %02lds", s / 60, s % 60);
    else std::snprintf(buf, sizeof buf, "%lds", s);
    return buf;
}

std::string SimProgress::Line(const std::string& what, size_t done, size_t total, double seconds) {
    std::string line = what + ": " + std::to_string(done) + "/" + std::to_string(total) + " battles";
    if (done > 0 && seconds > 0) {
        // 120 of 840 battles after 37.5 seconds make 3.2 a second, so the other 720 need 225
        // seconds, shown as "3m 45s".
        const double rate = static_cast<double>(done) / seconds;
        char buf[64];
        std::snprintf(buf, sizeof buf, ", %.2f a second", rate);
        line += buf;
        if (done < total) line += ", about " + Duration(static_cast<double>(total - done) / rate) + " left";
    }
    return line;
}

void SimProgress::Step() {
    ++done_;
    const double now = Elapsed();
    if (terminal_) {
        // The last battle is shown even within the quarter second, so the line does not stop short
        // of the total.
        if (done_ < total_ && now - lastShown_ < 0.25) return;
        const std::string line = Line(what_, done_, total_, now);
        // Spaces over what a longer line before left behind.
        out_ << '\r' << line << std::string(lastWidth_ > line.size() ? lastWidth_ - line.size() : 0, ' ') << std::flush;
        lastWidth_ = line.size();
    } else {
        // Multiplying instead of dividing keeps this in whole numbers. With a total of 5 the first
        // battle passes two tenths at once: the loop below moves nextTenth_ on to 3 and one line
        // is printed.
        const bool tenth = total_ > 0 && done_ * 10 >= nextTenth_ * total_;
        if (!tenth && now - lastShown_ < 60.0) return;
        while (total_ > 0 && done_ * 10 >= nextTenth_ * total_) ++nextTenth_;
        out_ << Line(what_, done_, total_, now) << "\n" << std::flush;
    }
    lastShown_ = now;
}

void SimProgress::Finish() {
    const std::string line = what_ + ": " + std::to_string(done_) + "/" + std::to_string(total_) + " battles in " +
                             Duration(Elapsed());
    if (terminal_) {
        out_ << '\r' << line << std::string(lastWidth_ > line.size() ? lastWidth_ - line.size() : 0, ' ') << "\n";
    } else {
        out_ << line << "\n";
    }
    out_ << std::flush;
}

}  // namespace wightmoor_sim

#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

namespace wightmoor_sim {

// How far a long run has come, on the terminal: "balance: 120/840 battles, 3.2 a second, about
// 3m 45s left". On a terminal it is one line rewritten in place a few times a second; anywhere
// else (a log, a pipe) a line now and then: at every tenth of the way and at least once a
// minute, so a log stays short.
class SimProgress {
public:
    SimProgress(std::ostream& out, bool terminal, std::string what, size_t total);
    // One more battle done.
    void Step();
    // The last word: the whole count and the time it took (ends the rewritten line).
    void Finish();

    // "3m 45s", "1h 02m", "12s".
    static std::string Duration(double seconds);
    // The line for `done` of `total` after `seconds`.
    static std::string Line(const std::string& what, size_t done, size_t total, double seconds);

private:
    double Elapsed() const;
    std::ostream& out_;
    bool terminal_;
    std::string what_;
    size_t total_;
    size_t done_ = 0;
    size_t nextTenth_ = 1;
    double lastShown_ = -1.0;
    size_t lastWidth_ = 0;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace wightmoor_sim

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wightmoor_sim {

// One battle for a worker to fight.
struct WorkerJob {
    int wanted = 0;
    int crisis = 0;
    uint64_t seed = 1;
    float timeLimit = 3600.0f;
    std::string necromancer;  // a UID; empty: the game's first
    std::string strategy;     // empty: the default
};

// The job as the line a worker reads ("wanted crisis seed time-limit necromancer strategy",
// "-" for an empty id), and read back (false for a line that is not one).
std::string JobLine(const WorkerJob& job);
bool ParseJobLine(const std::string& line, WorkerJob& job);

// What came of a job: its answer line, or why there is none.
struct WorkerOutcome {
    bool ok = false;
    std::string answer;   // the worker's line, without its end
    std::string problem;  // when not ok
};

// Fights the jobs on up to `workers` processes of `program` started with `args` (a worker
// takes one job line at a time on its standard input and answers with one line on its standard
// output). A worker that dies (a crash, a signal, an exit) fails the job it had with the reason
// and a fresh worker takes the rest; when workers keep dying without a single answer the
// remaining jobs fail too, so a broken worker never hangs the run. `done` is called on this
// thread as each job ends, in the order they end.
void RunOnWorkers(const std::string& program, const std::vector<std::string>& args, const std::vector<WorkerJob>& jobs,
                  int workers, const std::function<void(size_t, const WorkerOutcome&)>& done);

// How a child ended, in words: "exited with code 3", "was killed by signal 11 (Segmentation fault)".
std::string DescribeExit(int status);

}  // namespace wightmoor_sim

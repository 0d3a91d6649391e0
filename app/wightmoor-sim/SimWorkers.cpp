/*
 * Fights a list of jobs on a pool of child processes, one job line out and one answer line back
 * over a pair of pipes. RunOnWorkers runs it all on the calling thread: it feeds idle slots, polls
 * the busy ones, and turns each answer or death into one call of done. Spawn fills a slot and Reap
 * empties it, so a slot whose worker died is started again when it next gets a job. JobLine and
 * ParseJobLine are the two ends of the job format and must change together.
 */
#include "app/wightmoor-sim/SimWorkers.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <deque>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/skirmish/SkirmishSetup.h"

extern char** environ;

namespace wightmoor_sim {

namespace {

// One slot of the pool. A pid of -1 means no process is running, and a job of -1 means the slot is
// idle; otherwise job is an index into the jobs list.
struct Worker {
    pid_t pid = -1;
    int toWorker = -1;    // its standard input
    int fromWorker = -1;  // its standard output
    std::string buffer;   // what it wrote that is not a whole line yet
    long job = -1;        // the job it is on
};

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Starts a worker with both pipes; false (and the reason) when it cannot start.
bool Spawn(const std::string& program, const std::vector<std::string>& args, Worker& w, std::string& why) {
    int in[2], out[2];
    // Close-on-exec keeps these ends out of workers started later. If another worker held a copy
    // of in[1], closing it here would not end this worker's input, and Reap would wait on. The
    // copies dup2 makes in the child do not carry the flag.
    if (::pipe2(in, O_CLOEXEC) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        return false;
    }
    if (::pipe2(out, O_CLOEXEC) != 0) {
        why = std::string("no pipe: ") + std::strerror(errno);
        ::close(in[0]);
        ::close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `all`, so `all` must not change until the spawn is over.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so rc is reported and not errno. It does not
    // search PATH: program must be a path.
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    // The child's ends are closed here too. While this process still held out[1], a dead worker
    // would never show as end of file on out[0].
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    if (rc != 0) {
        why = "cannot start " + program + ": " + std::strerror(rc);
        ::close(in[1]);
        ::close(out[0]);
        return false;
    }
    w = Worker{};
    w.pid = pid;
    w.toWorker = in[1];
    w.fromWorker = out[0];
    return true;
}

// Ends a worker: its input closes (so a healthy one leaves), then it is waited for.
int Reap(Worker& w) {
    // The pipes must close before the wait: a worker still reading its input would not leave, and
    // waitpid would block. A slot without a process passes through with status 0.
    CloseFd(w.toWorker);
    CloseFd(w.fromWorker);
    int status = 0;
    while (w.pid > 0 && ::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    w.pid = -1;
    return status;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    // write may take only part of the text, so it goes on from where it stopped.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::string JobLine(const WorkerJob& job) {
    // The fields are split at spaces, so an id must hold none, and "-" keeps the count at six.
    // Wanted 3, crisis 1, seed 42 and defaults for the rest give "3 1 42 3600 - -".
    std::ostringstream s;
    s << job.wanted << ' ' << job.crisis << ' ' << job.seed << ' ' << job.timeLimit << ' '
      << (job.necromancer.empty() ? "-" : job.necromancer) << ' ' << (job.strategy.empty() ? "-" : job.strategy);
    return s.str();
}

bool ParseJobLine(const std::string& line, WorkerJob& job) {
    std::istringstream s(line);
    std::string seed, limit, rest;
    // A seventh field makes the line invalid. On false the job may already be partly overwritten.
    if (!(s >> job.wanted >> job.crisis >> seed >> limit >> job.necromancer >> job.strategy) || (s >> rest)) return false;
    if (!game::ParseSeed(seed, job.seed) || !game::ParseTimeLimit(limit, job.timeLimit).empty()) return false;
    if (job.necromancer == "-") job.necromancer.clear();
    if (job.strategy == "-") job.strategy.clear();
    return true;
}

std::string DescribeExit(int status) {
    if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = ::strsignal(sig);
        return "was killed by signal " + std::to_string(sig) + (name != nullptr ? std::string(" (") + name + ")" : "");
    }
    return "ended with status " + std::to_string(status);
}

void RunOnWorkers(const std::string& program, const std::vector<std::string>& args, const std::vector<WorkerJob>& jobs,
                  int workers, const std::function<void(size_t, const WorkerOutcome&)>& done) {
    // A worker that dies leaves its pipe broken: the write fails instead of ending this process.
    struct sigaction ignore {}, previous {};
    // Workers started meanwhile inherit this, since an ignored signal stays ignored across exec.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);

    std::deque<size_t> pending;
    for (size_t i = 0; i < jobs.size(); ++i) pending.push_back(i);
    // There are never more slots than jobs: 8 workers for 3 jobs give 3. Without jobs one slot
    // remains, but no process is started for it.
    const size_t count = std::max<size_t>(1, std::min<size_t>(static_cast<size_t>(std::max(workers, 1)), jobs.size()));
    std::vector<Worker> pool(count);
    int deathsInARow = 0;  // workers that died since the last answer
    // With 8 slots it takes 8 deaths in a row, with one or two slots 3.
    const int giveUpAfter = std::max(3, static_cast<int>(count));
    std::string giveUpWhy;

    auto failAllPending = [&](const std::string& why) {
        while (!pending.empty()) {
            const size_t j = pending.front();
            pending.pop_front();
            done(j, {false, {}, why});
        }
    };
    // Hands the next job to a worker, starting it first when it is not running.
    auto feed = [&](Worker& w) {
        while (w.job < 0 && !pending.empty()) {
            if (w.pid < 0) {
                std::string why;
                if (!Spawn(program, args, w, why)) {
                    // A failed start ends all the waiting jobs at once; those already with other
                    // workers still run to their end.
                    failAllPending(why);
                    return;
                }
            }
            const size_t j = pending.front();
            pending.pop_front();
            w.job = static_cast<long>(j);
            if (!WriteAll(w.toWorker, JobLine(jobs[j]) + "\n")) return;  // it died: the read below says how
        }
    };

    while (true) {
        for (Worker& w : pool) {
            if (deathsInARow >= giveUpAfter && !pending.empty()) {
                failAllPending("not fought: " + std::to_string(deathsInARow) + " workers in a row died (" + giveUpWhy + ")");
            }
            feed(w);
        }
        std::vector<pollfd> fds;
        // The pointers stay good because the pool never changes its size.
        std::vector<Worker*> owners;
        for (Worker& w : pool) {
            if (w.job >= 0) {
                fds.push_back({w.fromWorker, POLLIN, 0});
                owners.push_back(&w);
            }
        }
        if (fds.empty()) break;  // nothing in flight and nothing left
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t k = 0; k < fds.size(); ++k) {
            if (fds[k].revents == 0) continue;
            Worker& w = *owners[k];
            char chunk[4096];
            const ssize_t n = ::read(w.fromWorker, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                w.buffer.append(chunk, static_cast<size_t>(n));
                size_t end;
                // An answer may come in pieces or several reads, so it counts only once its
                // newline is there.
                while (w.job >= 0 && (end = w.buffer.find('\n')) != std::string::npos) {
                    std::string line = w.buffer.substr(0, end);
                    w.buffer.erase(0, end + 1);
                    const size_t j = static_cast<size_t>(w.job);
                    // The slot is freed before done is called, and the next round of the outer
                    // loop feeds it.
                    w.job = -1;
                    deathsInARow = 0;
                    done(j, {true, std::move(line), {}});
                }
                continue;
            }
            // The pipe closed: the worker is gone, and its job with it.
            const size_t j = static_cast<size_t>(w.job);
            // Reap resets the pid, so it is kept for the message.
            const pid_t pid = w.pid;
            const std::string how = DescribeExit(Reap(w));
            w.job = -1;
            w.buffer.clear();
            ++deathsInARow;
            giveUpWhy = "the last " + how;
            done(j, {false, {}, "the worker (process " + std::to_string(pid) + ") " + how + " during the battle"});
        }
    }
    // The idle workers see their input end and leave.
    for (Worker& w : pool) Reap(w);
    ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace wightmoor_sim

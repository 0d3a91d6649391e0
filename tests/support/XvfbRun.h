#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// True when the virtual X server the window tests run under is installed.
inline bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct WindowRun {
    int exitCode = -1;
    std::string output;  // what the game printed, both streams
};

// Runs the game binary with `args` (already quoted for the shell) in a real window on a
// virtual X server, its output going to `logPath`. The X libraries keep allocations until exit;
// only the leak check is switched off.
inline WindowRun RunGameUnderXvfb(const std::string& binary, const std::string& args, const std::string& logPath) {
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 800x1200x24' '" + binary + "' " +
                            args + " > '" + logPath + "' 2>&1";
    WindowRun run;
    run.exitCode = std::system(cmd.c_str());
    std::ifstream in(logPath);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace testsupport

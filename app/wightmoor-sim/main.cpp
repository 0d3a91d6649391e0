// wightmoor-sim: headless battles for designers and balance.
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/wightmoor-sim/SimCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    wightmoor_sim::SimEnvironment env;
    env.self = "/proc/self/exe";  // the workers are this very program
    env.progressOnTerminal = ::isatty(STDERR_FILENO) != 0;
    return wightmoor_sim::RunSim(args, std::cout, std::cerr, env, std::cin);
}

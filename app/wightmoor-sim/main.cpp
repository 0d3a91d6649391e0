// wightmoor-sim: headless battles for designers and balance.
#include <iostream>
#include <string>
#include <vector>

#include "app/wightmoor-sim/SimCommands.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return wightmoor_sim::RunSim(args, std::cout, std::cerr);
}

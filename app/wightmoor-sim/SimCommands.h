#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "app/wightmoor-sim/SweepCommands.h"

namespace wightmoor_sim {

// Runs the command line (without the program name); returns the exit code: 0 done, 1 the
// content could not be loaded, 2 a wrong command line (with a message on err).
// Run and balance cannot start workers from here: main gives the program (see SimEnvironment).
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
// With the program the workers are started from, and the input a worker reads its jobs from.
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const SimEnvironment& env,
           std::istream& in);
std::string SimUsage();

}  // namespace wightmoor_sim

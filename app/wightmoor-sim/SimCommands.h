#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace wightmoor_sim {

// Runs the command line (without the program name); returns the exit code: 0 done, 1 the
// content could not be loaded, 2 a wrong command line (with a message on err).
int RunSim(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
std::string SimUsage();

}  // namespace wightmoor_sim

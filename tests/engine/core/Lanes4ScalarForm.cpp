// The four-lane operations in their scalar form, for Lanes4Test.cpp to compare with the vector
// form this program is otherwise built with.
#define WIGHTMOOR_SCALAR_LANES
#include "LaneOps.h"

namespace lanestest {

std::vector<uint32_t> RunScalarLaneOps(const LaneInputs& in) { return RunLaneOps(in); }

}  // namespace lanestest

#pragma once

// Transient lives with cloning now, in engine/core; this name stays for code written before
// the move and goes once nothing includes it.
#include "engine/core/Transient.h"

#pragma once

#include <iosfwd>

#include "app/wightmoor/Options.h"

namespace wightmoor {

// Runs the game as the options ask: in a window (the platform loop: poll events, feed input,
// run the world's frame with the real time that passed, present) or headless (fixed 1/60 s
// frames, software drawing only when a screenshot is wanted). Returns the process exit code:
// 0 on success, 1 when the content folder is missing or the window or screenshot failed, 2 for
// an unknown scene. The content is loaded first; its problems are printed and the game goes on.
int RunGame(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace wightmoor

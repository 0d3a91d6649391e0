#pragma once

#include <ostream>
#include <string>

namespace engine {

// The body of `wightmoor-content render-audio ID OUT.wav`: renders the sound or tune with the
// id ("sounds/hit", "music/battle") from the content folder and writes it as a WAV file. A
// looping tune is written as a player hears it: its first pass, then its loop once more, so
// the seam can be heard.
// Returns the exit code: 0 when written, 1 for an unknown or broken id or a failed write
// (with the reason on `err`).
int RenderAudioCommand(const std::string& contentDir, const std::string& id, const std::string& outPath,
                       std::ostream& out, std::ostream& err);

}  // namespace engine

#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/io/Json.h"

namespace engine {
class Log;
namespace io {
class FileLayer;
}
}  // namespace engine

namespace game {

// How a file of the player's that is written with a backup beside it ("<path>.bak") was found
// when it was read at start-up.
struct KeptFileLoad {
    enum class Outcome {
        Missing,       // neither the file nor its backup: nothing was ever written
        Loaded,        // the file was sound
        LoadedBackup,  // the file was damaged or missing; the backup was sound and was read
        Unusable,      // neither was sound: the caller starts from its defaults
    };
    Outcome outcome = Outcome::Missing;
    bool damagedFileFound = false;  // the file itself was there and damaged
    bool keptAside = false;         // ... and was moved to "<path>.corrupt..." (never overwritten)

    // What to add to the player's notice about the damaged file ("" when there was none).
    std::string AsideNote() const;
};

// Reads `path` with `read` (true when the file is sound; the reason in *problem otherwise). A
// damaged file is moved aside (KeepDamagedFileAside) and logged as `who`'s `what` file, then
// the backup is tried. `read` fills the caller's record; after Loaded or LoadedBackup it holds
// what was read last.
using ReadKeptFileFn = std::function<bool(const std::string& path, std::string* problem)>;
KeptFileLoad LoadKeptFile(const std::string& path, engine::io::FileLayer& files, engine::Log& log,
                          const std::string& who, const std::string& what, const ReadKeptFileFn& read);

// The text of one of the player's files as a JSON object; nothing (the reason in *problem) when
// it is not valid JSON or not an object.
std::optional<engine::json::Value> ParseJsonObject(const std::string& text, std::string* problem);

}  // namespace game

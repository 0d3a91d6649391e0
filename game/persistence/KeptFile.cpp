/*
 * Loads a file that has a ".bak" copy beside it, with the caller's read function as the judge of
 * what is sound. The main file is tried first; if it fails it is moved aside and logged, and then
 * the backup is tried. The returned record says which one was used and whether a damaged file was
 * moved.
 */
#include "game/persistence/KeptFile.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileLayer.h"
#include "game/persistence/DamagedFile.h"

namespace game {

// `why` stays empty only for a parsed object, so the early return never hands back an empty
// optional.
std::optional<engine::json::Value> ParseJsonObject(const std::string& text, std::string* problem) {
    engine::json::ParseError error;
    std::optional<engine::json::Value> root = engine::json::Parse(text, &error);
    std::string why;
    if (!root) why = "not valid JSON (" + error.ToString() + ")";
    else if (!root->isObject()) why = "not a JSON object";
    if (why.empty()) return root;
    if (problem != nullptr) *problem = why;
    return std::nullopt;
}

std::string KeptFileLoad::AsideNote() const {
    if (!damagedFileFound) return {};
    return keptAside ? "\nThe damaged file was kept aside." : "\nThe damaged file could not be kept aside.";
}

KeptFileLoad LoadKeptFile(const std::string& path, engine::io::FileLayer& files, engine::Log& log,
                          const std::string& who, const std::string& what, const ReadKeptFileFn& read) {
    KeptFileLoad r;
    const std::string backup = path + ".bak";
    const bool exists = engine::io::FileExists(path);
    const bool backupExists = engine::io::FileExists(backup);
    // Neither file there is a first launch: the outcome stays Missing and nothing is logged.
    if (!exists && !backupExists) return r;

    std::string problem;
    if (exists && read(path, &problem)) {
        r.outcome = KeptFileLoad::Outcome::Loaded;
        return r;
    }
    // With only the backup present this block is skipped, so damagedFileFound stays false and
    // AsideNote() adds nothing.
    if (exists) {
        r.damagedFileFound = true;
        std::string aside, moveError;
        r.keptAside = KeepDamagedFileAside(path, path, files, &aside, &moveError);
        log.Error(who + ": the " + what + " file " + path + " is damaged: " + problem + ". " +
                  (r.keptAside ? "It was kept as " + aside + "." : "It could not be moved aside: " + moveError + "."));
    }
    std::string backupProblem;
    if (backupExists && read(backup, &backupProblem)) {
        log.Warning(who + ": loaded the previous " + what + " from " + backup + ".");
        r.outcome = KeptFileLoad::Outcome::LoadedBackup;
    } else {
        r.outcome = KeptFileLoad::Outcome::Unusable;
    }
    return r;
}

}  // namespace game

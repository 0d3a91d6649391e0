#pragma once

#include <string>
#include <string_view>

#include "engine/io/FileLayer.h"

namespace engine::io {

// Writes a file so that a crash, a full disk or a power cut at any moment leaves either the
// old content or the new one, never a mixture: the text goes to "<path>.tmp", is flushed to
// the disk, the current file is kept as "<path>.bak" (when asked), the temporary file is
// renamed over the old one, and the folder is flushed so the rename itself survives a power
// cut. Returns false (with the reason in *error) when anything fails; the old file is then
// untouched. The steps go through `files` (a test's layer can stop after any of them).
bool WriteFileAtomic(const std::string& path, std::string_view text, std::string* error = nullptr,
                     bool keepBackup = true, FileLayer& files = FileLayer::Real());

bool FileExists(const std::string& path);
// True when anything (a file, a folder, a link) has that name.
bool PathExists(const std::string& path);
bool CreateDirectories(const std::string& path, std::string* error = nullptr);
// Joins two parts of a path with one separator.
std::string JoinPath(const std::string& a, const std::string& b);

}  // namespace engine::io

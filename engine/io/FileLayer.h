#pragma once

#include <string>
#include <string_view>

namespace engine::io {

// The file-system steps a durable write is made of, behind one interface, so that a test can
// put in a layer that fails, or stops the program's work, after any one of them (as a crash or
// a power cut would). Each step returns false with the reason in *error (which may be null).
// Real() is the operating system's; it holds no state.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Creates (or empties) the file and writes the text; it is not on the disk yet.
    virtual bool WriteFile(const std::string& path, std::string_view text, std::string* error) = 0;
    // Puts the file's content on the disk (fsync).
    virtual bool FlushFile(const std::string& path, std::string* error) = 0;
    // Gives an existing file a second name: a hard link, or a copy where links are not possible.
    virtual bool LinkFile(const std::string& from, const std::string& to, std::string* error) = 0;
    // Renames a file, replacing what has the new name, in one step.
    virtual bool RenameFile(const std::string& from, const std::string& to, std::string* error) = 0;
    // Removes a file if it is there (clean-up after a failure: nothing to report).
    virtual void RemoveFile(const std::string& path) = 0;
    // Puts the folder's entries (files created, renamed or linked in it) on the disk.
    virtual bool FlushFolder(const std::string& folder, std::string* error) = 0;

    static FileLayer& Real();
};

}  // namespace engine::io

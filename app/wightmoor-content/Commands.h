#pragma once

#include <ostream>
#include <string>
#include <vector>

// The subcommands of wightmoor-content. Each takes its arguments in the order its table entry
// lists them (an optional one not given is empty) and returns the exit status: 0 done, 1 the
// content has problems (or the work failed), 2 bad arguments.
namespace content_tool {

// One argument of a subcommand, as the usage shows it.
struct Argument {
    const char* name;  // "DIR"
    const char* what;  // "a content folder", for "dump needs ID (an asset id)"
    bool required;
};

struct Command {
    const char* name;
    std::vector<Argument> arguments;
    const char* summary;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

// Runs the tool's command line (without the program name); returns the exit status.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The content folder used when none is given: ./content when it exists, else the source tree's.
std::string DefaultContentFolder();

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RenderAudio(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace content_tool

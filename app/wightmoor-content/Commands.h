#pragma once

#include <string>
#include <vector>

// The subcommands of wightmoor-content. Each takes the arguments after its name and returns
// the exit status: 0 done, 1 the content has problems (or the work failed), 2 bad arguments.
namespace content_tool {

struct Command {
    const char* name;
    const char* arguments;  // as the usage shows them
    const char* summary;
    int (*run)(const std::vector<std::string>& args);
};

// The content folder used when none is given: ./content when it exists, else the source tree's.
std::string DefaultContentFolder();

int Check(const std::vector<std::string>& args);
int Dump(const std::vector<std::string>& args);
int RenderAudio(const std::vector<std::string>& args);

}  // namespace content_tool

// wightmoor-content: checks and inspects the game's content folder.
//   wightmoor-content check [DIR]     load DIR (default: the game's content/) and list every problem
//   wightmoor-content dump ID [DIR]   print one loaded asset as JSON, as the game sees it
//   wightmoor-content render-audio ID OUT.wav   write a sound or tune as a WAV file
#include <cstdio>
#include <string>
#include <vector>

#include "app/wightmoor-content/Commands.h"

namespace {

// To add a subcommand, add a line here and its function in a .cpp file of this folder.
const content_tool::Command kCommands[] = {
    {"check", "[DIR]", "load a content folder and print every problem as 'file: json-path: message'",
     &content_tool::Check},
    {"dump", "ID [DIR]", "print a loaded asset (data asset, template, scene) as JSON", &content_tool::Dump},
    {"render-audio", "ID OUT.wav", "write a sound (sounds/...) or a tune (music/...) as a WAV file to listen to",
     &content_tool::RenderAudio},
};

void PrintUsage() {
    std::fprintf(stderr, "usage: wightmoor-content COMMAND [ARGS]\n\ncommands:\n");
    for (const auto& c : kCommands) {
        std::string head = std::string(c.name) + " " + c.arguments;
        std::fprintf(stderr, "  %-22s %s\n", head.c_str(), c.summary);
    }
    std::fprintf(stderr, "\nDIR defaults to the game's content folder. Exit status: 0 clean, 1 problems, 2 bad usage.\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return 2;
    }
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage();
        return 0;
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& c : kCommands) {
        if (name != c.name) continue;
        int status = c.run(args);
        if (status == 2) PrintUsage();
        return status;
    }
    std::fprintf(stderr, "wightmoor-content: unknown command '%s'\n", name.c_str());
    PrintUsage();
    return 2;
}

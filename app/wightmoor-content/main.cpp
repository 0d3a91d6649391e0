// wightmoor-content: checks and inspects the game's content folder.
//   wightmoor-content check [DIR]     load DIR (default: the game's content/) and list every problem
//   wightmoor-content dump ID [DIR]   print one loaded asset as JSON, as the game sees it
//   wightmoor-content render-audio ID OUT.wav   write a sound or tune as a WAV file
// The subcommands are listed in ContentTool.cpp.
#include <iostream>
#include <string>
#include <vector>

#include "app/wightmoor-content/Commands.h"

int main(int argc, char** argv) {
    return content_tool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

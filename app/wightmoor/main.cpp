// Wightmoor: the game's executable.
#include <iostream>
#include <string>
#include <vector>

#include "app/wightmoor/GameRunner.h"
#include "app/wightmoor/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    wightmoor::ParsedOptions parsed = wightmoor::ParseOptions(args);
    // The error is tested before help, so a bad argument wins over a help request: usage then goes
    // to the error stream with status 2, not to standard output with 0.
    if (!parsed.error.empty()) {
        std::cerr << "wightmoor: " << parsed.error << "\n" << wightmoor::Usage();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << wightmoor::Usage();
        return 0;
    }
    return wightmoor::RunGame(parsed.options, std::cout, std::cerr);
}

#include <iostream>

#include "app/wightmoor-content/Commands.h"
#include "engine/audio/RenderAudioCommand.h"

namespace content_tool {

int RenderAudio(const std::vector<std::string>& args) {
    if (args.size() != 2) return 2;
    return engine::RenderAudioCommand(DefaultContentFolder(), args[0], args[1], std::cout, std::cerr);
}

}  // namespace content_tool

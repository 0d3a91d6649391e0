/*
 * Passes the render-audio subcommand on to the engine with the default content folder; args holds
 * ID, then OUT.wav.
 */
#include "app/wightmoor-content/Commands.h"
#include "engine/audio/RenderAudioCommand.h"

namespace content_tool {

int RenderAudio(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return engine::RenderAudioCommand(DefaultContentFolder(), args[0], args[1], out, err);
}

}  // namespace content_tool

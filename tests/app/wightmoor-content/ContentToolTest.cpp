/*
 * Runs the content tool's command line in-process and checks what a caller sees: the exit code,
 * the output and the error stream. The tests go through one helper that hands the tool two string
 * streams and returns their text with the code. A bad command line exits with 2, an asset that is
 * not found with 1. The dump test reads the content folder of the source tree, so it depends on
 * the assets kept there.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/wightmoor-content/Commands.h"

namespace {

struct ToolRun {
    int code;
    std::string out, err;
};

ToolRun Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = content_tool::Run(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(ContentTool, ABadCommandLineSaysWhyBeforeTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {{"check", "content", "extra"}, "wightmoor-content: check: one argument too many, 'extra' (check [DIR])\n"},
        {{"check", "--x"}, "wightmoor-content: check: unknown option '--x'\n"},
        {{"dump"}, "wightmoor-content: dump needs ID (an asset id)\n"},
        {{"render-audio", "sounds/hit"}, "wightmoor-content: render-audio needs OUT.wav (the file to write)\n"},
        {{"frobnicate"}, "wightmoor-content: unknown command 'frobnicate'\n"},
        {{}, "wightmoor-content: no command given\n"},
        {{"check", "/nonexistent-folder"}, "wightmoor-content: '/nonexistent-folder' is not a folder\n"},
        {{"check", ""}, "wightmoor-content: check: DIR (a content folder) is empty\n"},
    };
    for (const Case& c : cases) {
        ToolRun r = Tool(c.args);
        EXPECT_EQ(r.code, 2) << c.reason;
        // A search from the right limited to position 0 matches only at the very start, so 0 means
        // the error text begins with the reason and nothing is printed before it.
        EXPECT_EQ(r.err.rfind(c.reason, 0), 0u) << r.err;
        EXPECT_NE(r.err.find("\nusage: wightmoor-content COMMAND [ARGS]\n"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err.rfind("usage: wightmoor-content COMMAND [ARGS]\n", 0), 0u) << help.err;
    EXPECT_NE(help.err.find("  render-audio ID OUT.wav write a sound"), std::string::npos) << help.err;
}

TEST(ContentTool, DumpPrintsAnAssetOfTheFolderGiven) {
    // The macro is a string literal, so the compiler joins it with "/content" into one argument.
    ToolRun r = Tool({"dump", "units/player/shambler", WIGHTMOOR_SOURCE_DIR "/content"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"Key\": \"shambler\""), std::string::npos) << r.out;
    ToolRun missing = Tool({"dump", "units/nobody", WIGHTMOOR_SOURCE_DIR "/content"});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no asset 'units/nobody'"), std::string::npos) << missing.err;
}

}  // namespace

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/wightmoor-content/Commands.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "game/ContentTypes.h"
#include "game/ContentWarnings.h"
#include "game/GameContentCheck.h"

namespace content_tool {

std::string DefaultContentFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) return "content";
    return WIGHTMOOR_CONTENT_DIR;
}

namespace {
// The folder argument at args[index], or the default; empty (after a message) when it is no folder.
std::string FolderArgument(const std::vector<std::string>& args, size_t index) {
    std::string folder = args.size() > index ? args[index] : DefaultContentFolder();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "wightmoor-content: '%s' is not a folder\n", folder.c_str());
        return {};
    }
    return folder;
}
}  // namespace

engine::TypeRegistry& WithGameTypes(engine::TypeRegistry& types) {
    game::RegisterContentTypes(types);
    return types;
}

// Warnings about content that loads but would mislead (fields that act on nothing), in file
// order. Files that do not parse are the loader's problems already.
std::vector<engine::ContentProblem> Warnings(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (!it->is_regular_file(ec) || p.extension() != ".json" || p.filename().string().starts_with('.')) continue;
        files.push_back(std::filesystem::relative(p, folder, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    std::vector<engine::ContentProblem> out;
    for (const std::string& file : files) {
        std::optional<std::string> text = engine::io::ReadTextFile((std::filesystem::path(folder) / file).string());
        if (!text) continue;
        std::optional<engine::json::Value> root = engine::json::Parse(*text);
        if (!root) continue;
        for (engine::ContentProblem& w : game::FindFieldsWithoutEffect(file, *root)) out.push_back(std::move(w));
    }
    return out;
}

// Every type the game knows, and a database over them.
struct GameContent {
    engine::TypeRegistry types;
    engine::AssetDatabase db{WithGameTypes(types)};
};

int Check(const std::vector<std::string>& args) {
    if (args.size() > 1 || (!args.empty() && args[0].starts_with('-'))) return 2;
    std::string folder = FolderArgument(args, 0);
    if (folder.empty()) return 2;
    GameContent content;
    engine::AssetDatabase& db = content.db;
    db.Load(folder);
    std::vector<engine::ContentProblem> problems = db.problems().Sorted();
    for (engine::ContentProblem& p : game::CheckGameContent(db)) problems.push_back(std::move(p));
    for (const engine::ContentProblem& p : problems) std::printf("%s\n", p.ToString().c_str());
    // Warnings are printed but do not fail the check: the content works, it just does less
    // than it says.
    const std::vector<engine::ContentProblem> warnings = Warnings(folder);
    for (const engine::ContentProblem& w : warnings) std::printf("%s\n", w.ToString().c_str());
    size_t count = problems.size();
    std::fprintf(stderr, "%s: %zu asset%s, %zu problem%s, %zu warning%s\n", folder.c_str(), db.ids().size(),
                 db.ids().size() == 1 ? "" : "s", count, count == 1 ? "" : "s", warnings.size(),
                 warnings.size() == 1 ? "" : "s");
    return count == 0 ? 0 : 1;
}

int Dump(const std::vector<std::string>& args) {
    if (args.empty() || args.size() > 2) return 2;
    std::string folder = FolderArgument(args, 1);
    if (folder.empty()) return 2;
    GameContent content;
    engine::AssetDatabase& db = content.db;
    db.Load(folder);
    engine::json::Value v = db.Describe(args[0]);
    if (v.isNull()) {
        std::fprintf(stderr, "wightmoor-content: no asset '%s' in %s\n", args[0].c_str(), folder.c_str());
        return 1;
    }
    std::printf("%s\n", engine::json::Write(v).c_str());
    return 0;
}

}  // namespace content_tool

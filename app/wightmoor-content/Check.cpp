#include <filesystem>

#include "app/wightmoor-content/Commands.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "game/ContentTypes.h"
#include "game/GameContentCheck.h"

namespace content_tool {

std::string DefaultContentFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) return "content";
    return WIGHTMOOR_CONTENT_DIR;
}

namespace {
// The folder argument, or the default; empty (after a message) when it is no folder.
std::string FolderArgument(const std::string& given, std::ostream& err) {
    std::string folder = given.empty() ? DefaultContentFolder() : given;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        err << "wightmoor-content: '" << folder << "' is not a folder\n";
        return {};
    }
    return folder;
}
}  // namespace

engine::TypeRegistry& WithGameTypes(engine::TypeRegistry& types) {
    game::RegisterContentTypes(types);
    return types;
}

// Every type the game knows, and a database over them.
struct GameContent {
    engine::TypeRegistry types;
    engine::AssetDatabase db{WithGameTypes(types)};
};

int Check(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string folder = FolderArgument(args[0], err);
    if (folder.empty()) return 2;
    GameContent content;
    engine::AssetDatabase& db = content.db;
    db.Load(folder);
    std::vector<engine::ContentProblem> problems = db.problems().Sorted();
    for (engine::ContentProblem& p : game::CheckGameContent(db)) problems.push_back(std::move(p));
    for (const engine::ContentProblem& p : problems) out << p.ToString() << "\n";
    size_t count = problems.size();
    err << folder << ": " << db.ids().size() << " asset" << (db.ids().size() == 1 ? "" : "s") << ", " << count
        << " problem" << (count == 1 ? "" : "s") << "\n";
    return count == 0 ? 0 : 1;
}

int Dump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string folder = FolderArgument(args[1], err);
    if (folder.empty()) return 2;
    GameContent content;
    engine::AssetDatabase& db = content.db;
    db.Load(folder);
    engine::json::Value v = db.Describe(args[0]);
    if (v.isNull()) {
        err << "wightmoor-content: no asset '" << args[0] << "' in " << folder << "\n";
        return 1;
    }
    out << engine::json::Write(v) << "\n";
    return 0;
}

}  // namespace content_tool

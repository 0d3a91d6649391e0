#include <algorithm>
#include <filesystem>
#include <optional>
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

// Warnings about content that loads but would mislead (fields that act on nothing, files that
// nothing uses), in file order. Files that do not parse are the loader's problems already, and
// they name nothing here.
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
    std::vector<std::optional<engine::json::Value>> roots;
    roots.reserve(files.size());
    for (const std::string& file : files) {
        std::optional<std::string> text = engine::io::ReadTextFile((std::filesystem::path(folder) / file).string());
        roots.push_back(text ? engine::json::Parse(*text) : std::nullopt);
        if (!roots.back()) continue;
        for (engine::ContentProblem& w : game::FindFieldsWithoutEffect(file, *roots.back())) out.push_back(std::move(w));
    }
    std::vector<game::ContentFile> parsed;
    for (size_t i = 0; i < files.size(); ++i) {
        if (roots[i]) parsed.push_back({files[i], &*roots[i]});
    }
    for (engine::ContentProblem& w : game::FindUnusedContent(parsed)) out.push_back(std::move(w));
    return out;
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
    // Warnings are printed but do not fail the check: the content works, it just does less
    // than it says.
    const std::vector<engine::ContentProblem> warnings = Warnings(folder);
    for (const engine::ContentProblem& w : warnings) out << w.ToString() << "\n";
    size_t count = problems.size();
    err << folder << ": " << db.ids().size() << " asset" << (db.ids().size() == 1 ? "" : "s") << ", " << count
        << " problem" << (count == 1 ? "" : "s") << ", " << warnings.size() << " warning"
        << (warnings.size() == 1 ? "" : "s") << "\n";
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

/*
 * Two independent scans over parsed content JSON, each returning a list of warnings and changing
 * nothing. One walks the object tree of a single template or scene and looks up its components in
 * a fixed table of fields. The other treats a set of files as a graph, where a string holding an
 * id is an edge, and floods it from the starting files; whatever stays unmarked is reported.
 * Neither keeps state between calls, and both only borrow the JSON, which must stay alive for the
 * length of the call.
 */
#include "game/ContentWarnings.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/content/JsonPath.h"
#include "engine/io/Json.h"

namespace game {

namespace {

struct FieldWithoutEffect {
    std::string_view component;
    std::string_view field;
    std::string_view why;
};

constexpr std::string_view kPlayerStats = "no part of the game applies this modifier; only GraveyardSize acts";
constexpr std::string_view kShotKind = "the shots deal the damage kind of their projectile template";

// A row matches only when both names equal the strings in the JSON exactly; a misspelt row raises
// no error, it just never warns. A field that gains a real effect must lose its row here, or
// designers keep being told that it does nothing.
constexpr FieldWithoutEffect kFields[] = {
    {"CA_ModifyPlayerStats", "RebirthAmount", kPlayerStats},
    {"CA_ModifyPlayerStats", "RebirthHealthBonusPerLevel", kPlayerStats},
    {"CA_ModifyPlayerStats", "EssenceGeneration", kPlayerStats},
    {"CA_ModifyPlayerStats", "EssenceGenerationInterval", kPlayerStats},
    {"CA_ModifyPlayerStats", "StartingEssence", kPlayerStats},
    {"CA_ModifyPlayerStats", "MaxEssence", kPlayerStats},
    {"CA_ModifyPlayerStats", "UpgradeCost_Base", kPlayerStats},
    {"CA_ModifyPlayerStats", "UpgradeCost_Increment", kPlayerStats},
    {"CA_ModifyPlayerStats", "UpgradeCost_IncrementEveryXLevel", kPlayerStats},
    {"CA_ModifyPlayerStats", "UpgradeCost_Increment_IncreaseEveryXLevel", kPlayerStats},
    {"CA_ModifyPlayerStats", "StartingLevel", kPlayerStats},
    {"CA_ModifyUnitStats", "SoulOnDeathMod_Flat", "the unit's soul count is not read by any part of the game"},
    {"CA_Barrage", "DamageType", kShotKind},
    {"CA_SpawnProjectile", "DamageType", kShotKind},
};

// The defaults of these fields: 0 for the numbers, Normal for the damage kinds.
bool IsDefault(const engine::json::Value& v) {
    // The comparison with zero is exact, so 0.001 already counts as set. A boolean, array or
    // object falls through to the last test and is not a default.
    if (v.isNumber()) return v.asNumber() == 0.0;
    if (v.isString()) return v.asString() == "Normal";
    return v.isNull();
}

void CheckComponent(const std::string& file, const engine::json::Value& component, const std::string& path,
                    std::vector<engine::ContentProblem>& out) {
    const engine::json::Value* type = component.Find("type");
    const engine::json::Value* fields = component.Find("fields");
    // A component of the wrong shape is passed over without a warning, which also keeps the
    // asString and Find calls below on values of the right kind.
    if (type == nullptr || !type->isString() || fields == nullptr || !fields->isObject()) return;
    for (const FieldWithoutEffect& f : kFields) {
        if (type->asString() != f.component) continue;
        const engine::json::Value* value = fields->Find(f.field);
        // A field left out and a field written with its default are both silent: StartingLevel 0
        // gives nothing, StartingLevel 2 gives a warning.
        if (value == nullptr || IsDefault(*value)) continue;
        // The path is built only once a warning is certain. The line and column below are those of
        // the value, not of the component.
        std::string at = engine::JsonPathKey(engine::JsonPathKey(path, "fields"), f.field);
        out.push_back({file, at,
                       "warning: " + std::string(f.component) + "." + std::string(f.field) + " has no effect: " +
                           std::string(f.why),
                       value->line(), value->column()});
    }
}

// An object of a template or scene: its components, then its children.
void CheckObject(const std::string& file, const engine::json::Value& object, const std::string& path,
                 std::vector<engine::ContentProblem>& out) {
    if (!object.isObject()) return;
    if (const engine::json::Value* components = object.Find("components"); components != nullptr && components->isArray()) {
        const std::string base = engine::JsonPathKey(path, "components");
        for (size_t i = 0; i < components->size(); ++i) {
            CheckComponent(file, components->asArray()[i], engine::JsonPathIndex(base, i), out);
        }
    }
    // Both keys are tried on every object, so one recursion serves nested objects and the
    // top-level list alike. The warnings of an object come before those of the objects inside it.
    for (std::string_view list : {"children", "objects"}) {
        const engine::json::Value* items = object.Find(list);
        if (items == nullptr || !items->isArray()) continue;
        const std::string base = engine::JsonPathKey(path, list);
        for (size_t i = 0; i < items->size(); ++i) CheckObject(file, items->asArray()[i], engine::JsonPathIndex(base, i), out);
    }
}

// The id of a content file: its path without ".json".
std::string IdOf(const std::string& file) {
    constexpr std::string_view ext = ".json";
    // "units/player/wisp.json" loses its last five characters and becomes "units/player/wisp"; a
    // name without the ending is its own id.
    return file.ends_with(ext) ? file.substr(0, file.size() - ext.size()) : file;
}

// Every string in the value that names another file's asset, added to `out`.
void CollectNames(const engine::json::Value& v, const std::unordered_map<std::string, size_t>& index,
                  std::vector<size_t>& out) {
    if (v.isString()) {
        const std::string& s = v.asString();
        // Without a '#', find returns npos and substr keeps the whole string.
        // "sprites/units/wisp#idle" is looked up as "sprites/units/wisp".
        auto it = index.find(s.substr(0, s.find('#')));
        // Repeats and a file's mention of its own id are added too; the caller's reached flags
        // filter them out. Strings that match no id are ordinary text and are ignored.
        if (it != index.end()) out.push_back(it->second);
    } else if (v.isArray()) {
        for (const engine::json::Value& item : v.asArray()) CollectNames(item, index, out);
    } else if (v.isObject()) {
        // Only the member's value is searched, so an id written as a key does not count as a use.
        for (const auto& member : v.asObject()) CollectNames(member.second, index, out);
    }
}

// Assets the game's code opens by id rather than through content: the skirmish's
// balance-of-power bar, laid over a battle that has no interface of its own.
constexpr std::string_view kNamedByTheCode[] = {"templates/ui/balance_of_power"};

// The id is tested before the JSON, so a file named by the code is a start even when its root is
// null. An id added to the list above keeps that file, and everything it names, from being
// reported.
bool IsStart(const ContentFile& f) {
    for (std::string_view id : kNamedByTheCode) {
        if (IdOf(f.file) == id) return true;
    }
    const engine::json::Value* type = f.root != nullptr ? f.root->Find("type") : nullptr;
    return type != nullptr && type->isString() && (type->asString() == "Scene" || type->asString() == "ProjectSettings");
}

}  // namespace

std::vector<engine::ContentProblem> FindUnusedContent(const std::vector<ContentFile>& files) {
    std::unordered_map<std::string, size_t> index;
    // The index and the reached flags share positions in `files`. On a duplicate id emplace keeps
    // the first file, so names lead to that one alone.
    for (size_t i = 0; i < files.size(); ++i) index.emplace(IdOf(files[i].file), i);
    std::vector<bool> reached(files.size(), false);
    std::vector<size_t> pending;
    for (size_t i = 0; i < files.size(); ++i) {
        if (IsStart(files[i])) {
            // A file is marked when it is queued, not when it is read. Each file therefore enters
            // `pending` at most once, and two assets that name each other cannot keep the loop
            // going.
            reached[i] = true;
            pending.push_back(i);
        }
    }
    std::vector<size_t> names;
    while (!pending.empty()) {
        const size_t at = pending.back();
        pending.pop_back();
        // A reached file without JSON still counts as used, but it leads no further.
        if (files[at].root == nullptr) continue;
        // One buffer serves all files; without the clear, the names of earlier files would be gone
        // through again.
        names.clear();
        CollectNames(*files[at].root, index, names);
        for (size_t n : names) {
            if (reached[n]) continue;
            reached[n] = true;
            pending.push_back(n);
        }
    }
    std::vector<engine::ContentProblem> out;
    for (size_t i = 0; i < files.size(); ++i) {
        if (reached[i]) continue;
        out.push_back({files[i].file, "$",
                       "warning: " + IdOf(files[i].file) +
                           " is never used: nothing the game's scenes reach names it"});
    }
    return out;
}

std::vector<engine::ContentProblem> FindFieldsWithoutEffect(const std::string& file, const engine::json::Value& root) {
    std::vector<engine::ContentProblem> out;
    const engine::json::Value* type = root.Find("type");
    if (type == nullptr || !type->isString()) return out;
    // Other types have no object tree to walk and return an empty list.
    if (type->asString() == "Template" || type->asString() == "Scene") CheckObject(file, root, "$", out);
    return out;
}

}  // namespace game

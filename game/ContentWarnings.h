#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentProblems.h"

namespace engine::json {
class Value;
}

namespace game {

// Warnings for content that loads cleanly but would mislead a designer: a template (or scene)
// that gives a component a field the game declares but never acts on (the rebirth, essence,
// cost and level modifiers of CA_ModifyPlayerStats, the soul count of CA_ModifyUnitStats, the
// damage kind of a volley or a launch, whose shots deal their projectile's kind) a value other
// than its default. Each warning names the file and the JSON path of the value and says "has
// no effect" and why. `file` is the path under the content folder; `root` the file's JSON.
std::vector<engine::ContentProblem> FindFieldsWithoutEffect(const std::string& file, const engine::json::Value& root);

// One file of a content folder: its path under the folder ("units/player/wisp.json") and its JSON.
struct ContentFile {
    std::string file;
    const engine::json::Value* root = nullptr;
};

// Warnings for content that nothing in the game uses: every file that no scene reaches through
// the ids written in the content (a unit that no circle, wave, mutation or offering names, a
// sprite or a sound nothing shows or plays). The game starts from its scenes and the project
// settings, and from the few ids its code names itself; an asset reached only through others
// nothing reaches (a unit named by its own template alone) is unused too. A string names an
// asset when it is the asset's id, or the id followed by '#' and a part ("sprites/units/wisp#idle").
// One warning per unused file, at "$", in the order of `files`.
std::vector<engine::ContentProblem> FindUnusedContent(const std::vector<ContentFile>& files);

}  // namespace game

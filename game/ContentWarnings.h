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

}  // namespace game

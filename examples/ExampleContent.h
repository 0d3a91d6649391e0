#pragma once

// What every example does with its content folder: load it and stop on the first sign of a
// problem, so an example that no longer matches the engine fails loudly.

#include <cstdio>
#include <string>

#include "engine/content/AssetDatabase.h"

namespace example {

// Loads examples/content/<name>; false (with every problem printed) when anything is wrong.
inline bool LoadExampleContent(engine::AssetDatabase& db, const std::string& name) {
    db.Load(std::string(WIGHTMOOR_EXAMPLES_DIR) + "/content/" + name);
    const auto problems = db.problems().Sorted();
    for (const engine::ContentProblem& p : problems) std::fprintf(stderr, "content: %s\n", p.ToString().c_str());
    return problems.empty();
}

// Says what an example expected and did not see; the example then exits with 1.
inline bool Expect(bool ok, const char* what) {
    if (!ok) std::fprintf(stderr, "not as expected: %s\n", what);
    return ok;
}

}  // namespace example

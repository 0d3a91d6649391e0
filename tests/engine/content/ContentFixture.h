/*
 * Loads content from strings instead of disk and hands back the registry, the database and the
 * printed problems together, so that a test can check the problems before it uses any asset.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TestTypes.h"
#include "engine/content/AssetDatabase.h"

namespace contenttest {

// A database loaded from in-memory files with the test types, and its problems as printed.
struct Loaded {
    // Declared before db so that it is destroyed after it: the database is built on a reference to
    // this registry.
    std::unique_ptr<engine::TypeRegistry> types = std::make_unique<engine::TypeRegistry>();
    std::unique_ptr<engine::AssetDatabase> db;
    std::vector<std::string> problems;
};

inline const char* kTestSettings = R"({"type": "ProjectSettings",
    "layers": {"0": "Default", "5": "UI", "7": "Enemy", "8": "Player", "10": "PlayerProjectile"}})";

inline Loaded LoadContent(std::vector<engine::ContentFile> files) {
    Loaded out;
    RegisterTestTypes(*out.types);
    out.db = std::make_unique<engine::AssetDatabase>(*out.types);
    out.db->LoadFiles(std::move(files));
    for (const engine::ContentProblem& p : out.db->problems().Sorted()) out.problems.push_back(p.ToString());
    return out;
}

}  // namespace contenttest

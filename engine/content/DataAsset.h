#pragma once

#include <string>

namespace engine {

// The base of the game's data assets (the SO_ records: unit types, circle types, waves...).
// One JSON file each, loaded once by the AssetDatabase, which owns them for the whole run;
// the game holds them as `const SO_X*` and never changes them.
class DataAsset {
public:
    virtual ~DataAsset() = default;

    // The asset id: the file's path under content/ without ".json" ("units/zombie").
    const std::string& id() const { return id_; }

private:
    friend class AssetDatabase;
    std::string id_;
};

}  // namespace engine

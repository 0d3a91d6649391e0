// libFuzzer target for the JSON reader and the content loader. The input is cut at NUL bytes
// into up to eight content files with fixed names (so they can extend and refer to each other);
// the database loads them, every template and scene is cloned into a live world, and every
// asset is written back as JSON. Nothing may crash, leak or touch memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/core/World.h"
#include "tests/engine/content/TestTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* kNames[] = {"settings.json", "a.json", "t/b.json", "t/c.json",
                                   "u/d.json",      "s.json", "scene.json", "e.json"};
    std::vector<engine::ContentFile> files;
    std::string text;
    for (size_t i = 0; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            if (files.size() < 8) files.push_back({kNames[files.size()], text});
            text.clear();
        } else {
            text += static_cast<char>(data[i]);
        }
    }
    engine::json::Parse(files.front().text);

    engine::TypeRegistry types;
    contenttest::RegisterTestTypes(types);
    engine::AssetDatabase db(types);
    db.LoadFiles(files);
    for (const auto& p : db.problems().Sorted()) (void)p.ToString();

    engine::World world(engine::WorldOptions{.logEcho = false});
    db.settings().ApplyTo(world);
    for (const std::string& id : db.ids()) {
        if (const engine::GameObject* proto = db.FindTemplate(id)) world.scene().Instantiate(*proto);
        if (db.HasScene(id)) db.InstantiateScene(id, world.scene());
        (void)engine::json::Write(db.Describe(id));
    }
    world.RunFrames(2, 0.02);
    return 0;
}

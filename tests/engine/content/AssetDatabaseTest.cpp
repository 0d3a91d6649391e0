// The database: values land in typed assets, folders load like in-memory files, loading can be
// stepped with rising progress, settings reach the world, sprites become pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "engine/core/World.h"
#include "game/ContentTypes.h"

using namespace contenttest;
namespace fs = std::filesystem;

namespace {

// Two frames of 2 x 2 pixels, where "g" is half transparent (0x80 = 128). The animation plays
// frame 1 before frame 0, so mixing up animation steps with frame numbers shows in the tests.
const char* kSprite = R"({"type": "Sprite", "palette": {"r": "#FF0000", "g": "#00FF0080"}, "pivot": [0.5, 0],
    "frames": [["r.", ".g"], ["gg", "rr"]], "animations": {"walk": {"frames": [1, 0], "fps": 4, "loop": false}}})";

// One small content set that refers to itself across files: u/a points to a unit, a sprite, a
// template and itself. Keep u/a.json last, because the Describe test replaces the text of the last
// file.
std::vector<engine::ContentFile> EveryKind() {
    return {{"settings.json", kTestSettings},
            {"s.json", kSprite},
            {"t/mover.json", R"({"type": "Template", "components": [{"type": "Mover"}]})"},
            {"u/other.json", R"({"type": "SO_TestUnit"})"},
            {"u/a.json", R"({"type": "SO_TestUnit", "Flying": true, "Count": -3, "Speed": 2.5, "Name": "Ghoul",
              "Kind": "Earth", "tag": ["Melee", "Undead"], "Offset": [1, 2], "Spot": [1, 2], "Tint": "#FF000080",
              "Targets": ["Enemy", "Player"], "Weights": [0.5, 1], "Bands": [{"min": 1, "max": 2}, {}],
              "Next": "u/other", "Upgrades": ["u/other", null, "u/a"], "Icon": "s#walk/0", "Sheet": "s",
              "Spawn": "t/mover", "MoverTemplate": "t/mover"})"}};
}

// A scratch folder, emptied on creation and removed at the end of its scope. The path depends only
// on the process id, so all instances in one process share it: creating a second one deletes what
// the first wrote.
struct TempFolder {
    fs::path path = fs::temp_directory_path() / ("wightmoor-content-test-" + std::to_string(::getpid()));
    TempFolder() { fs::remove_all(path); }
    ~TempFolder() { fs::remove_all(path); }
    void Write(const std::string& rel, const std::string& text) const {
        fs::create_directories((path / rel).parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // a load reads it.
        std::ofstream(path / rel) << text;
    }
};

}  // namespace

TEST(AssetDatabase, EveryFieldKindLandsInTheTypedAsset) {
    Loaded l = LoadContent(EveryKind());
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    const SO_TestUnit* a = l.db->Get<SO_TestUnit>("u/a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->id(), "u/a");
    EXPECT_TRUE(a->Flying);
    EXPECT_EQ(a->Count, -3);
    EXPECT_EQ(a->Speed, 2.5f);
    EXPECT_EQ(a->Name, "Ghoul");
    EXPECT_EQ(a->Kind, Element::Earth);
    EXPECT_EQ(static_cast<int>(a->tag), 5);
    EXPECT_EQ(a->Offset, engine::Vector2(1, 2));
    EXPECT_EQ(a->Spot, engine::Vector3(1, 2, 0));
    EXPECT_EQ(a->Tint, engine::Color::FromBytes(255, 0, 0, 128));
    // Layer names become bits at their layer numbers, Enemy at 7 and Player at 8, so the mask is
    // 128 + 256 = 384.
    EXPECT_EQ(a->Targets.value, (1u << 7) | (1u << 8));
    EXPECT_EQ(a->Weights, (std::vector<float>{0.5f, 1.0f}));
    ASSERT_EQ(a->Bands.size(), 2u);
    EXPECT_EQ(a->Bands[0].max, 2.0f);
    EXPECT_EQ(a->Bands[1].max, 0.0f);
    EXPECT_EQ(a->Next, l.db->Get<SO_TestUnit>("u/other"));
    // References are compared as pointers: a null entry keeps its place in the list, and an asset
    // may refer to itself.
    EXPECT_EQ(a->Upgrades, (std::vector<const SO_TestUnit*>{a->Next, nullptr, a}));
    EXPECT_EQ(a->Sheet, l.db->Get<engine::SpriteSheet>("s"));
    // "s#walk/0" is the first step of the animation, which is frame 1 of the sheet, not frame 0.
    EXPECT_EQ(a->Icon, a->Sheet->frames[1].get());
    EXPECT_EQ(a->Spawn, l.db->FindTemplate("t/mover"));
    // The same reference text gives the template itself or a component on it, depending on the
    // type of the field.
    EXPECT_EQ(a->MoverTemplate, a->Spawn->GetComponent<Mover>());
    EXPECT_EQ(l.db->Get<SO_TestOther>("u/a"), nullptr);  // typed lookups check the type
    EXPECT_EQ(l.db->Get<SO_TestUnit>("nope"), nullptr);
}

TEST(AssetDatabase, DescribeWritesWhatWasRead) {
    Loaded l = LoadContent(EveryKind());
    engine::json::Value v = l.db->Describe("u/a");
    // The result is the full form, not the original text: Spot gains its third number, fields
    // missing from Bands appear with their defaults, and the icon "s#walk/0" comes back as the
    // frame it stands for, "s#1".
    EXPECT_EQ(engine::json::Write(v, {.pretty = false}),
              R"({"type":"SO_TestUnit","Flying":true,"Count":-3,"Speed":2.5,"Name":"Ghoul","Kind":"Earth",)"
              R"("tag":["Melee","Undead"],"Offset":[1,2],"Spot":[1,2,0],"Tint":"#FF000080","Targets":["Enemy","Player"],)"
              R"("Weights":[0.5,1],"Bands":[{"min":1,"max":2,"Anchor":null},{"min":0,"max":0,"Anchor":null}],)"
              R"("Next":"u/other","Upgrades":["u/other",null,"u/a"],"Icon":"s#1","Sheet":"s","Spawn":"t/mover",)"
              R"("MoverTemplate":"t/mover"})");
    // Written back, it reads the same.
    std::vector<engine::ContentFile> files = EveryKind();
    // Relies on u/a.json being the last file; the others stay, so its references can still be
    // resolved.
    files.back().text = engine::json::Write(v);
    Loaded again = LoadContent(files);
    ASSERT_EQ(again.problems, std::vector<std::string>{});
    EXPECT_EQ(engine::json::Write(again.db->Describe("u/a")), engine::json::Write(v));
}

TEST(AssetDatabase, SpriteTextBecomesPixelsFramesAndAnimations) {
    Loaded l = LoadContent({{"s.json", kSprite}});
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    const engine::SpriteSheet* sheet = l.db->Get<engine::SpriteSheet>("s");
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->frames.size(), 2u);
    const engine::Image& img = *sheet->image;
    EXPECT_EQ(img.width, 4);  // frames side by side
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.at(0, 0), (engine::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(img.at(1, 0), (engine::Pixel{0, 0, 0, 0}));  // '.' is transparent
    EXPECT_EQ(img.at(1, 1), (engine::Pixel{0, 255, 0, 128}));
    // Frame 1 starts at x = 2, so this is the first pixel of its second row, "rr". Rows count down
    // from the first string.
    EXPECT_EQ(img.at(2, 1), (engine::Pixel{255, 0, 0, 255}));
    const engine::Sprite& f1 = *sheet->frames[1];
    EXPECT_EQ(f1.id, "s#1");
    EXPECT_EQ(f1.x, 2);
    EXPECT_EQ(f1.width, 2);
    EXPECT_EQ(f1.pivot, engine::Vector2(0.5f, 0));
    // Two pixels at 16 pixels per world unit, 0.125 each way.
    EXPECT_EQ(f1.worldSize(), engine::Vector2(2.0f / 16, 2.0f / 16));
    const engine::SpriteAnimation* walk = sheet->FindAnimation("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->frames, (std::vector<const engine::Sprite*>{&f1, sheet->frames[0].get()}));
    EXPECT_EQ(walk->framesPerSecond, 4.0f);
    EXPECT_FALSE(walk->loop);
    // A sprite can be named by its sheet alone, which gives frame 0, by an animation, which gives
    // its first step, or by animation and step. Steps count from 0, so with two steps "/2" is past
    // the end and gives null.
    EXPECT_EQ(l.db->Get<engine::Sprite>("s"), sheet->frames[0].get());
    EXPECT_EQ(l.db->Get<engine::Sprite>("s#walk"), &f1);
    EXPECT_EQ(l.db->Get<engine::Sprite>("s#walk/1"), sheet->frames[0].get());
    EXPECT_EQ(l.db->Get<engine::Sprite>("s#walk/2"), nullptr);
    EXPECT_EQ(l.db->Get<engine::Sprite>("s#run"), nullptr);
}

TEST(AssetDatabase, FolderLoadsLikeFilesAndSkipsWhatIsNotContent) {
    TempFolder dir;
    dir.Write("README.md", "not content");
    dir.Write(".hidden/x.json", "{ broken");
    dir.Write("units/zombie.json", R"({"type": "SO_TestUnit", "Next": "units/ghoul"})");
    dir.Write("units/ghoul.json", R"({"type": "SO_TestUnit", "Count": "x"})");
    dir.Write("units/bad.json", "{");
    engine::TypeRegistry types;
    RegisterTestTypes(types);
    engine::AssetDatabase db(types);
    EXPECT_FALSE(db.Load(dir.path.string()));
    // Files with errors still get an id, even one that isn't valid JSON. The README and the broken
    // file in the hidden folder leave neither an id nor a problem behind.
    EXPECT_EQ(db.ids(), (std::vector<std::string>{"units/bad", "units/ghoul", "units/zombie"}));
    std::vector<std::string> problems;
    for (const auto& p : db.problems().Sorted()) problems.push_back(p.ToString());
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "units/bad.json: $: invalid JSON: line 1, column 2: expected a member name in quotes",
                            "units/ghoul.json: $.Count: expected a whole number, found a string"}));
    // The broken files do not keep the rest from loading.
    ASSERT_NE(db.Get<SO_TestUnit>("units/zombie"), nullptr);
    // The ghoul's bad Count is reported, but the asset itself exists, so the reference to it still
    // resolves.
    EXPECT_EQ(db.Get<SO_TestUnit>("units/zombie")->Next, db.Get<SO_TestUnit>("units/ghoul"));

    engine::AssetDatabase missing(types);
    EXPECT_FALSE(missing.Load((dir.path / "nowhere").string()));
    EXPECT_EQ(missing.problems().items().at(0).message, "not a content folder");

    // A folder with nothing to load is not clean content.
    TempFolder empty;
    // This folder has the same path as dir, whose files were deleted when it was created. That is
    // why the first database must have finished its checks by now.
    empty.Write("notes.txt", "not content");
    engine::AssetDatabase none(types);
    EXPECT_FALSE(none.Load(empty.path.string()));
    ASSERT_EQ(none.problems().size(), 1u);
    EXPECT_EQ(none.problems().items()[0].message, "no content in the folder (no .json files)");
}

TEST(AssetDatabase, SteppedLoadReportsRisingProgressAndEndsAsAWholeLoad) {
    std::vector<engine::ContentFile> files = EveryKind();
    for (int i = 0; i < 40; ++i) {
        files.push_back({"many/" + std::to_string(i) + ".json", R"({"type": "SO_TestOther", "Level": 1})"});
    }
    engine::TypeRegistry types;
    RegisterTestTypes(types);
    engine::AssetDatabase db(types);
    EXPECT_EQ(db.progress(), 0.0f);
    db.BeginLoadFiles(files);
    float last = 0.0f;
    int steps = 0;
    // LoadStep returns true on the call that finishes the load, so the body sees unfinished states
    // only. Progress may stand still between two steps but must not fall.
    while (!db.LoadStep(3)) {
        ++steps;
        EXPECT_GE(db.progress(), last);
        EXPECT_LT(db.progress(), 1.0f);
        last = db.progress();
    }
    // There are 45 files. Taken three at a time in a single pass they would need 15 steps, so more
    // than 20 shows that the work after reading the files is stepped too.
    EXPECT_GT(steps, 20);
    EXPECT_EQ(db.progress(), 1.0f);
    EXPECT_TRUE(db.loaded());
    EXPECT_TRUE(db.problems().empty());
    EXPECT_EQ(db.Get<SO_TestOther>("many/39")->Level, 1);
    EXPECT_EQ(db.Get<SO_TestUnit>("u/a")->Spawn, db.FindTemplate("t/mover"));
}

TEST(AssetDatabase, SettingsReachTheWorld) {
    Loaded l = LoadContent({{"settings.json", R"({"type": "ProjectSettings", "fixedTimestep": 0.025,
        "layers": {"0": "Default", "7": "Enemy", "8": "Player"}, "ignoreCollisions": [["Player", "Player"]]})"}});
    ASSERT_EQ(l.problems, std::vector<std::string>{});
    engine::World world(engine::WorldOptions{.logEcho = false});
    l.db->settings().ApplyTo(world);
    EXPECT_EQ(world.time().fixedDeltaTime, 0.025f);
    EXPECT_EQ(world.layers().NameToLayer("Enemy"), 7);
    EXPECT_EQ(world.layers().LayerToName(1), "");  // the file lists every name there is
    // The settings list the pair Player and Player, so layer 8 ignores itself while Enemy and
    // Player still collide.
    EXPECT_FALSE(world.layers().Collides(8, 8));
    EXPECT_TRUE(world.layers().Collides(7, 8));
}

TEST(AssetDatabase, ShippedContentIsClean) {
    engine::TypeRegistry types;
    game::RegisterContentTypes(types);
    engine::AssetDatabase db(types);
    // The result is not checked here, because comparing the list of problems below prints each one
    // when the test fails. The real game types are registered, not the test types.
    db.Load(std::string(WIGHTMOOR_SOURCE_DIR) + "/content");
    std::vector<std::string> problems;
    for (const auto& p : db.problems().Sorted()) problems.push_back(p.ToString());
    EXPECT_EQ(problems, std::vector<std::string>{});
    EXPECT_EQ(db.layers().NameToLayer("Enemy"), 7);
    EXPECT_EQ(db.layers().NameToLayer("Player"), 8);
    EXPECT_EQ(db.layers().NameToLayer("PlayerProjectile"), 10);
    EXPECT_FALSE(db.layers().Collides(10, 8));  // the player's projectiles pass the player's units
    EXPECT_TRUE(db.layers().Collides(10, 7));
}

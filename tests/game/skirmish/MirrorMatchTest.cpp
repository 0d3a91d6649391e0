/*
 * Checks that neither side of a battle has a built-in advantage. It writes unit types with equal
 * numbers for both sides as JSON text, loads them together with the shipped content into one
 * database, and fights many seeded battles between them. Separate tests make sure that the twins
 * load without problems and that the two base templates mirror each other, which helps to find the
 * cause when the win tally is off.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/ContentTypes.h"
#include "game/skirmish/Skirmish.h"
#include "game/skirmish/SkirmishSetup.h"
#include "tests/support/ShippedContent.h"

namespace {

namespace fs = std::filesystem;

// A unit type of equal numbers on each side, on the shipped base templates: a swordsman and a
// bowman whose shots are the two sides' arrows, which differ only in their look.
std::vector<engine::ContentFile> TwinTypes(const std::string& side, const std::string& suffix) {
    std::vector<engine::ContentFile> files;
    // Adds two files that refer to each other by id. For the player's sword the unit is
    // units/player/sword_p and names templates/units/player/sword_p as its template, whose Unit
    // component names the unit in turn. A change to the id must reach both.
    auto add = [&](const std::string& key, bool ranged) {
        const std::string id = "units/" + side + "/" + key + suffix;
        const std::string arrow = side == "player" ? "templates/projectiles/bone_arrow" : "templates/projectiles/arrow";
        files.push_back({id + ".json",
                         R"({"type": "SO_Unit", "Key": ")" + key + suffix + R"(", "Name": ")" + key +
                             R"(", "UnitTemplate": "templates/)" + id + R"(", "Priority": 1, "Health": )" +
                             (ranged ? "14" : "30") + R"(, "Damage": 4, "AttacksPerSecond": 0.8, "MoveSpeed": 1,
                             "AvoidancePriority": 0.5, "CritChance": 0.1, )" +
                             (ranged ? R"("tag": ["Range", "Projectile"], "AttackRange": 5, "DetectionRange": 7,
                                         "CanMoveAndAttack": false, "MoveSpeedWhenAttacking": 0.15,
                                         "ProjectileType": ")" + arrow + "\"}"
                                     : R"("tag": ["Melee"], "AttackRange": 0.4, "DetectionRange": 4})")});
        files.push_back({"templates/" + id + ".json",
                         R"({"type": "Template", "extends": "templates/units/base_)" + side + R"(", "name": ")" + key +
                             R"(", "components": [{"type": "Unit", "fields": {"UnitData": ")" + id + R"("}}, )" +
                             (ranged ? R"({"type": "AttackSystem_Projectile", "fields": {"AttackOrigin": "AttackOrigin"}}]})"
                                     : R"({"type": "AttackSystem_Instant"}]})")});
    };
    add("sword", false);
    add("bow", true);
    return files;
}

// The shipped content and the twins, loaded once.
const engine::AssetDatabase& ContentWithTwins() {
    // The database is built on this registry, so both are kept until the program ends. The lambda
    // below runs on the first call only, and since its result is never deleted, the returned
    // reference stays valid for all the tests.
    static engine::TypeRegistry types;
    static const engine::AssetDatabase* db = [] {
        game::RegisterContentTypes(types);
        std::vector<engine::ContentFile> files;
        const fs::path root = fs::path(WIGHTMOOR_SOURCE_DIR) / "content";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The path relative to the content root, with forward slashes on every platform,
            // serves as the file's name. The twins' names are written in the same form, so the two
            // sets can refer to each other.
            files.push_back({entry.path().lexically_relative(root).generic_string(),
                             std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
        }
        for (const char* side : {"player", "enemy"}) {
            for (engine::ContentFile& f : TwinTypes(side, side[0] == 'p' ? "_p" : "_e")) files.push_back(std::move(f));
        }
        auto* d = new engine::AssetDatabase(types);
        d->LoadFiles(std::move(files));
        return d;
    }();
    return *db;
}

// Fights one battle in a world of its own and returns the winner's name. The seed goes to both the
// setup and the world, and the content settings are applied before the skirmish is created.
std::string Winner(const std::string& player, const std::string& enemy, uint64_t seed) {
    const engine::AssetDatabase& db = ContentWithTwins();
    game::SkirmishSetup setup;
    EXPECT_EQ(game::ParseArmy(player, setup.player), "");
    EXPECT_EQ(game::ParseArmy(enemy, setup.enemy), "");
    setup.seed = seed;
    engine::World world(engine::WorldOptions{.seed = seed, .logEcho = false});
    db.settings().ApplyTo(world);
    std::string winner;
    {
        // The inner scope destroys the skirmish before the scene is reset, while the world it
        // refers to is still intact.
        game::Skirmish s(world, db);
        s.SetHeadless(true);
        EXPECT_EQ(s.Check(setup), "");
        s.Deploy(setup);
        winner = s.Run().winner;
    }
    world.ResetScene();
    return winner;
}

TEST(MirrorMatch, TheTwinsLoadCleanOnTheirSides) {
    // Reports each loading problem as its own failure, so one run shows the whole list.
    for (const auto& p : ContentWithTwins().problems().Sorted()) ADD_FAILURE() << p.ToString();
    for (const char* key : {"sword_p", "bow_p", "sword_e", "bow_e"}) {
        const game::SO_Unit* u = game::FindUnitType(ContentWithTwins(), key);
        ASSERT_NE(u, nullptr) << key;
        EXPECT_EQ(game::SideOf(*u), std::string(key).ends_with("_p") ? "player" : "enemy") << key;
    }
}

TEST(MirrorMatch, TheBaseTemplatesOfTheTwoSidesAreMirrorImages) {
    // The player's side faces up the field, the enemy's down: what one base has ahead of the
    // unit, the other has ahead too (y mirrored), or one side would reach and shoot sooner.
    const engine::AssetDatabase& db = testsupport::ShippedContent();
    const engine::GameObject* player = db.FindTemplate("templates/units/base_player");
    const engine::GameObject* enemy = db.FindTemplate("templates/units/base_enemy");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    const auto* pc = player->GetComponent<engine::CircleCollider2D>();
    const auto* ec = enemy->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(pc, nullptr);
    ASSERT_NE(ec, nullptr);
    EXPECT_FLOAT_EQ(ec->offset.x, pc->offset.x);
    // Only y changes sign: something at (0.1, 0.3) on the player's base belongs at (0.1, -0.3) on
    // the enemy's. Left and Right therefore keep their x.
    EXPECT_FLOAT_EQ(ec->offset.y, -pc->offset.y);
    EXPECT_FLOAT_EQ(ec->radius, pc->radius);
    for (const char* child : {"AttackOrigin", "Forward", "Back", "Left", "Right"}) {
        const engine::Transform* p = player->transform()->Find(child);
        const engine::Transform* e = enemy->transform()->Find(child);
        ASSERT_NE(p, nullptr) << child;
        ASSERT_NE(e, nullptr) << child;
        EXPECT_FLOAT_EQ(e->localPosition().x, p->localPosition().x) << child;
        EXPECT_FLOAT_EQ(e->localPosition().y, -p->localPosition().y) << child;
    }
}

TEST(MirrorMatch, EqualArmiesWinAsOftenOnEitherSide) {
    // 200 seeded battles of twin armies: the player's side wins 40 to 60 % of them.
    int player = 0, enemy = 0;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // Three swords and a bow on each side, so melee and ranged units both weigh in the result.
        const std::string w = Winner("sword_p=3,bow_p=1", "sword_e=3,bow_e=1", seed);
        player += w == "player";
        enemy += w == "enemy";
    }
    // A draw adds to neither count. Many draws would therefore push the player's tally below 80
    // and fail here, even with both sides winning equally often.
    EXPECT_GE(player, 80) << player << " to " << enemy;
    EXPECT_LE(player, 120) << player << " to " << enemy;
}

}  // namespace

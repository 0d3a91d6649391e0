/*
 * Checks how a unit's data is swapped for that of the upgrade level the player owns, and how tag
 * filters match. The level is stored on the Player under the unit's key, and
 * GetUnitDataWithUpgrades uses it to pick an entry from the Upgrades list.
 */
#include <gtest/gtest.h>

#include "game/necromancer/Player.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/units/SO_Unit.h"
#include "tests/game/GameTestWorld.h"

using game::SO_Unit;

TEST(UnitDataUpgrades, ChoosesTheAssetOfTheOwnedLevel) {
    engine::World world(gametest::QuietWorld());
    auto* player = world.CreateGameObject("Player")->AddComponent<game::Player>();
    // These live on the stack and are linked by plain pointers, so the expectations can compare
    // addresses.
    SO_Unit base, up1, up2, plain;
    base.Key = "zombie";
    plain.Key = "bat";
    game::SO_MinionUpgrade level1, level2;
    level1.LevelUpMinion = &up1;
    level2.LevelUpMinion = &up2;
    base.Upgrades = {&level1, &level2};

    EXPECT_EQ(base.GetUnitDataWithUpgrades(), &base);  // no level bought
    player->SetMinionUpgradeLevel("bat", 2);
    EXPECT_EQ(plain.GetUnitDataWithUpgrades(), &plain);  // no upgrades at all
    player->SetMinionUpgradeLevel("zombie", 1);
    EXPECT_EQ(base.GetUnitDataWithUpgrades(), &up1);
    player->SetMinionUpgradeLevel("zombie", 2);
    EXPECT_EQ(base.GetUnitDataWithUpgrades(), &up2);
    player->SetMinionUpgradeLevel("zombie", 3);
    // Level 3 has no entry in a list of two. The result is the base data, not the highest upgrade,
    // and the mismatch is logged.
    EXPECT_EQ(base.GetUnitDataWithUpgrades(), &base);
    EXPECT_TRUE(world.log().Contains("Minion upgrade list [2] is less than actual upgrade count stored [3]!"));
}

TEST(UnitTags, FiltersMatchOnAnySharedTag) {
    using game::MinionTags;
    // One common tag is enough: Undead is on both sides, although Melee and Fire are not.
    EXPECT_TRUE(game::HasAnyTag(MinionTags::Melee | MinionTags::Undead, MinionTags::Undead | MinionTags::Fire));
    EXPECT_FALSE(game::HasAnyTag(MinionTags::Melee, MinionTags::Range));
}

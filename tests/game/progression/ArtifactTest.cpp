// Artifacts: switched on at every battle start for the equipped ones, acting while on (once, at
// an interval, at each level-up, on prefixed summons), and back in the factory's pool at the end.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/artifacts/Artifact_Instant.h"
#include "game/artifacts/Artifact_Interval.h"
#include "game/artifacts/Artifact_LevelUp.h"
#include "game/artifacts/Artifact_Unique_FlaskOfEternalRage.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/progression/SO_Item.h"
#include "game/progression/SO_UnlockableContent.h"
#include "game/progression/UnlockManager.h"
#include "tests/game/GameTestWorld.h"
#include "tests/game/support/ProbeAction.h"

using combattest::ProbeAction;
using game::GameState;

namespace {

// A buff that does nothing but can be counted on its target.
class MarkBuff : public game::BuffDebuff {
public:
    // Empty, so the buff changes nothing on the unit; only its key matters to the test.
    void ApplyEffect() override {}
};

struct ArtifactFixture : ::testing::Test {
    // Declared first, so the world is built before the members that use it. WorldSetup is static
    // because it runs at a point where the rest of the fixture does not exist yet.
    gametest::GameTestWorld g{WorldSetup()};
    game::UnlockManager* unlocks = nullptr;
    game::SO_UnlockableContent content;
    std::vector<std::unique_ptr<game::SO_Item>> items;
    ProbeAction* probe = nullptr;

    static gametest::GameTestWorld::Setup WorldSetup() {
        gametest::GameTestWorld::Setup s;
        // The constructor plays the first frame itself, after the UnlockManager has been added, so
        // the manager takes part from the start.
        s.runFirstFrame = false;
        return s;
    }
    ArtifactFixture() {
        // The list is static and outlives a fixture; without clearing it, an earlier test's
        // firings would be counted here.
        ProbeAction::firings.clear();
        engine::GameObject* action = g.library.CreateGameObject("probe");
        probe = action->AddComponent<ProbeAction>();
        probe->Key = "probe";
        unlocks = g.gm->gameObject()->AddComponent<game::UnlockManager>();
        unlocks->UnlockableContent = &content;
        g.player->WantedLevel = 1;
        g.Frame();
    }
    // Builds a prototype in the library under the key, lists it in the content, then unlocks and
    // equips it. What a test sets on the returned prototype before ToBattle is what the artifact
    // in battle works with. The item's address stays good when its owner moves into the vector,
    // since only the pointer moves.
    template <class A>
    A* MakeArtifact(const std::string& key) {
        auto item = std::make_unique<game::SO_Item>();
        item->Key = key;
        A* a = g.library.CreateGameObject(key)->template AddComponent<A>();
        a->ItemData = item.get();
        items.push_back(std::move(item));
        content.Artifacts.push_back(a);
        unlocks->Unlock(key);
        unlocks->EquipArtifact(key);
        return a;
    }
    // The artifact of the key switched on in the battle, or null.
    game::Artifact* Active(const std::string& key) const {
        // Battle artifacts hang under the factory, where other objects may hang too. A child
        // without an artifact, an inactive one or one marked destroyed is passed over, so null
        // means nothing of that key is on.
        for (engine::Transform* t : g.factory->transform()->children()) {
            auto* a = t->gameObject()->GetComponent<game::Artifact>();
            if (a != nullptr && a->Key() == key && t->gameObject()->activeSelf() && !t->gameObject()->IsDestroyed()) return a;
        }
        return nullptr;
    }
    size_t Fired() const { return ProbeAction::firings.size(); }
};

}  // namespace

TEST_F(ArtifactFixture, EquippedArtifactsAreSwitchedOnAtEveryBattleStartAndPooledAtItsEnd) {
    MakeArtifact<game::Artifact_Instant>("lantern")->OnInstantAction = probe;
    MakeArtifact<game::Artifact_Instant>("bell")->OnInstantAction = probe;
    unlocks->UnequipArtifact("bell");
    g.gm->ToBattle();
    ASSERT_NE(Active("lantern"), nullptr);
    EXPECT_EQ(Active("bell"), nullptr);  // unlocked but not equipped
    EXPECT_EQ(Fired(), 1u);              // the instant one fired as it came on
    size_t pooledAtEnd = 0;
    bool offAtEnd = false;
    // Kept from before the end, since Active finds nothing once the artifact is off. The listener
    // is added after ToBattle, so it runs behind the artifact's own and sees the result of its
    // pooling.
    game::Artifact* lantern = Active("lantern");
    g.gm->OnGameEnd.AddListener([&] {  // after the artifact's own listener
        pooledAtEnd = g.factory->PooledArtifactCount("lantern");
        offAtEnd = !lantern->gameObject()->activeSelf();
    });
    g.gm->SetGameState(GameState::GameEndWin);
    EXPECT_TRUE(offAtEnd);
    EXPECT_EQ(pooledAtEnd, 1u);
    g.gm->SetGameState(GameState::TitleScreen);
    g.Frame();
    g.gm->ToBattle();  // and again in the next battle
    EXPECT_NE(Active("lantern"), nullptr);
    EXPECT_EQ(Fired(), 2u);
}

TEST_F(ArtifactFixture, AnIntervalArtifactFiresEverySecondFromOneSecondOn) {
    auto* a = MakeArtifact<game::Artifact_Interval>("hourglass");
    a->Interval = 1.0f;
    a->OnIntervalAction = probe;
    g.gm->ToBattle();
    // The checks sit 0.05 s before and after the first second; the next 3 s end at 4.05 s and add
    // the firings at 2, 3 and 4 s.
    g.RunSeconds(0.95);
    EXPECT_EQ(Fired(), 0u);
    g.RunSeconds(0.1);
    EXPECT_EQ(Fired(), 1u);
    g.RunSeconds(3.0);
    EXPECT_EQ(Fired(), 4u);
    g.gm->SetGameState(GameState::GameEndLose);
    g.RunSeconds(3.0);
    EXPECT_EQ(Fired(), 4u);  // nothing once the battle is over
}

TEST_F(ArtifactFixture, ALevelUpArtifactFiresAtEachLevelUpEvenInARow) {
    MakeArtifact<game::Artifact_LevelUp>("crown")->OnLevelUpAction = probe;
    g.player->OnLevelUp.Invoke(1);  // no battle, no artifact on
    EXPECT_EQ(Fired(), 0u);
    g.gm->ToBattle();
    // Three events within one frame must give three firings, so a level-up may not be folded into
    // a flag read once a frame.
    for (int level = 1; level <= 3; ++level) g.player->OnLevelUp.Invoke(level);
    g.Frame();
    EXPECT_EQ(Fired(), 3u);
    g.gm->SetGameState(GameState::GameEndWin);
    g.player->OnLevelUp.Invoke(4);
    EXPECT_EQ(Fired(), 3u);
}

TEST_F(ArtifactFixture, TheFlaskStrengthensOnlySummonsLedByAnAngryOrBerserkingMinion) {
    auto* flask = MakeArtifact<game::Artifact_Unique_FlaskOfEternalRage>("flask");
    engine::GameObject* buffObject = g.library.CreateGameObject("rage");
    auto* rage = buffObject->AddComponent<MarkBuff>();
    rage->Key = "rage";
    rage->Duration = -1.0f;
    flask->BuffToSpawn = rage;
    gametest::UnitType zombie = gametest::MakeUnitType(g.library, "zombie", 8);
    // The marked helper reads buffDebuffHandler without a null check, so the prototype needs the
    // handler before units are spawned from it.
    zombie.prototype->gameObject()->AddComponent<game::BuffDebuffHandler>();
    g.gm->ToBattle();
    // Only the first unit carries the prefix; the second is plain. A count of 2 therefore shows
    // that the first unit decides for the whole summon, and 0 for Bigger that not every prefix
    // will do.
    auto summon = [&](game::Prefixes first) {
        std::vector<game::Unit*> units;
        units.push_back(g.factory->SpawnUnit(zombie.data.get(), {0, 0}, first));
        units.push_back(g.factory->SpawnUnit(zombie.data.get(), {1, 0}, game::Prefixes::None));
        g.player->OnSummon.Invoke(units);
        return units;
    };
    auto marked = [](const std::vector<game::Unit*>& units) {
        int n = 0;
        for (game::Unit* u : units) n += u->buffDebuffHandler->Find("rage") != nullptr ? 1 : 0;
        return n;
    };
    EXPECT_EQ(marked(summon(game::Prefixes::None)), 0);
    EXPECT_EQ(marked(summon(game::Prefixes::Angry)), 2);  // every unit of the summon
    EXPECT_EQ(marked(summon(game::Prefixes::Berserking)), 2);
    EXPECT_EQ(marked(summon(game::Prefixes::Bigger)), 0);
}

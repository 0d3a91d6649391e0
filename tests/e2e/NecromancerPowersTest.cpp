// Each playable necromancer's power in a battle of the shipped content: the battle scene is
// restarted with the necromancer chosen, and what its power changes is played out.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/nav/PathAgent.h"
#include "engine/ui/RectTransform.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/powers/SO_Power.h"
#include "game/projectile/Projectile.h"
#include "game/ui/UI_MutationChoice.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/waves/WaveManager.h"
#include "tests/support/BattleOnScreen.h"
#include "tests/support/ShippedContent.h"

namespace {

// Puts one necromancer's power to work and measures what it changes: health, essence, costs, cards
// or the units on the field. The constructor chooses the necromancer and starts a second battle in
// the scene the base has built. The tests then place units through the factory, kill or wound them
// with true damage, and compare figures read before and after. Where a power acts at once the
// check follows without Run, so nothing else in the battle can change the figure; otherwise Run
// gives it time.
struct PowerScene : testsupport::BattleOnScreen {
    game::Player* player = game::Player::Instance.get();
    game::MutationManager* mm = game::MutationManager::Instance.get();
    game::ObjectFactory* factory = game::ObjectFactory::Instance.get();
    const engine::AssetDatabase& db = testsupport::ShippedContent();

    explicit PowerScene(const std::string& necromancer) : BattleOnScreen("powers", 11) {
        // The battle again, with the necromancer chosen.
        player->SetNecromancerData(db.Get<game::SO_Necromancer>("necromancers/" + necromancer), nullptr);
        // The battle made by the base is ended before the next one starts, and the necromancer is
        // set before both steps so that the new battle begins with it. The pointers above were
        // taken earlier, so the restart has to keep the same objects.
        game::GameManager::Instance->SetGameState(game::GameState::GameEndLose);
        game::GameManager::Instance->ToBattle();
        Run(0.05);
    }
    game::Unit* Spawn(const std::string& id, engine::Vector2 at) {
        return factory->SpawnUnit(db.Get<game::SO_Unit>(id), at, game::Prefixes::None);
    }
    game::Unit* champion() const { return player->GetOverlord(); }
    // Counts units by their shared data asset, and only those both active and alive: a fallen unit
    // whose object is still in the scene is left out.
    int Alive(const std::string& id) {
        const game::SO_Unit* type = db.Get<game::SO_Unit>(id);
        int n = 0;
        for (game::Unit* u : world.scene().FindObjectsOfType<game::Unit>()) {
            n += u->UnitData == type && u->gameObject()->activeInHierarchy() && u->IsUnitAlive() ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

// Needs no battle, only the assets. The powers are compared by pointer, so two necromancers
// sharing one asset fail; each is added after the search, or it would find itself.
TEST(NecromancerPowers, EveryNecromancerBringsAPowerOfItsOwn) {
    const auto& db = testsupport::ShippedContent();
    std::vector<const game::SO_Power*> powers;
    for (const char* id : {"mortis", "sable", "crowley", "vespera", "ash", "ysolde", "grimwald", "hollow_king"}) {
        const auto* n = db.Get<game::SO_Necromancer>(std::string("necromancers/") + id);
        ASSERT_NE(n, nullptr) << id;
        ASSERT_NE(n->PowerData, nullptr) << id;
        EXPECT_NE(n->PowerData->PowerTemplate, nullptr) << id;
        EXPECT_FALSE(n->PowerData->Description.empty()) << id;
        EXPECT_EQ(std::find(powers.begin(), powers.end(), n->PowerData), powers.end()) << id;
        powers.push_back(n->PowerData);
    }
}

TEST(NecromancerPowers, YsoldesBossStartsWithPartOfItsHealthGone) {
    PowerScene s("ysolde");
    const game::Unit* boss = game::WaveManager::Instance->boss();
    ASSERT_NE(boss, nullptr);
    // Fifteen percent is gone at the start: a boss with 1000 health would stand at 850.
    EXPECT_FLOAT_EQ(boss->Health->GetHP(), 0.85f * boss->Health->maxHP);
}

TEST(NecromancerPowers, MortisLevelsUpForAQuarterLess) {
    PowerScene s("mortis");
    EXPECT_FLOAT_EQ(s.player->levelCostMod, 0.75f);
    // Called directly, which leaves the cost of the following level in currLevelCost: 10 * 0.75 =
    // 7.5, with the fraction dropped.
    s.player->LevelUp();
    EXPECT_FLOAT_EQ(s.player->currLevelCost, 7.0f);  // 0.75 x 10, whole
}

TEST(NecromancerPowers, SableIsOfferedFourMutationsThatAllFitThePage) {
    PowerScene s("sable");
    s.player->LevelUp();
    // Lets the page's entrance finish, as the positions below are read from the cards where they
    // come to rest.
    s.Run(0.4);
    std::vector<game::UI_MutationChoice*> cards = s.mm->lastCreatedMutationChoices();
    ASSERT_EQ(cards.size(), 4u);
    s.Shot("mutation_four.png");
    const engine::Rect reroll =
        s.world.scene().Find("Canvas/Mutations/Offer/Sheet/Reroll", true)->GetComponent<engine::ui::RectTransform>()->screenRect();
    for (game::UI_MutationChoice* c : cards) {
        const engine::Rect r = c->gameObject()->GetComponent<engine::ui::RectTransform>()->screenRect();
        EXPECT_GE(r.y, reroll.yMax() - 0.5f);  // above the reroll button (y grows upward)
        EXPECT_LE(r.yMax(), 1080.0f);
    }
}

TEST(NecromancerPowers, CrowleysFallenUndeadRiseAgain) {
    PowerScene s("crowley");
    s.player->level = 85;  // 17 steps of 6: every draw passes
    game::Unit* shambler = s.Spawn("units/player/shambler", {3, -2});
    ASSERT_NE(shambler, nullptr);
    // The field may hold other shamblers, so the test works with differences in the count and
    // never with a fixed number.
    const int before = s.Alive("units/player/shambler");
    shambler->Health->Damage(nullptr, 1e7f, game::DamageTypes::True);
    s.Run(0.1);
    // A shambler has a second life at its grave; the power raises the one that is gone for good.
    while (shambler->gameObject()->activeInHierarchy() && !shambler->IsUnitAlive()) s.Run(0.1);
    // The wait above ends in one of two ways. If the shambler stood up again, it is killed a
    // second time here; if its object was put away, it is already gone for good.
    if (shambler->IsUnitAlive()) shambler->Health->Damage(nullptr, 1e7f, game::DamageTypes::True);
    // Taken right after the final death and before time passes, so the unit raised during the next
    // Run shows up as exactly one more.
    const int gone = s.Alive("units/player/shambler");
    s.Run(0.6);
    EXPECT_EQ(s.Alive("units/player/shambler"), gone + 1);
    EXPECT_LE(gone, before);
}

TEST(NecromancerPowers, VesperaIsHealedByEverySummon) {
    PowerScene s("vespera");
    ASSERT_NE(s.champion(), nullptr);
    // Wounded first, because a champion at full health would have no room to show the healing. The
    // two summons below then give back 10 together, 5 each.
    s.champion()->Health->Damage(nullptr, 100.0f, game::DamageTypes::True);
    const float hp = s.champion()->Health->GetHP();
    s.Spawn("units/player/shambler", {3, -2});
    s.Spawn("units/player/bone_archer", {-3, -2});
    EXPECT_FLOAT_EQ(s.champion()->Health->GetHP(), hp + 10.0f);
}

TEST(NecromancerPowers, AshsSummonsCallMeteorsOfOneEveryTwoCircles) {
    PowerScene s("ash");
    // The foe is placed before the summon so that the meteor has a target when it is called. The
    // single meteor found below also shows that the foe's own arrival called none.
    game::Unit* foe = s.Spawn("units/enemy/spearman", {0, 12});
    ASSERT_NE(foe, nullptr);
    s.Spawn("units/player/shambler", {3, -2});
    std::vector<game::Projectile*> meteors;
    for (game::Projectile* p : s.world.scene().FindObjectsOfType<game::Projectile>()) {
        if (p->Key == "meteor" && p->gameObject()->activeInHierarchy()) meteors.push_back(p);
    }
    ASSERT_EQ(meteors.size(), 1u);
    EXPECT_EQ(meteors[0]->_target.get(), foe);
    // Half a point for each active circle: with 4 circles the meteor carries 2 damage.
    EXPECT_FLOAT_EQ(meteors[0]->_damage, 0.5f * static_cast<float>(s.player->activeCircleList().size()));
    const float before = foe->Health->GetHP();
    s.Run(1.0);
    EXPECT_LT(foe->Health->GetHP(), before);
}

TEST(NecromancerPowers, GrimwaldFeedsOnAMinionBesideTheChampion) {
    PowerScene s("grimwald");
    ASSERT_NE(s.champion(), nullptr);
    const engine::Vector2 at = s.champion()->position2D();
    game::Unit* fed = s.Spawn("units/player/bone_archer", {at.x + 1.0f, at.y});
    fed->EnableAI = false;  // it stands beside the champion instead of marching off
    // Movement is stopped as well as the AI, so the minion stays one unit to the champion's right
    // for the whole wait.
    fed->GetComponent<engine::PathAgent>()->canMove = false;
    // Both figures are read before the wait, since the minion may be gone afterwards.
    const float maxHP = fed->Health->maxHP;
    const float essence = s.player->essence;
    s.Run(5.05);

    EXPECT_FALSE(fed->IsUnitAlive() && fed->gameObject()->activeInHierarchy());
    // At least half of the minion's health comes back as essence: 20 for one with 40. It is a
    // lower bound because the battle may bring other essence in those seconds.
    EXPECT_GE(s.player->essence - essence, maxHP * 0.5f);
}

TEST(NecromancerPowers, TheHollowKingsLastRitesStrikeDownTheFieldWhenChosen) {
    PowerScene s("hollow_king");
    const auto* rites = s.db.Get<game::SO_Mutation>("mutations/last_rites");
    ASSERT_NE(rites, nullptr);
    EXPECT_NE(std::find(s.mm->BasicStatPool.begin(), s.mm->BasicStatPool.end(), rites), s.mm->BasicStatPool.end());
    s.Spawn("units/enemy/spearman", {-2, 12});
    s.Spawn("units/enemy/archer", {2, 16});
    game::Unit* mine = s.Spawn("units/player/shambler", {3, -2});
    const game::Unit* boss = game::WaveManager::Instance->boss();
    ASSERT_NE(boss, nullptr);
    const float bossHP = boss->Health->GetHP();
    s.mm->SelectMutation(rites);
    // No time passes between the choice and this count, so the strike itself must have felled both
    // enemies, not the fighting.
    EXPECT_EQ(s.Alive("units/enemy/spearman") + s.Alive("units/enemy/archer"), 0);
    EXPECT_TRUE(mine->IsUnitAlive());
    EXPECT_TRUE(boss->IsUnitAlive());  // the boss stands, untouched
    EXPECT_FLOAT_EQ(boss->Health->GetHP(), bossHP);
    // The next battle's pool holds it once again.
    game::GameManager::Instance->SetGameState(game::GameState::GameEndLose);
    s.Run(0.05);
    // Once the battle is over the pool no longer holds the rites, so the single copy counted below
    // was put there by the new battle. Counting, and not just finding, also catches a second copy.
    EXPECT_EQ(std::find(s.mm->BasicStatPool.begin(), s.mm->BasicStatPool.end(), rites), s.mm->BasicStatPool.end());
    game::GameManager::Instance->ToBattle();
    EXPECT_EQ(std::count(s.mm->BasicStatPool.begin(), s.mm->BasicStatPool.end(), rites), 1);
}

#pragma once

// The necromancer's battle economy on a headless world: the game's singletons (GameTestWorld)
// with the necromancer's data, a circle manager, a graveyard board with its collider, and a
// circle template and circle types built in code, the way content makes them.

#include <memory>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/factory/FloatingText.h"
#include "game/circles/CircleManager.h"
#include "game/circles/SO_SummoningCircle.h"
#include "game/circles/SummoningCircle.h"
#include "game/necromancer/SO_Player.h"
#include "tests/game/GameTestWorld.h"

namespace economytest {

// One band with every range pinned to one value, to be widened by the test that needs it.
inline game::CircleStats Band(float interval, int amount = 1, float essence = 1.0f, float chance = 0.0f,
                              float size = 1.0f) {
    game::CircleStats b;
    b.minSummonInterval = b.maxSummonInterval = interval;
    b.minSummonAmount = b.maxSummonAmount = amount;
    b.minEssenceGeneration = b.maxEssenceGeneration = essence;
    b.minMutationChance = b.maxMutationChance = chance;
    b.minSize = b.maxSize = size;
    return b;
}

struct EconomyWorld {
    gametest::GameTestWorld g;
    std::unique_ptr<game::SO_Player> data = std::make_unique<game::SO_Player>();
    std::vector<std::unique_ptr<game::SO_SummoningCircle>> types;
    gametest::UnitType shambler = gametest::MakeUnitType(g.library, "shambler", game::kPlayerLayer);
    gametest::UnitType ghoul = gametest::MakeUnitType(g.library, "ghoul", game::kPlayerLayer);
    game::SummoningCircle* prototype = nullptr;
    game::CircleManager* circles = nullptr;
    engine::GameObject* board = nullptr;
    engine::Transform* spawnPoint = nullptr;
    engine::ui::Text* status = nullptr;     // the status line's message
    engine::ui::Text* tierLabel = nullptr;  // the buy button's label

    EconomyWorld() {
        circles = g.world.CreateGameObject("Circles")->AddComponent<game::CircleManager>();
        // The board covers x -10..10, y -19..-9; new circles appear at its top centre.
        board = g.world.CreateGameObject("Graveyard");
        board->transform()->SetPosition({0, -14, 0});
        board->AddComponent<engine::BoxCollider2D>()->size = {20, 10};
        spawnPoint = g.world.CreateGameObject("Circle Spawn Point")->transform();
        spawnPoint->SetPosition({0, -12, 0});

        engine::GameObject* root = g.library.CreateGameObject("Circle");
        auto* trigger = root->AddComponent<engine::CircleCollider2D>();
        trigger->radius = 1.0f;
        trigger->isTrigger = true;
        prototype = root->AddComponent<game::SummoningCircle>();
        engine::GameObject* edit = g.library.CreateGameObject("Edit Group", root->transform());
        prototype->EditGroup = edit;
        prototype->EditCircle = edit->AddComponent<engine::SpriteRenderer>();

        engine::GameObject* line = g.world.CreateGameObject("Status");
        status = line->AddComponent<engine::ui::Text>();
        line->AddComponent<game::FloatingText>()->text = status;
        g.player->StatusText = line->GetComponent<game::FloatingText>();
        tierLabel = g.world.CreateGameObject("Buy Label")->AddComponent<engine::ui::Text>();
        g.player->SummonCircleButtonLabel = tierLabel;

        data->SummoningCircleTemplate = prototype;
        g.player->PlayerDefaultData = data.get();
        g.player->GraveyardObject = board;
        g.player->CircleSpawnPoint = spawnPoint;
        AddType(game::BaseMinionType::Zombie, shambler.data.get(), {Band(3)});
    }
    ~EconomyWorld() { g.world.ResetScene(); }  // the circles and units go before their types

    game::SO_SummoningCircle* AddType(game::BaseMinionType family, const game::SO_Unit* minion,
                                      std::vector<game::CircleStats> bands) {
        auto t = std::make_unique<game::SO_SummoningCircle>();
        t->CircleBaseType = family;
        t->MinionToSummon = minion;
        t->StatsLeveledList = std::move(bands);
        data->BasicSummoningCircleList.push_back(t.get());
        types.push_back(std::move(t));
        return types.back().get();
    }
    game::SO_SummoningCircle& zombieCircle() { return *types.front(); }

    // A battle at wanted level 1 (no tutorial): stats reset, income running.
    void StartBattle() {
        g.player->WantedLevel = 1;
        g.gm->ToBattle();
    }
    game::SummoningCircle* Buy() {
        size_t before = g.player->activeCircleList().size();
        g.player->SpawnSummoningCircle(true);
        auto all = g.player->activeCircleList();
        return all.size() > before ? all.back() : nullptr;
    }
    // Moves a circle the way a finger does: pick up, move, let go.
    static void DragTo(game::SummoningCircle& c, engine::Vector2 p) {
        c.OnDrag(c.position2D());
        c.OnDrag(p);
        c.OnDragEnd();
    }
};

}  // namespace economytest

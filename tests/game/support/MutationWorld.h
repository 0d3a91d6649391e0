#pragma once

// The mutations on a headless world: the necromancer's economy (EconomyWorld) with a mutation
// manager, an offer page (a group, a card list and a card template) and mutations made in code
// the way content makes them: an SO_Mutation naming a template with one mutation kind.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/Mutation_Custom.h"
#include "game/mutation/Mutation_ForbiddenMinion.h"
#include "game/mutation/Mutation_HeroEvolution.h"
#include "game/mutation/Mutation_MinionEvolution.h"
#include "game/mutation/Mutation_Stats.h"
#include "game/mutation/SO_Mutation.h"
#include "game/ui/UI_MutationChoice.h"
#include "tests/game/support/EconomyWorld.h"

namespace mutationtest {

struct MutationWorld {
    economytest::EconomyWorld e;
    gametest::GameTestWorld& g = e.g;
    game::Player& player = *e.g.player;
    game::MutationManager* mm = nullptr;
    engine::GameObject* page = nullptr;
    engine::GameObject* cards = nullptr;
    engine::ui::Button* levelButton = nullptr;
    std::vector<std::unique_ptr<game::SO_Mutation>> mutations;
    game::BaseMutation* statsKind = nullptr;
    game::BaseMutation* evolutionKind = nullptr;
    game::BaseMutation* heroKind = nullptr;
    game::BaseMutation* forbiddenKind = nullptr;
    game::BaseMutation* customKind = nullptr;

    MutationWorld() {
        engine::GameObject* root = g.world.CreateGameObject("Mutations");
        mm = root->AddComponent<game::MutationManager>();
        page = g.world.CreateGameObject("Offer");
        page->SetActive(false);
        cards = g.world.CreateGameObject("Cards", page->transform());
        mm->MutationGroup = page;
        mm->MutationChoiceList = cards->transform();

        // The card: a button with its texts, as the interface's template has it.
        engine::GameObject* card = g.library.CreateGameObject("Card");
        card->AddComponent<engine::ui::Button>();
        auto* choice = card->AddComponent<game::UI_MutationChoice>();
        choice->Title = g.library.CreateGameObject("Title", card->transform())->AddComponent<engine::ui::Text>();
        choice->Description = g.library.CreateGameObject("Description", card->transform())->AddComponent<engine::ui::Text>();
        choice->Icon = g.library.CreateGameObject("Icon", card->transform())->AddComponent<engine::ui::Image>();
        choice->EvolutionIcon = g.library.CreateGameObject("Badge", card->transform())->AddComponent<engine::ui::Image>();
        mm->MutationChoiceTemplate = choice;

        statsKind = Kind<game::Mutation_Stats>("Stats Mutation");
        evolutionKind = Kind<game::Mutation_MinionEvolution>("Evolution Mutation");
        heroKind = Kind<game::Mutation_HeroEvolution>("Hero Mutation");
        forbiddenKind = Kind<game::Mutation_ForbiddenMinion>("Forbidden Mutation");
        customKind = Kind<game::Mutation_Custom>("Custom Mutation");

        levelButton = g.world.CreateGameObject("Level Up")->AddComponent<engine::ui::Button>();
        player.LevelButton = levelButton;
        g.Frame();  // the manager's Start
    }

    template <class K>
    game::BaseMutation* Kind(const char* name) {
        return g.library.CreateGameObject(name)->AddComponent<K>();
    }

    game::SO_Mutation* Make(const std::string& uid, const game::BaseMutation* kind) {
        auto m = std::make_unique<game::SO_Mutation>();
        m->UID = uid;
        m->Name = uid;
        m->MutationTemplate = kind;
        mutations.push_back(std::move(m));
        return mutations.back().get();
    }
    game::SO_Mutation* Stat(const std::string& uid) { return Make(uid, statsKind); }
    game::SO_Mutation* Evolution(const std::string& uid, game::BaseMinionType family, const game::SO_Unit* unit) {
        game::SO_Mutation* m = Make(uid, evolutionKind);
        m->MinionBaseType = family;
        m->MinionEvolution = unit;
        return m;
    }
    game::SO_Mutation* Forbidden(const std::string& uid, const game::SO_Unit* unit) {
        game::SO_Mutation* m = Make(uid, forbiddenKind);
        m->ForbiddenMinion = unit;
        return m;
    }

    // A battle at wanted level 1 (the one running ends first), its reset done, at the given
    // necromancer level.
    void StartBattle(int level = 0) {
        if (g.gm->GetGameState() == game::GameState::GameStart) g.gm->SetGameState(game::GameState::GameEndLose);
        e.StartBattle();
        player.level = level;
    }
    // The offer for the current level, its page open.
    void Offer() { mm->PopulateMutationList(); }
    // The necromancer levels up to `level` (from level - 1) through the level-up, which opens
    // the offer.
    void LevelUpTo(int level) {
        player.level = level - 1;
        player.currLevelCost = 0.0f;
        player.LevelUp();
    }
    // A circle bought and placed validly on the board.
    game::SummoningCircle* PlacedCircle(engine::Vector2 at = {3, -15}) {
        player.essence += 1000.0f;
        game::SummoningCircle* c = e.Buy();
        if (c == nullptr) return nullptr;
        economytest::EconomyWorld::DragTo(*c, at);
        player.ExitEditMode();
        return c;
    }
    bool Offered(const game::SO_Mutation* m) const {
        for (const game::SO_Mutation* c : mm->mutationList()) {
            if (c == m) return true;
        }
        return false;
    }
    bool paused() { return g.world.time().timeScale == 0.0f; }
};

}  // namespace mutationtest

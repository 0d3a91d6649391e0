// Who gives the battle back when pages and pauses stack: the help page, the options page, the
// back key's question, the window's focus, the mutation offer, edit mode and the tome, opened
// and closed in the orders a player can reach. After every step the battle is either paused or
// running, and no page may resume a battle that something still open holds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "game/persistence/GameSettings.h"
#include "game/ui/UI_HelpPage.h"
#include "game/ui/UI_LeaveBattle.h"
#include "game/ui/UI_OptionsPage.h"
#include "game/ui/UI_TomeInfo.h"
#include "tests/game/support/MutationWorld.h"

namespace {

enum class Step {
    OpenHelp,
    CloseHelp,
    OpenOptions,
    CloseOptions,
    AskToLeave,  // the back key's question
    Stay,
    FocusLost,
    FocusBack,
    Offer,   // a level-up's mutation offer
    Choose,  // its first card
    EnterEditMode,
    ExitEditMode,
    OpenTome,
    CloseTome,
};

// A running battle with every page that pauses it, each made the way the scene makes it.
struct PausingWorld {
    mutationtest::MutationWorld w;
    game::UI_HelpPage* help = nullptr;
    game::UI_OptionsPage* options = nullptr;
    game::UI_LeaveBattle* question = nullptr;
    game::UI_TomeInfo* tome = nullptr;

    PausingWorld() {
        auto& world = w.g.world;
        world.CreateGameObject("Settings")->AddComponent<game::GameSettings>();
        help = Page<game::UI_HelpPage>("Help Page");
        options = Page<game::UI_OptionsPage>("Options Page");
        question = Page<game::UI_LeaveBattle>("Leave Battle");
        w.player.LeaveBattlePrompt = question;
        tome = world.CreateGameObject("Tome")->AddComponent<game::UI_TomeInfo>();
        engine::GameObject* tomePage = world.CreateGameObject("Tome Page");
        tomePage->SetActive(false);
        tome->TomePage = tomePage;
        w.mm->BasicStatPool = {w.Stat("sharper claws")};
        w.g.Frame();
        w.StartBattle(4);
    }

    // A page, shut until it is opened.
    template <class T>
    T* Page(const char* name) {
        engine::GameObject* go = w.g.world.CreateGameObject(name);
        T* page = go->AddComponent<T>();
        go->SetActive(false);
        return page;
    }

    void Do(Step s) {
        auto& app = w.g.world.GetSystem<engine::Application>();
        switch (s) {
            case Step::OpenHelp: help->OpenPage(); break;
            case Step::CloseHelp: help->ClosePage(); break;
            case Step::OpenOptions: options->OpenPage(); break;
            case Step::CloseOptions: options->ClosePage(); break;
            case Step::AskToLeave: question->Open(); break;
            case Step::Stay: question->Stay(); break;
            case Step::FocusLost: app.SetFocused(false); break;
            case Step::FocusBack: app.SetFocused(true); break;
            case Step::Offer: w.LevelUpTo(w.player.level + 1); break;
            case Step::Choose: w.mm->SelectMutation(w.mm->BasicStatPool.front()); break;
            case Step::EnterEditMode: w.player.EnterEditMode(); break;
            case Step::ExitEditMode: w.player.ExitEditMode(); break;
            case Step::OpenTome: tome->ShowTomeInfo(true); break;
            case Step::CloseTome: tome->ShowTomeInfo(false); break;
        }
        w.g.Frame();
    }
};

}  // namespace

TEST(PauseOrder, EachCloseResumesOnlyWhatNothingElseHolds) {
    struct Move {
        Step step;
        bool pausedAfter;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    using S = Step;
    const Case cases[] = {
        {"the options over a running battle", {{S::OpenOptions, true}, {S::CloseOptions, false}}},
        {"options over help over a running battle",
         {{S::OpenHelp, true}, {S::OpenOptions, true}, {S::CloseOptions, true}, {S::CloseHelp, false}}},
        {"focus lost while the offer is open",
         {{S::Offer, true}, {S::FocusLost, true}, {S::FocusBack, true}, {S::Choose, false}}},
        // The options found the game paused by the focus and left it to the focus, which
        // gives it back: nothing stays paused with no page to show for it.
        {"focus lost, then the options opened and closed before it returns",
         {{S::FocusLost, true}, {S::OpenOptions, true}, {S::CloseOptions, true}, {S::FocusBack, false}}},
        {"staying, asked under an open help page",
         {{S::OpenHelp, true}, {S::AskToLeave, true}, {S::Stay, true}, {S::CloseHelp, false}}},
        {"the tome in edit mode",
         {{S::EnterEditMode, true}, {S::OpenTome, true}, {S::CloseTome, true}, {S::ExitEditMode, false}}},
        {"help and options in edit mode",
         {{S::EnterEditMode, true}, {S::OpenHelp, true}, {S::CloseHelp, true}, {S::OpenOptions, true},
          {S::CloseOptions, true}, {S::ExitEditMode, false}}},
        {"help and options over the offer",
         {{S::Offer, true}, {S::OpenHelp, true}, {S::CloseHelp, true}, {S::OpenOptions, true},
          {S::CloseOptions, true}, {S::Choose, false}}},
        {"focus lost while the help page is open",
         {{S::OpenHelp, true}, {S::FocusLost, true}, {S::FocusBack, true}, {S::CloseHelp, false}}},
        {"the question in edit mode",
         {{S::EnterEditMode, true}, {S::AskToLeave, true}, {S::Stay, true}, {S::ExitEditMode, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PausingWorld p;
        ASSERT_FALSE(p.w.paused());
        int i = 0;
        for (const Move& m : c.moves) {
            SCOPED_TRACE("step " + std::to_string(i++));
            p.Do(m.step);
            EXPECT_EQ(p.w.paused(), m.pausedAfter);
        }
    }
}

TEST(PauseOrder, APageDestroyedWhileOpenHoldsNothing) {
    PausingWorld p;
    p.Do(Step::OpenHelp);
    p.Do(Step::OpenOptions);
    engine::Destroy(p.help->gameObject());
    p.w.g.Frame();
    p.Do(Step::CloseOptions);
    EXPECT_FALSE(p.w.paused());
}

#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Vector2.h"
#include "game/bot/BotHand.h"
#include "game/bot/BotStrategy.h"
#include "game/flow/GameState.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class Player;
class SO_Mutation;
class SummoningCircle;

// How one of the bot's battles went, as the game's own counters tell it.
struct BotBattle {
    bool won = false;
    double seconds = 0;       // the battle's duration (battle time)
    int wanted = 0;           // the wanted level it was fought at
    int crisis = 0;
    std::string battle;       // the battle data's asset id
    std::string necromancer;  // its UID
    int level = 0;            // the necromancer's level at the end
    int circles = 0;          // circles on the board at the end
    int kills = 0;
    int summoned = 0;
    int skulls = 0;           // skulls the results paid
    std::vector<std::string> mutations;  // UIDs in the order taken
};

// "battle 1: won in 312 s at wanted level 3 (battles/wanted_03), ..." on one line.
std::string FormatBotBattle(const BotBattle& b, int number);

// A player that is a program: it plays the whole game through what a player's input reaches
// (BotHand), reading the screen's state as a player reads it. On the title page it skips the
// intro, spends skulls on offerings, picks a necromancer by pressing its figure and starts the
// battle; in a battle it buys circles and drags them onto free spots of the board, rerolls a
// new circle now and then, leaves edit mode, levels up, answers each mutation offer by a simple
// score (rerolling it sometimes); after a battle it goes through the results back to the title
// page. How it spends follows its strategy. It thinks a few times a second of real time and
// draws its choices from a generator of its own, seeded from its seed, so the same seed and the
// same game play the same run (the game's own randomness is the world's).
//
// Call BeforeFrame before every frame of the world; a gesture on the board spreads over frames
// (down, moves, up), as a finger's does.
class Bot {
public:
    Bot(engine::World& world, BotStrategy strategy, uint64_t seed);

    void BeforeFrame();
    // One decision now (BeforeFrame makes one every thinkSeconds of real time).
    void Think();

    BotHand& hand() { return hand_; }
    BotStrategy strategy() const { return strategy_; }
    // The battles finished so far, and whether the bot is back on the title page after the last.
    const std::vector<BotBattle>& battles() const { return battles_; }
    bool backAtTitle() const;
    // Battles begun so far, and the one in play (its figures so far), or null between battles.
    int battlesBegun() const { return battlesBegun_; }
    const BotBattle* fighting() const { return inBattle_ ? &current_ : nullptr; }

    double thinkSeconds = 0.25;

    // Spots of a grid over the board (3 units apart, in world units), the row nearest the enemy
    // first, each row from the middle out.
    static std::vector<engine::Vector2> BoardSpots(const Player& player);
    // The offer rule of plain taste: the first card of the rarest kind (evolution, unique,
    // advanced, common, forbidden, hero); null for none.
    static const SO_Mutation* RarestCard(const std::vector<const SO_Mutation*>& cards);

private:
    enum class Move { Down, To, Up };
    struct Gesture {
        Move move;
        engine::Vector2 at;
    };
    void Watch();
    void ThinkTitle();
    bool ThinkOfferings();
    void ThinkBattle();
    void ThinkEditMode();
    bool AnswerOffer();
    void ThinkResults();
    void Tap(engine::Vector2 at);
    void Drag(engine::Vector2 from, engine::Vector2 to);
    bool ClickPath(const char* path);
    float Chance() { return random_.value(); }
    // A free board spot for a circle (null when the board is full).
    bool FreeSpot(const SummoningCircle* circle, engine::Vector2& spot);
    int FreeSpotCount();
    double Score(const SO_Mutation* m);

    engine::World& world_;
    BotHand hand_;
    BotStrategy strategy_;
    engine::Random random_;
    std::deque<Gesture> gesture_;
    double nextThink_ = 0;
    GameState lastState_ = GameState::AppStartup;
    bool stateSeen_ = false;
    // The title page's visit.
    bool picked_ = false;
    bool offeringsDone_ = false;
    int offeringTries_ = 0;
    int offeringsBought_ = 0;
    // The battle.
    BotBattle current_;
    int skullsAtStart_ = 0;
    const SummoningCircle* placing_ = nullptr;  // compared only, never followed
    std::vector<size_t> badSpots_;
    bool circleRerollTried_ = false;
    int offerRerolls_ = 0;
    double resultsAt_ = -1;
    std::vector<BotBattle> battles_;
    int battlesBegun_ = 0;
    bool inBattle_ = false;
};

}  // namespace game

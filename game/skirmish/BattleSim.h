#pragma once

#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/skirmish/Skirmish.h"

namespace engine {
class AssetDatabase;
class World;
}  // namespace engine

namespace game {

class Bot;
class GameManager;
class Player;
class SO_Mutation;
class SO_Necromancer;
class WaveManager;

// What a whole battle is asked to be: the wanted and crisis levels and the seed.
struct BattleSetup {
    int wanted = 1;
    int crisis = 0;
    uint64_t seed = 1;
    float timeLimit = 3600.0f;  // battle seconds; a battle still running then is a draw
    bool json = false;
    // The champion takes no harm, so the battle goes on until the boss falls or the time is up:
    // a benchmark's way to a crowded field.
    bool championHolds = false;
    // The boss takes no harm either, so a bot that wins does not end the crowd's growth early.
    bool bossHolds = false;
    // The necromancer who fights it (an SO_Necromancer's asset id, or its UID); empty: the
    // game's first.
    std::string necromancer;
    // How the bot plays it: one of BattleStrategies() (the bot's greedy, level or random; see
    // BotStrategy); empty: the first, greedy.
    std::string strategy;
};

// How a whole battle went: the skirmish's figures (winner "player", "enemy" or "draw"; kills
// and damage by unit type) and the battle's own.
struct BattleResult {
    SkirmishResult fight;
    int wanted = 0;
    int crisis = 0;
    std::string battle;       // the battle data's asset id
    std::string boss;         // its boss's key
    double bossHealth = 0;    // left when the battle ended (0 once it fell)
    double bossMaxHealth = 0;
    bool bossReleased = false;
    double timeline = 0;      // the timeline clock when the battle ended
    int wavesStarted = 0;
    int waves = 0;
    int formations = 0;       // formations the waves sent
    int circles = 0;          // circles on the board at the end
    int level = 0;            // the necromancer's level at the end
    int summoned = 0;         // minions the circles raised
    int peakUnits = 0;        // the most units on the field at once
    std::string necromancer;  // its UID
    std::vector<std::string> mutations;  // the UIDs of the mutations chosen, in order
    std::vector<std::string> mutationKinds;  // the kind of each ("Mutation_Stats"), in the same order
    // The minion families whose circles summoned, with how many times they did, by family name.
    std::map<std::string, int> families;
    // The powers in the battle: the necromancer's (its SO_Power UID), then those the chosen
    // mutations brought (each such mutation's UID), in order.
    std::vector<std::string> powers;
};

std::string FormatBattleText(const BattleResult& r);
std::string FormatBattleJson(const BattleResult& r);

// A whole battle of the shipped game, headless, played by the bot (game/bot/Bot.h) with the
// setup's strategy, through the game's own input: the game scene (scenes/game) runs its own
// battle flow at the chosen wanted and crisis levels, the first battle's timeline starts at
// once. The fame level follows the wanted level (half of it, at most 7), so later battles field
// more families, and is at least the chosen necromancer's, whose power fights along. The battle
// ends with the boss's death sequence (a win), the overlord's death (a loss) or the time limit
// (a draw); a battle that stands paused for a minute of frames (a bot that cannot go on) ends
// as it stands. The save file is kept in a folder of the battle's own, removed afterwards: a
// run never touches the player's save.
class BattleSim {
public:
    // The world must be fresh (its seed set) and the content loaded with scenes/game.
    BattleSim(engine::World& world, const engine::AssetDatabase& db);
    ~BattleSim();
    BattleSim(const BattleSim&) = delete;
    BattleSim& operator=(const BattleSim&) = delete;

    // Empty when the content can fight a battle (a game scene with a wave manager and a
    // necromancer), else the reason.
    const std::string& problem() const { return problem_; }

    // Starts the battle (once).
    void Start(const BattleSetup& setup);
    // One fixed step of the battle (the frames up to it, the bot acting before each); false once
    // the battle is over.
    bool Step();
    bool Over() const;
    // Runs to the end, timing it.
    BattleResult Run();
    BattleResult Result() const;

    double battleTime() const;
    GameManager* gameManager() const { return gameManager_; }
    WaveManager* waves() const { return waves_; }
    Player* player() const { return player_; }
    SkirmishReferee& referee() const { return *referee_; }

    // One decision of the bot now (it makes its own between frames).
    void PlayTurn();
    Bot* bot() const { return bot_.get(); }
    // The plainest rule for an offer: the first card of the rarest kind, in the order evolution,
    // unique, advanced, common, forbidden, hero (null for an empty offer).
    static const SO_Mutation* PickMutation(const std::vector<const SO_Mutation*>& cards);
    // The necromancer an id names (an asset id, with or without "necromancers/", or a UID).
    static const SO_Necromancer* FindNecromancer(const engine::AssetDatabase& db, const std::string& id);
    // The grid of spots the circles take, front rows first (world positions on the board).
    std::vector<engine::Vector2> CircleSpots() const;

private:
    void Snapshot();

    engine::World& world_;
    const engine::AssetDatabase& db_;
    std::string problem_;
    std::string dataDir_;
    std::string previousDataDir_;
    GameManager* gameManager_ = nullptr;
    WaveManager* waves_ = nullptr;
    Player* player_ = nullptr;
    SkirmishReferee* referee_ = nullptr;
    BattleSetup setup_;
    uint64_t startStep_ = 0;
    double wallSeconds_ = 0;
    bool started_ = false;
    bool ended_ = false;
    std::unique_ptr<Bot> bot_;
    int pausedFrames_ = 0;  // frames in a row without a fixed step
    int summoned_ = 0;
    std::map<std::string, int> familySummons_;
    int peakUnits_ = 0;
    // The timeline as it stood in the last step of the battle (the end of a battle resets it).
    double lastTimeline_ = 0;
    bool lastBossReleased_ = false;
    BattleResult snapshot_;
};

}  // namespace game

/*
 * Plays a complete battle of the game scene without a viewer and gathers its figures. The
 * constructor sets up a private save folder, the scene, the referee and the listeners; Start
 * applies the setup, makes the bot and enters the battle; Step then lets the bot act and advances
 * the world. The figures are frozen by Snapshot, from the game's end event or from Step when time
 * runs out, and Result adds the wall-clock timing. A failed constructor leaves the reason in
 * problem_, and Start then does nothing. The two formatters at the end turn a result into text or
 * JSON.
 */
#include "game/skirmish/BattleSim.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"
#include "game/bot/Bot.h"
#include "game/circles/CircleManager.h"
#include "game/circles/SO_SummoningCircle.h"
#include "game/circles/SummoningCircle.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/mutation/BaseMutation.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/powers/PowerSystem.h"
#include "game/powers/SO_Power.h"
#include "game/ui/UI_MutationChoice.h"
#include "game/units/DamageSource.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/waves/Wave.h"
#include "game/waves/WaveManager.h"

namespace game {

namespace {

constexpr int kMaxFameLevel = 7;
// Frames in a row without a fixed step after which a paused battle is given up: a minute.
constexpr int kMostPausedFrames = 3000;

// A folder of the run's own for the save file, removed when the run ends.
std::string MakeRunFolder() {
    // The process id keeps the folders of separate processes apart, the counter those of several
    // battles in one process.
    static std::atomic<int> counter{0};
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("wightmoor-battle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // Process ids are reused, so a folder of the same name may be left over from a run that did
    // not clean up; it is removed first. The error_code overloads report a file system failure
    // through ec instead of throwing.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

double Rounded(double v, int decimals) {
    // Scales, rounds halves away from zero and scales back: 12.346 to 2 decimals becomes 1234.6,
    // then 1235, then 12.35.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

}  // namespace

// The order matters: the data path and the save must be in place before the scene is made, and the
// scene before the singletons are read. The first early return comes before dataDir_ is set, so
// the destructor then leaves the data path alone.
BattleSim::BattleSim(engine::World& world, const engine::AssetDatabase& db) : world_(world), db_(db) {
    if (!db.HasScene("scenes/game")) {
        problem_ = "the content has no scenes/game";
        return;
    }
    // The bot plays through the input and the interface, as a player does.
    world.GetSystem<engine::Input>();
    world.GetSystem<engine::ui::UISystem>();
    dataDir_ = MakeRunFolder();
    engine::io::SetPersistentDataPath(dataDir_);
    // A returning player's save: the game opens on the title page without the first run's intro
    // and tutorial, which would stand over the board the bot presses (Start sets the levels the
    // battle is fought at, wanted level 0 too).
    engine::io::WriteFileAtomic(dataDir_ + "/WightmoorSave", "{\"WantedLevel\": 1}\n", nullptr, false);
    db.InstantiateScene("scenes/game", world.scene());
    gameManager_ = GameManager::Instance.get();
    waves_ = WaveManager::Instance.get();
    player_ = Player::Instance.get();
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (gameManager_ == nullptr || waves_ == nullptr || player_ == nullptr || factory == nullptr) {
        problem_ = "scenes/game lacks a GameManager, a WaveManager, a Player or an ObjectFactory";
        return;
    }
    referee_ = world.CreateGameObject("Referee")->AddComponent<SkirmishReferee>();
    referee_->animate = false;         // nobody watches
    referee_->turnBackAtEdges = false;  // the battlefield turns its units with its own markers
    referee_->Watch(*factory);
    // Counts minions, while the family tally below counts summonings: a circle that raises three
    // at once adds 3 here and 1 there.
    player_->OnSummon.AddListener(referee_, [this](const std::vector<Unit*>& units) {
        summoned_ += static_cast<int>(units.size());
    });
    // Without a circle manager the battle still runs, but the families stay empty.
    if (CircleManager* circles = CircleManager::Instance.get()) {
        circles->OnCircleSummoned.AddListener(referee_, [this](SummoningCircle* circle) {
            if (const SO_SummoningCircle* data = circle != nullptr ? circle->summonCircleData() : nullptr) {
                const char* family = DescribeEnum(data->CircleBaseType).NameOf(static_cast<int64_t>(data->CircleBaseType));
                ++familySummons_[family != nullptr ? family : "unknown"];
            }
        });
    }
    // Taken from inside the event, so Step finds ended_ already set and does not take a second
    // snapshot.
    gameManager_->OnGameEnd.AddListener(referee_, [this] { Snapshot(); });
    world.Frame(0.0);  // the game's first frame: start-up, then the title screen
}

BattleSim::~BattleSim() {
    bot_.reset();
    // The factory is looked up afresh, since it may be gone by now. The data path is reset before
    // its folder is deleted, so that it does not point at a missing one.
    if (referee_ != nullptr && ObjectFactory::Instance.get() != nullptr) referee_->Unwatch(*ObjectFactory::Instance);
    if (!dataDir_.empty()) {
        engine::io::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void BattleSim::Start(const BattleSetup& setup) {
    // A second call, or one after a failed constructor, changes nothing.
    if (started_ || !problem_.empty()) return;
    started_ = true;
    setup_ = setup;
    player_->WantedLevel = std::max(setup.wanted, 0);
    player_->CrisisLevel = std::max(setup.crisis, 0);
    // The crisis level counted as beaten is one below the one fought: crisis 3 gives 2, crisis 0
    // stays 0.
    player_->CrisisLevelDefeated = std::max(setup.crisis - 1, 0);
    // Integer halving: wanted 5 gives fame 2, wanted 20 gives 10, cut to 7.
    player_->FameLevel = std::min(player_->WantedLevel / 2, kMaxFameLevel);
    if (!setup.necromancer.empty()) {
        // An id that finds nothing leaves the player's necromancer and fame level as they are.
        if (const SO_Necromancer* n = FindNecromancer(db_, setup.necromancer)) {
            player_->SetNecromancerData(n, nullptr);
            player_->FameLevel = std::max(player_->FameLevel, n->UnlockAtFameLevel);
        }
    }
    // An id the parser does not accept falls back to greedy.
    bot_ = std::make_unique<Bot>(world_, ParseBotStrategy(setup.strategy).value_or(BotStrategy::Greedy), setup.seed);
    // Battle time counts from here, so the constructor's title-screen frame is left out.
    startStep_ = world_.time().fixedStepCount;
    gameManager_->ToBattle();
    if (Unit* champion = player_->GetOverlord(); champion != nullptr && champion->Health != nullptr && setup.championHolds) {
        champion->Health->SetInvulnerable(true);
    }
    if (Unit* boss = waves_->GetBoss(); boss != nullptr && boss->Health != nullptr && setup.bossHolds) {
        boss->Health->SetInvulnerable(true);
    }
}

double BattleSim::battleTime() const {
    // Multiplying the step count avoids the drift of summing a float each step: 500 steps of 0.02
    // s give 10 s.
    return static_cast<double>(world_.time().fixedStepCount - startStep_) * world_.time().fixedDeltaTime;
}

bool BattleSim::Over() const {
    // A battle not yet started counts as over, so Step and Run return at once instead of touching
    // a bot that does not exist.
    if (!started_ || ended_) return true;
    if (gameManager_->GetGameState() != GameState::GameStart) return true;
    return battleTime() >= setup_.timeLimit;
}

bool BattleSim::Step() {
    if (Over()) return false;
    const uint64_t before = world_.time().fixedStepCount;
    // One fixed step per frame; a frame a hair short of the step (float sums), or a paused one,
    // runs again.
    for (int i = 0; i < 3 && world_.time().fixedStepCount == before; ++i) {
        bot_->BeforeFrame();
        world_.Frame(world_.time().fixedDeltaTime);
    }
    // Three frames are added for each call that got no step, so the limit of 3000 is reached after
    // 1000 such calls in a row; one step taken sets it back to 0.
    pausedFrames_ = world_.time().fixedStepCount == before ? pausedFrames_ + 3 : 0;
    peakUnits_ = std::max(peakUnits_, referee_->playerAlive + referee_->enemyAlive);
    if (gameManager_->GetGameState() == GameState::GameStart) {
        // Copied only while the battle runs, because its end resets the clock; Snapshot uses these
        // copies when the state has already changed.
        lastTimeline_ = waves_->currElapsedTime;
        lastBossReleased_ = waves_->isBossMoving;
    }
    if ((Over() || pausedFrames_ >= kMostPausedFrames) && !ended_) {
        // Out of time (or stuck in a pause): the battle stands as it is.
        if (gameManager_->GetGameState() == GameState::GameStart) Snapshot();
        ended_ = true;
    }
    return !ended_;
}

BattleResult BattleSim::Run() {
    const auto start = std::chrono::steady_clock::now();
    while (Step()) {
    }
    // Only the stepping is timed, not the constructor or Start.
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Result();
}

// ---- the necromancer ---------------------------------------------------------------------------

std::vector<engine::Vector2> BattleSim::CircleSpots() const { return Bot::BoardSpots(*player_); }

const SO_Mutation* BattleSim::PickMutation(const std::vector<const SO_Mutation*>& cards) { return Bot::RarestCard(cards); }

void BattleSim::PlayTurn() {
    // There is no bot before Start, and the call then does nothing.
    if (bot_) bot_->Think();
}

// Tries the id as given, then with the folder in front, then compares the UID of each necromancer
// in the content, so an asset id wins over an equal UID. Null when none fits.
const SO_Necromancer* BattleSim::FindNecromancer(const engine::AssetDatabase& db, const std::string& id) {
    if (const auto* n = db.Get<SO_Necromancer>(id)) return n;
    if (const auto* n = db.Get<SO_Necromancer>("necromancers/" + id)) return n;
    for (const std::string& asset : db.ids()) {
        const auto* n = db.Get<SO_Necromancer>(asset);
        if (n != nullptr && n->UID == id) return n;
    }
    return nullptr;
}

// ---- the result -------------------------------------------------------------------------------

void BattleSim::Snapshot() {
    BattleResult r;
    r.wanted = setup_.wanted;
    r.crisis = setup_.crisis;
    SkirmishResult& f = r.fight;
    const GameState state = gameManager_->GetGameState();
    // A state other than a win or a loss is a draw, which covers the time limit and a stuck pause,
    // when the game is still in GameStart.
    f.winner = state == GameState::GameEndWin ? "player" : state == GameState::GameEndLose ? "enemy" : "draw";
    f.playerSurvivors = referee_->playerAlive;
    f.enemySurvivors = referee_->enemyAlive;
    f.battleTime = Rounded(battleTime(), 2);
    referee_->FillScores(f);

    if (const SO_EnemyBattleData* battle = waves_->currBattleData()) r.battle = battle->id();
    if (const SO_Unit* boss = waves_->bossData()) {
        r.boss = boss->Key;
        r.bossMaxHealth = boss->Health;
    }
    // The boss unit's own maximum replaces the one from its data. Health below zero is shown as 0,
    // and without a boss unit it stays 0.
    if (const Unit* boss = waves_->GetBoss(); boss != nullptr && boss->Health != nullptr) {
        r.bossHealth = Rounded(std::max(boss->Health->hp, 0.0f), 1);
        r.bossMaxHealth = boss->Health->maxHP;
    }
    const bool running = gameManager_->GetGameState() == GameState::GameStart;
    r.bossReleased = running ? waves_->isBossMoving : lastBossReleased_;
    r.timeline = running ? waves_->currElapsedTime : lastTimeline_;
    for (const WaveDataGroup& g : waves_->waveDataGroupList()) {
        if (!g.wave) continue;
        ++r.waves;
        r.wavesStarted += g.wave->isWaveStarted ? 1 : 0;
        r.formations += g.wave->formationsSent();
    }
    r.circles = static_cast<int>(player_->activeCircleList().size());
    r.level = player_->level;
    r.summoned = summoned_;
    r.peakUnits = peakUnits_;
    const SO_Necromancer* necromancer = player_->necromancerData();
    if (necromancer != nullptr) r.necromancer = necromancer->UID;
    if (necromancer != nullptr && necromancer->PowerData != nullptr) r.powers.push_back(necromancer->PowerData->UID);
    if (const MutationManager* mm = MutationManager::Instance.get()) {
        for (const SO_Mutation* m : mm->chosenMutations()) {
            r.mutations.push_back(m->UID);
            const BaseMutation* kind = m->MutationTemplate;
            // A mutation without a template still adds an entry, so that mutationKinds and
            // mutations keep matching by index.
            r.mutationKinds.push_back(kind != nullptr ? DamageSourceTypeName(&kind->type()) : std::string("none"));
            // A mutation whose template carries a power brings that power into the battle.
            if (kind != nullptr && kind->gameObject()->GetComponent<PowerSystem>() != nullptr) r.powers.push_back(m->UID);
        }
    }
    r.families = familySummons_;
    snapshot_ = r;
    ended_ = true;
}

BattleResult BattleSim::Result() const {
    BattleResult r = snapshot_;
    r.fight.wallSeconds = wallSeconds_;
    // Battle seconds per real second: 600 s fought in 12 s gives 50. Outside Run nothing is timed,
    // so a caller that uses Step itself gets 0.
    r.fight.speed = wallSeconds_ > 0 ? r.fight.battleTime / wallSeconds_ : 0;
    return r;
}

std::string FormatBattleText(const BattleResult& r) {
    std::string out = FormatSkirmishText(r.fight);
    // The battle's own lines go before the timing, which stays the report's last line.
    const size_t speedLine = out.rfind("speed: ");
    std::string own;
    own += "battle: " + r.battle + " (wanted level " + std::to_string(r.wanted) + ", crisis level " +
           std::to_string(r.crisis) + ")\n";
    own += "boss: " + r.boss + ", health " + Fixed(r.bossHealth, 0) + " / " + Fixed(r.bossMaxHealth, 0) +
           (r.bossReleased ? ", released" : ", pinned") + "\n";
    own += "timeline: " + Fixed(r.timeline, 0) + " s; waves started " + std::to_string(r.wavesStarted) + " of " +
           std::to_string(r.waves) + ", formations sent " + std::to_string(r.formations) + "\n";
    own += "necromancer: level " + std::to_string(r.level) + ", " + std::to_string(r.circles) + " circles, " +
           std::to_string(r.summoned) + " minions raised; at most " + std::to_string(r.peakUnits) +
           " units on the field\n";
    own += "necromancer: " + (r.necromancer.empty() ? std::string("none") : r.necromancer) + "; mutations chosen " +
           std::to_string(r.mutations.size());
    for (size_t i = 0; i < r.mutations.size(); ++i) own += (i == 0 ? ": " : ", ") + r.mutations[i];
    own += "\n";
    own += "families summoning:";
    if (r.families.empty()) own += " none";
    bool first = true;
    // The map is sorted by key, so the families come out in name order, whichever summoned first.
    for (const auto& [family, summons] : r.families) {
        own += (first ? " " : ", ") + family + " " + std::to_string(summons);
        first = false;
    }
    own += "; powers:";
    if (r.powers.empty()) own += " none";
    for (size_t i = 0; i < r.powers.size(); ++i) own += (i == 0 ? " " : ", ") + r.powers[i];
    own += "\n";
    out.insert(speedLine == std::string::npos ? out.size() : speedLine, own);
    return out;
}

// Extends the skirmish's own JSON object with the battle's keys. The lists are written even when
// empty, so a reader finds these keys for every battle.
std::string FormatBattleJson(const BattleResult& r) {
    using engine::json::Value;
    Value root = SkirmishJson(r.fight);
    root.Set("battle", Value(r.battle));
    root.Set("wanted", Value(static_cast<int64_t>(r.wanted)));
    root.Set("crisis", Value(static_cast<int64_t>(r.crisis)));
    root.Set("boss", Value(r.boss));
    root.Set("boss_health", Value(r.bossHealth));
    root.Set("boss_max_health", Value(r.bossMaxHealth));
    root.Set("boss_released", Value(r.bossReleased));
    root.Set("timeline", Value(r.timeline));
    root.Set("waves", Value(static_cast<int64_t>(r.waves)));
    root.Set("waves_started", Value(static_cast<int64_t>(r.wavesStarted)));
    root.Set("formations", Value(static_cast<int64_t>(r.formations)));
    root.Set("circles", Value(static_cast<int64_t>(r.circles)));
    root.Set("level", Value(static_cast<int64_t>(r.level)));
    root.Set("summoned", Value(static_cast<int64_t>(r.summoned)));
    root.Set("peak_units", Value(static_cast<int64_t>(r.peakUnits)));
    root.Set("necromancer", Value(r.necromancer));
    Value chosen = Value::MakeArray();
    for (const std::string& m : r.mutations) chosen.Append(Value(m));
    root.Set("mutations", std::move(chosen));
    Value kinds = Value::MakeArray();
    for (const std::string& k : r.mutationKinds) kinds.Append(Value(k));
    root.Set("mutation_kinds", std::move(kinds));
    Value families = Value::MakeObject();
    for (const auto& [family, summons] : r.families) families.Set(family, Value(static_cast<int64_t>(summons)));
    root.Set("families", std::move(families));
    Value powers = Value::MakeArray();
    for (const std::string& p : r.powers) powers.Append(Value(p));
    root.Set("powers", std::move(powers));
    AddSkirmishTiming(root, r.fight);  // the timing figures last, as in the skirmish's report
    engine::json::WriteOptions o;
    o.pretty = false;
    return engine::json::Write(root, o) + "\n";
}

}  // namespace game

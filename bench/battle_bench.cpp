// The cost of one fixed step of a whole battle: units' AI, target searches, avoidance, physics
// and projectiles, with the shipped unit types. BM_BattleStep/N fights N/2 against N/2, half
// melee and half ranged on each side, measured once the armies have met. BM_BattleStep_Effects/N
// does the same with units whose attacks poison, burn and blast areas (serpents and infernos
// against spearmen and battle mages), so hundreds of effects tick and area shots burst in every
// step. BM_BattleStepWithCircles/N is the first battle with the necromancer's economy on the
// field: 20 summoning circles summoning into it while essence flows. BM_BattleStep_Abilities/N
// puts the evolved, summoning and forbidden minions against the Dawn's line with its elites and
// heroes, every unit ability at work (retinues topping up, pulses, orbits, charges, reflections).
// "median_step_ms" is the figure to read; "p10_step_ms" (the tenth fastest in a hundred) moves
// less with the noise of a shared machine, for comparing two builds; "max_step_ms" is the slowest
// step. "max_speed_ratio" is the furthest any unit moved in one timed step over the distance its
// top speed allows in a step (1 or less: nobody went faster than allowed). "effects",
// "projectiles" and "vfx" count what was in effect, in flight and on show after a step.
// BM_BattleStep/10000 is the largest battle the skirmish fields, five times the game's.
// The label is a fingerprint of where every unit stands after the timed steps: two builds that
// play a battle the same way print the same one, so a change meant only to make a step cheaper
// can be checked against the build before it.
// BM_WholeBattle/W/C/H is a whole battle of the shipped game at wanted level W and crisis level
// C, as `wightmoor-sim battle` plays it (waves, boss, circles, the bot), from the set-up to the
// end; with H 1 the champion and the boss take no harm, so the battle runs its 20 minutes and
// the crisis's elites fill the field (about 1,300 units at its peak at crisis level 14): "sim_speed" is battle seconds per wall second over the whole battle,
// "peak_units" the most units on the field at once and "peak_step_ms" the median fixed step
// while the field holds at least nine tenths of that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/ShippedContent.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/PathAgent.h"
#include "game/ContentTypes.h"
#include "game/buff_debuff/BuffDebuff.h"
#include "game/circles/CircleManager.h"
#include "game/circles/SummoningCircle.h"
#include "game/factory/VFX.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/SO_Player.h"
#include "game/projectile/Projectile.h"
#include "game/skirmish/BattleSim.h"
#include "game/skirmish/Skirmish.h"
#include "game/units/Unit.h"

namespace {

const engine::AssetDatabase& Content() { return bench::ShippedContent(); }

// The necromancer with the shipped data and the circle bonuses, made before the battle starts
// so the battle's start resets them and starts the income.
game::Player* AddNecromancer(engine::World& world) {
    engine::GameObject* necromancer = world.CreateGameObject("Necromancer");
    game::Player* player = necromancer->AddComponent<game::Player>();
    player->PlayerDefaultData = Content().Get<game::SO_Player>("necromancer/player");
    necromancer->AddComponent<game::CircleManager>();
    return player;
}

// Circles of the pool's types on the player's side of the board, five a row, each dragged to
// its place; false if edit mode could not be left (a circle left unplaced).
bool PlaceCircles(game::Player& player, int count) {
    for (int i = 0; i < count; ++i) {
        player.SpawnSummoningCircle(false);
        game::SummoningCircle* c = player.GetLastCreatedCircle();
        if (c == nullptr) return false;
        const engine::Vector2 at{-8.0f + 4.0f * static_cast<float>(i % 5), -16.5f + 2.7f * static_cast<float>(i / 5)};
        c->OnDrag(c->position2D());
        c->OnDrag(at);
        c->OnDragEnd();
    }
    player.ExitEditMode();
    return !player.isEditMode();
}

// A walking unit and where it stood before the step being timed.
struct Walker {
    engine::Ref<engine::PathAgent> agent;
    engine::Vector2 from;
    float maxSpeed = 0.0f;
};

// Every walking unit on the field (a walk over the whole scene, so it is done only now and then).
void FindWalkers(engine::World& world, std::vector<Walker>& walkers) {
    walkers.clear();
    for (engine::PathAgent* a : world.scene().FindObjectsOfType<engine::PathAgent>()) walkers.push_back({a, {}, 0.0f});
}

// Where each stands before a step, and its top speed.
void Watch(std::vector<Walker>& walkers) {
    for (Walker& w : walkers) {
        if (const engine::PathAgent* a = w.agent.get()) {
            w.from = a->transform()->position();
            w.maxSpeed = a->maxSpeed;
        }
    }
}

// The furthest move of the step over what the unit's top speed (before or after the step, the
// larger) allows in one step; units that died in the step are left out.
double FastestMove(const std::vector<Walker>& walkers, float dt) {
    double worst = 0.0;
    for (const Walker& w : walkers) {
        const engine::PathAgent* a = w.agent.get();
        if (a == nullptr || !a->isActiveAndEnabled()) continue;
        const double moved = engine::Vector2::Distance(a->transform()->position(), w.from);
        const double allowed = static_cast<double>(std::max(w.maxSpeed, a->maxSpeed)) * dt;
        if (moved > 1e-6) worst = std::max(worst, allowed > 0.0 ? moved / allowed : 1e9);
    }
    return worst;
}

// FNV-1a over the bits of every standing unit's position, in the scene's order.
std::string PositionsFingerprint(engine::World& world) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) hash = (hash ^ ((word >> shift) & 0xFFu)) * 1099511628211ull;
    };
    const std::vector<game::Unit*> units = world.scene().FindObjectsOfType<game::Unit>();
    for (const game::Unit* u : units) {
        const engine::Vector3 p = u->transform()->position();
        mix(std::bit_cast<uint32_t>(p.x));
        mix(std::bit_cast<uint32_t>(p.y));
    }
    char text[48];
    std::snprintf(text, sizeof text, "positions %016llx of %zu", static_cast<unsigned long long>(hash), units.size());
    return text;
}

// Steps a skirmish of the two armies until they have met, then times single fixed steps; with
// `circles`, the necromancer has that many summoning circles on the board.
void RunBattle(benchmark::State& state, const std::vector<game::ArmyEntry>& player,
               const std::vector<game::ArmyEntry>& enemy, int circles = 0) {
    game::SkirmishSetup setup;
    setup.player = player;
    setup.enemy = enemy;
    setup.seed = 1;
    setup.timeLimit = 100000;
    engine::WorldOptions wo;
    wo.seed = 1;
    wo.logEcho = false;
    engine::World world(wo);
    Content().settings().ApplyTo(world);
    std::vector<double> steps;
    constexpr size_t kSampleEvery = 30;
    double effects = 0, projectiles = 0, vfx = 0, samples = 0;
    int summoned = 0;
    {
        game::Player* necromancer = circles > 0 ? AddNecromancer(world) : nullptr;
        game::Skirmish skirmish(world, Content());
        skirmish.SetHeadless(true);
        skirmish.Deploy(setup);
        if (necromancer != nullptr) {
            if (!PlaceCircles(*necromancer, circles)) state.SkipWithError("the circles could not all be placed");
            necromancer->OnSummon.AddListener(
                [&summoned](const std::vector<game::Unit*>& units) { summoned += static_cast<int>(units.size()); });
            state.counters["circles"] = static_cast<double>(necromancer->activeCircleList().size());
        }
        // Until the fronts have met and the archers shoot.
        for (int i = 0; i < 400 && skirmish.Step(); ++i) {
        }
        std::vector<Walker> walkers;
        FindWalkers(world, walkers);
        double maxRatio = 0.0;
        for (auto _ : state) {
            Watch(walkers);
            auto start = std::chrono::steady_clock::now();
            skirmish.Step();
            double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.SetIterationTime(s);
            steps.push_back(s);
            maxRatio = std::max(maxRatio, FastestMove(walkers, world.time().fixedDeltaTime));
            // Outside the timing, and only now and then (the walk over the scene would leave the
            // next step colder caches): what was in flight and in effect after the step.
            if (steps.size() % kSampleEvery == 0) {
                effects += static_cast<double>(world.scene().FindObjectsOfType<game::BuffDebuff>().size());
                for (game::Projectile* p : world.scene().FindObjectsOfType<game::Projectile>()) projectiles += p->_isAlive ? 1 : 0;
                vfx += static_cast<double>(world.scene().FindObjectsOfType<game::VFX>().size());
                ++samples;
                FindWalkers(world, walkers);  // with the minions summoned since
            }
        }
        state.counters["alive"] = skirmish.referee().playerAlive + skirmish.referee().enemyAlive;
        state.counters["max_speed_ratio"] = maxRatio;
        state.SetLabel(PositionsFingerprint(world));
    }
    world.ResetScene();
    // Averages over the sampled steps.
    const double n = samples > 0 ? samples : 1.0;
    state.counters["effects"] = effects / n;
    state.counters["vfx"] = vfx / n;
    state.counters["projectiles"] = projectiles / n;
    if (circles > 0) state.counters["summoned"] = summoned;  // minions the circles raised while timed
    if (!steps.empty()) {
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2), steps.end());
        double median = steps[steps.size() / 2];
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 10), steps.end());
        state.counters["p10_step_ms"] = steps[steps.size() / 10] * 1000.0;
        state.counters["median_step_ms"] = median * 1000.0;
        state.counters["max_step_ms"] = *std::max_element(steps.begin(), steps.end()) * 1000.0;
        state.counters["sim_speed"] = 0.02 / median;  // simulated seconds per wall second
    }
}

void BM_BattleStep(benchmark::State& state) {
    const int quarter = static_cast<int>(state.range(0)) / 4;
    RunBattle(state, {{"shambler", quarter}, {"bone_archer", quarter}}, {{"spearman", quarter}, {"archer", quarter}});
}

// An army of several kinds in alternate bands of up to `band` units each, so every kind reaches
// the front; `kinds` gives each kind with its count.
std::vector<game::ArmyEntry> Bands(std::vector<game::ArmyEntry> kinds, int band) {
    std::vector<game::ArmyEntry> army;
    for (bool more = true; more;) {
        more = false;
        for (game::ArmyEntry& k : kinds) {
            const int n = std::min(band, k.count);
            if (n == 0) continue;
            army.push_back({k.id, n});
            k.count -= n;
            more = more || k.count > 0;
        }
    }
    return army;
}

void BM_BattleStep_Effects(benchmark::State& state) {
    const int quarter = static_cast<int>(state.range(0)) / 4;
    RunBattle(state, Bands({{"serpent", quarter}, {"inferno", quarter}}, 25),
              Bands({{"spearman", quarter}, {"battle_mage", quarter}}, 25));
}

// The necromancer's evolutions and forbidden minions against the Dawn's line, elites and heroes:
// dark priests and broodmothers keep their retinues topped up, the lich pays health for skeletons
// and casts blights, infernos, clerics and dark priests pulse, the colossus turns its ring of
// bones, banshees haunt, vampire lords split, gorgons leave statues, lancers charge, templars
// reflect.
void BM_BattleStep_Abilities(benchmark::State& state) {
    const int half = static_cast<int>(state.range(0)) / 2;
    const int forbidden = half / 25;  // a few of each
    const int evolved = (half - 3 * forbidden) / 8;
    std::vector<game::ArmyEntry> player;
    for (const char* kind : {"ghoul", "bone_marksman", "banshee", "dark_priest", "gorgon", "inferno", "vampire_lord",
                             "broodmother"}) {
        player.push_back({kind, evolved});
    }
    for (const char* kind : {"bone_colossus", "lich", "abomination"}) player.push_back({kind, forbidden});
    // The Dawn's line with its elites and heroes among it, in the shares of a late wave (in percent).
    std::vector<game::ArmyEntry> enemy;
    for (const auto& [kind, percent] : std::vector<std::pair<const char*, int>>{
             {"spearman", 25}, {"archer", 15}, {"lancer", 15}, {"templar", 15}, {"cleric", 10}, {"paladin", 10},
             {"witch_hunter", 10}}) {
        enemy.push_back({kind, half * percent / 100});
    }
    RunBattle(state, Bands(player, 10), Bands(enemy, 20));
}
void BM_BattleStepWithCircles(benchmark::State& state) {
    const int quarter = static_cast<int>(state.range(0)) / 4;
    RunBattle(state, {{"shambler", quarter}, {"bone_archer", quarter}}, {{"spearman", quarter}, {"archer", quarter}}, 20);
}
void BM_WholeBattle(benchmark::State& state) {
    game::BattleSetup setup;
    setup.wanted = static_cast<int>(state.range(0));
    setup.crisis = static_cast<int>(state.range(1));
    setup.championHolds = state.range(2) != 0;
    setup.bossHolds = setup.championHolds;  // nobody wins it: the crowd grows its 20 minutes
    setup.timeLimit = 1200;
    for (auto _ : state) {
        engine::WorldOptions wo;
        wo.seed = 1;
        wo.logEcho = false;
        engine::World world(wo);
        Content().settings().ApplyTo(world);
        std::vector<std::pair<int, double>> steps;  // units on the field, seconds
        double total = 0;
        game::BattleResult r;
        {
            game::BattleSim battle(world, Content());
            if (!battle.problem().empty()) state.SkipWithError(battle.problem().c_str());
            battle.Start(setup);
            while (true) {
                const auto start = std::chrono::steady_clock::now();
                const bool more = battle.Step();
                const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                total += s;
                steps.emplace_back(battle.referee().playerAlive + battle.referee().enemyAlive, s);
                if (!more) break;
            }
            r = battle.Result();
        }
        world.ResetScene();
        state.SetIterationTime(total);
        state.counters["battle_seconds"] = r.fight.battleTime;
        state.counters["sim_speed"] = total > 0 ? r.fight.battleTime / total : 0;
        state.counters["peak_units"] = r.peakUnits;
        state.counters["won"] = r.fight.winner == "player" ? 1 : 0;
        std::vector<double> atPeak;
        for (const auto& [units, s] : steps) {
            if (units * 10 >= r.peakUnits * 9) atPeak.push_back(s);
        }
        if (!atPeak.empty()) {
            std::nth_element(atPeak.begin(), atPeak.begin() + static_cast<long>(atPeak.size() / 2), atPeak.end());
            state.counters["peak_step_ms"] = atPeak[atPeak.size() / 2] * 1000.0;
        }
    }
}
BENCHMARK(BM_WholeBattle)->Args({20, 0, 0})->Args({20, 14, 1})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_BattleStep)->Arg(2000)->Arg(10000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleStepWithCircles)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleStep_Effects)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleStep_Abilities)->Arg(2000)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

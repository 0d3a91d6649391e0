#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/skirmish/SkirmishSetup.h"

namespace engine {
class AssetDatabase;
namespace json {
class Value;
}
class World;
struct TypeInfo;
}  // namespace engine

namespace game {

class GameManager;
class ObjectFactory;
class SO_Unit;
class Unit;

// The unit types content offers, by Key, and their side as their template's layer says.
std::vector<const SO_Unit*> AllUnitTypes(const engine::AssetDatabase& db);
// A unit type by its Key or its asset id ("bone_archer" or "units/player/bone_archer").
const SO_Unit* FindUnitType(const engine::AssetDatabase& db, const std::string& id);
// "player", "enemy", or "neutral" for a template on neither side's layer (or none).
std::string SideOf(const SO_Unit& type);
// One line per type: "KEY<TAB>player|enemy<TAB>Name".
std::string ListUnitTypes(const engine::AssetDatabase& db);

// What one unit type did in a skirmish; for summoned units, what those raised by one type did.
struct SkirmishTypeStats {
    std::string key;
    std::string raisedBy;  // the Key of the type that raised them; empty for the deployed armies
    std::string side;
    int count = 0;
    int survivors = 0;
    int kills = 0;
    double damage = 0;  // damage its hits landed, after armour
};

// The damage one source dealt in a skirmish, after armour, by side: a unit's own attack (its
// attack system), a projectile kind, an effect or an action.
struct SkirmishSourceStats {
    std::string source;  // the component type: "AttackSystem_Instant", "Projectile_AOE", "CA_Explode"
    std::string kind;    // "attack", "projectile", "effect" or "action"
    double player = 0;
    double enemy = 0;
};

struct SkirmishResult {
    std::string winner;  // "player", "enemy" or "draw"
    int playerSurvivors = 0;
    int enemySurvivors = 0;
    double battleTime = 0;  // game seconds
    std::vector<SkirmishTypeStats> types;  // the deployed armies, by side (player first), then key
    // Units raised during the battle (retinues, clones, summons), by who raised them: by side,
    // then key, then the raiser's key.
    std::vector<SkirmishTypeStats> summoned;
    std::vector<SkirmishSourceStats> sources;  // by kind (attack, projectile, effect, action), then name
    // Timing figures: the only values that differ between two runs of one seed.
    double wallSeconds = 0;
    double speed = 0;  // simulated seconds per wall second
};

std::string FormatSkirmishText(const SkirmishResult& r);
std::string FormatSkirmishJson(const SkirmishResult& r);
// The report's object without its timing figures, for reports that add keys of their own
// before them (AddSkirmishTiming puts "speed" and "wall_seconds" at the end).
engine::json::Value SkirmishJson(const SkirmishResult& r);
void AddSkirmishTiming(engine::json::Value& root, const SkirmishResult& r);

// Keeps the score of a skirmish: who is still standing on each side, and each type's kills and
// damage, learnt from the factory's unit events and the units' own health events. Units raised
// by another unit are scored apart, by type and raiser.
class SkirmishReferee : public engine::Behaviour {
public:
    // By unit type Key and the Key of the type that raised them (empty: deployed).
    std::map<std::pair<std::string, std::string>, SkirmishTypeStats> stats;
    // By the component type that dealt the hits (none: a unit without an attack system).
    std::map<const engine::TypeInfo*, SkirmishSourceStats> sources;
    int playerAlive = 0;
    int enemyAlive = 0;
    // Headless, nobody sees the sprites: their animators are switched off as units spawn.
    bool animate = true;
    // A skirmish's field has no markers of its own to turn stragglers (see TurnBackAtTheEnds).
    bool turnBackAtEdges = true;

    // The field's edges: a unit that walks into one with nobody in sight turns toward the
    // nearest foe (see TurnBackAtTheEnds).
    float fieldBottom = -19.0f, fieldTop = 23.0f, fieldLeft = -10.0f, fieldRight = 10.0f;

    void Watch(ObjectFactory& factory);
    // The result's scores: the deployed and the raised types by side then key (damage rounded
    // as printed), the damage by source by kind (attack, projectile, effect, action) then name.
    void FillScores(SkirmishResult& r) const;
    void Unwatch(ObjectFactory& factory);
    // The score so far, with the kills of the units still standing.
    std::vector<SkirmishTypeStats> Scores() const;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<SkirmishReferee>&) {}

private:
    void Spawned(Unit* unit);
    void Died(Unit* unit);
    void CountHit(const Unit& attacker, float damage);
    static std::pair<std::string, std::string> ScoreKey(const Unit& unit);
    // Turns units that walked into an edge of the field with no target toward the nearest foe,
    // so stragglers who walked past each other still meet and the battle ends. A skirmish rule:
    // the battlefield of the game turns its units with its own markers.
    void TurnBackAtTheEnds();
    std::vector<uint64_t> watched_;  // instance ids whose health this already listens to
    std::vector<engine::Ref<Unit>> units_;
    // Per unit on the field (by instance id): whose score its kills go to, and its kill counter
    // when it was spawned (pooled objects carry their counters from one life to the next).
    struct Life {
        engine::Ref<Unit> unit;
        std::pair<std::string, std::string> score;
        int32_t killsAtSpawn = 0;
    };
    std::map<uint64_t, Life> lives_;
    int stepsToTurnCheck_ = 0;
};

// Two armies at the two ends of the battlefield, fought out headless or in the window: sets up
// the game's singletons (a battle running in GameStart), deploys the armies in rows, front rows
// first in the order given, and steps the world one fixed step at a time.
class Skirmish {
public:
    // The world must have the content's settings applied.
    Skirmish(engine::World& world, const engine::AssetDatabase& db);
    ~Skirmish();
    Skirmish(const Skirmish&) = delete;
    Skirmish& operator=(const Skirmish&) = delete;

    // Headless battles skip what only shows on screen (sprite animation). Call before Deploy.
    void SetHeadless(bool headless) { referee_->animate = !headless; }

    // Empty when every id names a unit type of its army's side and each army fields from 1 to
    // kMaxArmyCount; else the message for the player.
    std::string Check(const SkirmishSetup& setup) const;
    // Spawns both armies (call once, after Check).
    void Deploy(const SkirmishSetup& setup);
    // True once one side is gone or the time limit is reached.
    bool Over() const;
    // One fixed step of the whole battle (false when it is over).
    bool Step();
    // Runs to the end, timing it.
    SkirmishResult Run();
    SkirmishResult Result() const;

    SkirmishReferee& referee() const { return *referee_; }
    // Game seconds of fixed steps since the armies were deployed.
    double battleTime() const;

private:
    // Where each unit of an army stands: rows from the front line back, in the order given.
    struct Placement {
        const SO_Unit* type;
        engine::Vector2 at;
    };
    std::vector<Placement> PlaceArmy(const std::vector<ArmyEntry>& army, bool playerSide) const;

    engine::World& world_;
    const engine::AssetDatabase& db_;
    SkirmishReferee* referee_ = nullptr;
    ObjectFactory* factory_ = nullptr;
    GameManager* gameManager_ = nullptr;
    float timeLimit_ = 300;
    double fixedStep_ = 0.02;
    uint64_t deployedAtStep_ = 0;
    double wallSeconds_ = 0;
};

}  // namespace game

/*
 * Fights out a battle between two armies and reports it. Skirmish builds the game objects, checks
 * and spawns the armies, then advances the world one fixed step at a time until a side is gone or
 * time runs out. SkirmishReferee listens to the factory's spawn and death events and to each
 * unit's damage event, and turns them into alive counts, per-type scores and per-source damage.
 * Over reads those alive counts, and Result copies the scores into a SkirmishResult for the text
 * and JSON reports. The order is construct, SetHeadless if wanted, Check, Deploy, then Step or
 * Run.
 */
#include "game/skirmish/Skirmish.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"
#include "engine/nav/SteeringSystem.h"
#include "engine/render/Animator.h"
#include "game/attack/AttackSystem.h"
#include "game/factory/ObjectFactory.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameState.h"
#include "game/flow/GameStats.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

namespace {

// Where the armies stand: the player's side at the bottom, the enemy's at the top, each in
// rows from its front line back.
constexpr float kHalfWidth = 9.0f;
constexpr float kPlayerFront = -3.0f;
constexpr float kEnemyFront = 7.0f;
// Used by PlaceArmy just to choose the spacing; nothing clips rows to it. Measured from the two
// fronts it reaches y = -18.5 and y = 22.5, half a unit inside the referee's default field edges
// of -19 and 23.
constexpr float kDepth = 15.5f;

// snprintf cuts the text at 63 characters, so a huge value is shortened and cannot overrun the
// buffer.
std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Rounded as printed, so text and JSON say the same and a seed gives the same bytes.
double Rounded(double v, int decimals) {
    // Halves go away from zero: 2.25 to one place is 22.5, rounded to 23, giving 2.3. Printing the
    // raw 2.25 with "%.1f" commonly gives 2.2, so values are rounded here before either report
    // sees them.
    double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// One unit type's line of the JSON report; a raised type names who raised it.
engine::json::Value TypeStatsJson(const SkirmishTypeStats& t, bool raised) {
    using engine::json::Value;
    Value u = Value::MakeObject();
    u.Set("id", Value(t.key));
    if (raised) u.Set("raised_by", Value(t.raisedBy));
    u.Set("side", Value(t.side));
    u.Set("count", Value(static_cast<int64_t>(t.count)));
    u.Set("survivors", Value(static_cast<int64_t>(t.survivors)));
    u.Set("kills", Value(static_cast<int64_t>(t.kills)));
    u.Set("damage", Value(t.damage));
    return u;
}

}  // namespace

// Assets that are not unit types come back null from Get and are left out. The id breaks ties
// between equal Keys, so the order does not depend on how the database lists its ids.
std::vector<const SO_Unit*> AllUnitTypes(const engine::AssetDatabase& db) {
    std::vector<const SO_Unit*> out;
    for (const std::string& id : db.ids()) {
        if (const SO_Unit* u = db.Get<SO_Unit>(id)) out.push_back(u);
    }
    std::sort(out.begin(), out.end(), [](const SO_Unit* a, const SO_Unit* b) {
        return a->Key != b->Key ? a->Key < b->Key : a->id() < b->id();
    });
    return out;
}

// An asset id wins over a Key. If several types share a Key, the one with the smallest id is
// found, because AllUnitTypes sorts that way. A lookup by Key builds and sorts the whole list, so
// keep it out of per-step code. Returns null when neither matches.
const SO_Unit* FindUnitType(const engine::AssetDatabase& db, const std::string& id) {
    if (const SO_Unit* u = db.Get<SO_Unit>(id)) return u;
    for (const SO_Unit* u : AllUnitTypes(db)) {
        if (u->Key == id) return u;
    }
    return nullptr;
}

// The side is read from the layer of the template's game object, the same property the referee
// reads on live units to count who is alive.
std::string SideOf(const SO_Unit& type) {
    if (type.UnitTemplate == nullptr) return "neutral";
    int layer = type.UnitTemplate->gameObject()->layer();
    if (layer == kPlayerLayer) return "player";
    if (layer == kEnemyLayer) return "enemy";
    return "neutral";
}

std::string ListUnitTypes(const engine::AssetDatabase& db) {
    std::string out;
    for (const SO_Unit* u : AllUnitTypes(db)) out += u->Key + "\t" + SideOf(*u) + "\t" + u->Name + "\n";
    return out;
}

// ---- the referee ----------------------------------------------------------------------------

void SkirmishReferee::Watch(ObjectFactory& factory) {
    // The listeners are registered under this referee's pointer, which is how Unwatch finds them
    // again. Both death events lead to Died, which works out the side from the unit's layer.
    factory.OnUnitSpawned.AddListener(this, [this](Unit* u) { Spawned(u); });
    factory.OnUnitDeath_Player.AddListener(this, [this](Unit* u) { Died(u); });
    factory.OnUnitDeath_NPC.AddListener(this, [this](Unit* u) { Died(u); });
}

void SkirmishReferee::Unwatch(ObjectFactory& factory) {
    factory.OnUnitSpawned.RemoveListeners(this);
    factory.OnUnitDeath_Player.RemoveListeners(this);
    factory.OnUnitDeath_NPC.RemoveListeners(this);
}

// The factory's listeners capture this referee, so they must go before it does. The factory is
// looked up through its singleton because it may already have been destroyed.
void SkirmishReferee::OnDestroy() {
    if (ObjectFactory* f = ObjectFactory::Instance.get()) Unwatch(*f);
}

// Needs a unit with UnitData; callers test for it first. A deployed unit gets an empty second
// part, so a type that is both deployed and raised in one battle has separate rows, one for each
// raiser.
std::pair<std::string, std::string> SkirmishReferee::ScoreKey(const Unit& unit) {
    return {unit.UnitData->Key, unit.raisedBy != nullptr ? unit.raisedBy->Key : std::string()};
}

void SkirmishReferee::Spawned(Unit* unit) {
    // Without a type there is no row to score. No life is recorded either, so Died later ignores
    // this unit and the alive counts stay balanced.
    if (unit->UnitData == nullptr) return;
    const auto score = ScoreKey(*unit);
    SkirmishTypeStats& s = stats[score];
    s.key = score.first;
    s.raisedBy = score.second;
    s.side = SideOf(*unit->UnitData);
    s.count += 1;
    s.survivors += 1;
    // Replaces any older entry for this instance id. The present kill counter becomes the zero
    // mark for this life: a pooled unit that comes back with 5 kills and dies with 8 adds 3.
    lives_[unit->GetInstanceID()] = Life{engine::Ref<Unit>(unit), score, unit->killCounter};
    (unit->gameObject()->layer() == kPlayerLayer ? playerAlive : enemyAlive) += 1;
    if (!animate) {
        for (engine::Animator* a : unit->gameObject()->GetComponentsInChildren<engine::Animator>(true)) a->SetEnabled(false);
    }
    // A pooled object keeps its damage listener from one life to the next. Adding another at each
    // spawn would count its damage twice or more, so the scoring above runs for every spawn but
    // the part below runs once per instance.
    if (std::find(watched_.begin(), watched_.end(), unit->GetInstanceID()) != watched_.end()) return;
    watched_.push_back(unit->GetInstanceID());
    units_.emplace_back(unit);
    if (unit->Health == nullptr) return;
    unit->Health->OnDamageTaken.AddListener(this, [this, unit](Unit* attacker, float damage, DamageTypes) {
        // Damage with no attacker, or from one without a type, is credited to nobody.
        if (attacker == nullptr || attacker->UnitData == nullptr) return;
        // A side's own hits on its own (a boss knighting a soldier strikes him down) land on no foe.
        if (attacker->gameObject()->layer() == unit->gameObject()->layer()) return;
        // The row is looked up at the time of the hit from the attacker's present type and raiser,
        // whereas kills go to the row stored at its spawn.
        stats[ScoreKey(*attacker)].damage += damage;
        CountHit(*attacker, damage);
    });
}

void SkirmishReferee::CountHit(const Unit& attacker, float damage) {
    DamageSource from;
    const engine::TypeInfo* type = nullptr;
    if (const AttackSystem* attack = attacker.AttackStyle) {
        // The attack's damageSource names what dealt the hit. When it holds no type, the hit
        // counts for the attack system's own type. An attacker with no AttackStyle keeps the null
        // type, which has an entry of its own called "attack".
        from = attack->damageSource;
        type = from.type != nullptr ? from.type : &attack->type();
    }
    SkirmishSourceStats& s = sources[type];
    // A new map entry has an empty name, so name and kind are filled in at the first hit from this
    // type and kept from then on.
    if (s.source.empty()) {
        s.source = type != nullptr ? DamageSourceTypeName(type) : std::string("attack");
        s.kind = DamageSourceKindName(from.kind);
    }
    (attacker.gameObject()->layer() == kPlayerLayer ? s.player : s.enemy) += damage;
}

void SkirmishReferee::FixedUpdate() {
    // The counter starts at 0, so the first fixed step checks at once and then every 25th does.
    // While turnBackAtEdges is off the counter stands still, because the decrement is not reached.
    if (!turnBackAtEdges || --stepsToTurnCheck_ > 0) return;
    stepsToTurnCheck_ = 25;  // twice a second
    TurnBackAtTheEnds();
}

void SkirmishReferee::TurnBackAtTheEnds() {
    constexpr float kNearEdge = 1.5f;
    constexpr float kMarkerDistance = 3.0f;
    for (const engine::Ref<Unit>& ref : units_) {
        Unit* u = ref.get();
        // Units with a target are left alone: they already have someone to fight. Pooled units
        // that are inactive or dead stay in units_, so they must be skipped here and in the search
        // for a foe below.
        if (u == nullptr || !u->gameObject()->activeInHierarchy() || !u->IsUnitAlive() || u->target) continue;
        engine::Transform* marker = u->ForwardTarget.get();
        if (marker == nullptr || u->destinationSetter() == nullptr) continue;
        const engine::Vector2 at = u->position2D();
        const engine::Vector3 m = marker->position();
        const engine::Vector2 ahead{m.x - at.x, m.y - at.y};
        // Being near an edge is not enough; the marker must also lie toward that edge. With the
        // top at 23, a unit at y = 21.5 or more is turned only while its marker is above it. Once
        // the marker points back into the field, that test stops firing and the unit walks on
        // undisturbed.
        const bool atEdge = (ahead.y > 0 && at.y >= fieldTop - kNearEdge) ||
                            (ahead.y < 0 && at.y <= fieldBottom + kNearEdge) ||
                            (ahead.x > 0 && at.x >= fieldRight - kNearEdge) ||
                            (ahead.x < 0 && at.x <= fieldLeft + kNearEdge);
        if (!atEdge) continue;
        // Head for where the nearest foe stands now.
        const int side = u->gameObject()->layer();
        const Unit* nearest = nullptr;
        float best = INFINITY;
        for (const engine::Ref<Unit>& other : units_) {
            const Unit* o = other.get();
            if (o == nullptr || !o->gameObject()->activeInHierarchy() || !o->IsUnitAlive()) continue;
            if (o->gameObject()->layer() == side) continue;
            // Squared distances order the same as real ones and need no square root. On a tie the
            // unit that joined units_ first is kept.
            float d = (o->position2D() - at).sqrMagnitude();
            if (d < best) {
                best = d;
                nearest = o;
            }
        }
        if (nearest == nullptr) continue;
        const engine::Vector2 dir = (nearest->position2D() - at).normalized();
        // A foe on the very same spot gives no direction to walk in, so the marker stays where it
        // is.
        if (dir == engine::Vector2::zero()) continue;
        // For a unit at (2, 22) whose nearest foe is at (2, 10), the direction is (0, -1) and the
        // marker moves to (2, 19).
        marker->SetPosition({at.x + dir.x * kMarkerDistance, at.y + dir.y * kMarkerDistance, 0.0f});
        u->SetTarget(nullptr);  // walks toward the moved marker
    }
}

void SkirmishReferee::FillScores(SkirmishResult& r) const {
    // Works on copies, so the referee's own totals keep full precision and this can be called in
    // the middle of a battle.
    for (SkirmishTypeStats t : Scores()) {
        t.damage = Rounded(t.damage, 1);
        (t.raisedBy.empty() ? r.types : r.summoned).push_back(t);
    }
    auto bySide = [](const SkirmishTypeStats& a, const SkirmishTypeStats& b) {
        if (a.side != b.side) return a.side == "player";
        return a.key != b.key ? a.key < b.key : a.raisedBy < b.raisedBy;
    };
    std::stable_sort(r.types.begin(), r.types.end(), bySide);
    std::stable_sort(r.summoned.begin(), r.summoned.end(), bySide);
    // This map is ordered by the address of the type, which can differ between runs. The sort by
    // kind and name below gives the report an order that does not depend on it.
    for (const auto& [type, s] : sources) {
        SkirmishSourceStats t = s;
        t.player = Rounded(s.player, 1);
        t.enemy = Rounded(s.enemy, 1);
        r.sources.push_back(t);
    }
    auto kindOrder = [](const std::string& kind) {
        for (int k = 0; k < kDamageSourceKinds; ++k) {
            if (kind == DamageSourceKindName(static_cast<DamageSourceKind>(k))) return k;
        }
        // A kind that matches no known name sorts after all the others.
        return kDamageSourceKinds;
    };
    std::stable_sort(r.sources.begin(), r.sources.end(), [&](const SkirmishSourceStats& a, const SkirmishSourceStats& b) {
        return kindOrder(a.kind) != kindOrder(b.kind) ? kindOrder(a.kind) < kindOrder(b.kind) : a.source < b.source;
    });
}

void SkirmishReferee::Died(Unit* unit) {
    auto life = lives_.find(unit->GetInstanceID());
    // No open life means the unit was never scored or its death was already counted. Erasing the
    // life below keeps a repeated death event from lowering the counts twice.
    if (life == lives_.end()) return;
    SkirmishTypeStats& s = stats[life->second.score];
    s.survivors -= 1;
    s.kills += unit->killCounter - life->second.killsAtSpawn;
    lives_.erase(life);
    (unit->gameObject()->layer() == kPlayerLayer ? playerAlive : enemyAlive) -= 1;
}

std::vector<SkirmishTypeStats> SkirmishReferee::Scores() const {
    // Died adds a unit's kills only when its life ends, so kills of those still standing are added
    // here, to a copy. Adding them to stats would count them again at the next call or at their
    // death.
    std::map<std::pair<std::string, std::string>, SkirmishTypeStats> scores = stats;
    for (const auto& [id, life] : lives_) {
        if (const Unit* u = life.unit.get()) scores[life.score].kills += u->killCounter - life.killsAtSpawn;
    }
    std::vector<SkirmishTypeStats> out;
    for (auto& [key, s] : scores) out.push_back(s);
    return out;
}

// ---- the battle -------------------------------------------------------------------------------

Skirmish::Skirmish(engine::World& world, const engine::AssetDatabase& db) : world_(world), db_(db) {
    // Kept as a double and used for frame lengths, elapsed time and the step limit, so all three
    // agree on the length of a step.
    fixedStep_ = world.time().fixedDeltaTime;
    engine::GameObject* game = world.CreateGameObject("Game");
    gameManager_ = game->AddComponent<GameManager>();
    game->AddComponent<GameStats>();
    factory_ = world.CreateGameObject("ObjectFactory")->AddComponent<ObjectFactory>();
    referee_ = world.CreateGameObject("Referee")->AddComponent<SkirmishReferee>();
    referee_->fieldBottom = gameManager_->Boundary_Bot;
    referee_->fieldTop = gameManager_->Boundary_Top;
    referee_->fieldLeft = gameManager_->Boundary_Left;
    referee_->fieldRight = gameManager_->Boundary_Right;
    engine::SteeringSystem& steering = world.GetSystem<engine::SteeringSystem>();
    // A battle line is a dense crowd: the nearest few neighbours over a short look-ahead keep
    // units apart as well as more would, at a fraction of the cost.
    steering.settings().timeHorizon = 1.0f;
    steering.settings().neighbourDistance = 1.6f;
    steering.settings().maxNeighbours = 6;
    // Steering and the referee get the same boundaries from the game manager, so the edge where
    // units are held is also the edge where stragglers are turned.
    steering.SetBounds(
        engine::Rect::MinMax({gameManager_->Boundary_Left, gameManager_->Boundary_Bot},
                             {gameManager_->Boundary_Right, gameManager_->Boundary_Top}));
    world.Frame(0.0);  // the game manager's start-up frame
    gameManager_->SetGameState(GameState::GameStart);
    // Must come before Deploy: a unit spawned earlier would be missing from the alive counts, and
    // Over would see an empty side.
    referee_->Watch(*factory_);
}

Skirmish::~Skirmish() {
    // factory_ is a plain pointer and does not notice when the object is destroyed. It is used
    // only while the live singleton is still that same factory.
    if (ObjectFactory::Instance.get() == factory_ && factory_ != nullptr) referee_->Unwatch(*factory_);
}

// Reports the first problem found, the player's army before the enemy's.
std::string Skirmish::Check(const SkirmishSetup& setup) const {
    auto check = [&](const std::vector<ArmyEntry>& army, const std::string& side) -> std::string {
        for (const ArmyEntry& e : army) {
            const SO_Unit* u = FindUnitType(db_, e.id);
            if (u == nullptr) return "unknown unit id \"" + e.id + "\" in --" + side + " (see: units)";
            // Tested before the side, since SideOf calls a type without a template neutral and the
            // message would then hide the real cause.
            if (u->UnitTemplate == nullptr) return "unit \"" + e.id + "\" has no UnitTemplate";
            // A unit fights for the side its template's layer names: under the other side's
            // option it would count for the wrong army and end the battle before it starts.
            const std::string own = SideOf(*u);
            if (own != side) {
                return "\"" + e.id + "\" is " + (own == "enemy" ? "an enemy" : own == "player" ? "a player" : "a neutral") +
                       " unit type: it cannot fight under --" + side + " (see: units)";
            }
        }
        if (std::string why = CheckArmySize(army); !why.empty()) return "--" + side + ": " + why;
        return {};
    };
    std::string err = check(setup.player, "player");
    if (err.empty()) err = check(setup.enemy, "enemy");
    return err;
}

// Expects ids that passed Check, because an unknown one would put a null type into the list. An
// army with no units gives an empty list, which also avoids dividing by zero below.
std::vector<Skirmish::Placement> Skirmish::PlaceArmy(const std::vector<ArmyEntry>& army, bool playerSide) const {
    std::vector<Placement> out;
    int total = 0;
    for (const ArmyEntry& e : army) total += e.count;
    if (total == 0) return out;
    // Spreads the army over the area, within limits. For 100 units, sqrt(279 / 100) is 1.67, cut
    // to 1.1, which makes rows of 17. For 1000 units it is about 0.528, which makes rows of 35 and
    // 29 rows, some 14.8 deep.
    float spacing = std::clamp(std::sqrt(2.0f * kHalfWidth * kDepth / static_cast<float>(total)), 0.45f, 1.1f);
    int perRow = static_cast<int>(2.0f * kHalfWidth / spacing) + 1;
    int placed = 0;
    const float front = playerSide ? kPlayerFront : kEnemyFront;
    const float back = playerSide ? -1.0f : 1.0f;  // rows go away from the enemy
    for (const ArmyEntry& e : army) {
        const SO_Unit* type = FindUnitType(db_, e.id);
        for (int i = 0; i < e.count; ++i, ++placed) {
            int row = placed / perRow;
            int column = placed % perRow;
            // Units in this row; the last one may be short and is centred on its own number. With
            // 20 units in rows of 17, the second row holds 3, at x = -1.1, 0 and 1.1 before the
            // half-place shift. A full row gets no shift, as it could then stick out past
            // kHalfWidth.
            int inRow = std::min(perRow, total - row * perRow);
            float x = (static_cast<float>(column) - 0.5f * static_cast<float>(inRow - 1)) * spacing;
            // Every other row is offset by half a place, so rows interlock.
            if (row % 2 == 1 && inRow < perRow) x += 0.5f * spacing;
            float y = front + back * spacing * static_cast<float>(row);
            out.push_back({type, {x, y}});
        }
    }
    return out;
}

double Skirmish::battleTime() const {
    return static_cast<double>(world_.time().fixedStepCount - deployedAtStep_) * fixedStep_;
}

void Skirmish::Deploy(const SkirmishSetup& setup) {
    timeLimit_ = setup.timeLimit;
    // Time is counted from here, so steps the world ran before the armies arrived do not use up
    // the limit.
    deployedAtStep_ = world_.time().fixedStepCount;
    const std::vector<Placement> player = PlaceArmy(setup.player, true);
    const std::vector<Placement> enemy = PlaceArmy(setup.enemy, false);
    // Units act in each fixed step in the order they were spawned, and between two equal units
    // that meet at the same moment the one acting first strikes first: an army spawned whole
    // before the other would win most even fights. So the armies are spawned in turns, a unit
    // of each (front rows first), the side that goes first changing from one pair to the next
    // and, for the first pair, drawn from the battle's seed.
    bool playerFirst = world_.random().Range(0, 2) == 0;
    // With two units a side and the player drawn first, the order is player, enemy, enemy, player.
    // When the shorter army runs out, the rest of the longer one follows alone.
    for (size_t i = 0; i < std::max(player.size(), enemy.size()); ++i, playerFirst = !playerFirst) {
        for (const std::vector<Placement>* side : {playerFirst ? &player : &enemy, playerFirst ? &enemy : &player}) {
            if (i < side->size()) factory_->SpawnUnit((*side)[i].type, (*side)[i].at, Prefixes::None);
        }
    }
}

bool Skirmish::Over() const {
    // Both counts are 0 until Deploy has run, so a battle that was never deployed is already over.
    if (referee_->playerAlive <= 0 || referee_->enemyAlive <= 0) return true;
    // Counted in whole steps: the float step would otherwise run one step past the limit.
    const auto limitSteps = static_cast<uint64_t>(std::ceil(timeLimit_ / fixedStep_ - 1e-3));
    return world_.time().fixedStepCount - deployedAtStep_ >= limitSteps;
}

bool Skirmish::Step() {
    if (Over()) return false;
    // The step count shows whether a frame really ran a fixed step. The loop stops as soon as it
    // changes and gives up after three frames, so a world that does not advance cannot hang this
    // call, though Run would keep calling.
    const uint64_t before = world_.time().fixedStepCount;
    // One fixed step per frame; a frame a hair short of the step (float sums) runs again.
    for (int i = 0; i < 3 && world_.time().fixedStepCount == before; ++i) world_.Frame(fixedStep_);
    // Asked again after the step, so the call that ends the battle already returns false.
    return !Over();
}

SkirmishResult Skirmish::Run() {
    auto start = std::chrono::steady_clock::now();
    while (Step()) {
    }
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return Result();
}

SkirmishResult Skirmish::Result() const {
    SkirmishResult r;
    r.playerSurvivors = referee_->playerAlive;
    r.enemySurvivors = referee_->enemyAlive;
    // A draw covers both sides standing at the time limit as well as both falling in the same
    // step.
    if (r.playerSurvivors > 0 && r.enemySurvivors <= 0) r.winner = "player";
    else if (r.enemySurvivors > 0 && r.playerSurvivors <= 0) r.winner = "enemy";
    else r.winner = "draw";
    r.battleTime = Rounded(battleTime(), 2);
    referee_->FillScores(r);
    r.wallSeconds = wallSeconds_;
    // Stays 0 if Run was not used, as with a battle driven by Step, since no wall time was
    // measured.
    r.speed = wallSeconds_ > 0 ? battleTime() / wallSeconds_ : 0;
    return r;
}

// ---- reports ----------------------------------------------------------------------------------

std::string FormatSkirmishText(const SkirmishResult& r) {
    std::string out;
    out += "winner: " + r.winner + "\n";
    out += "survivors: player " + std::to_string(r.playerSurvivors) + ", enemy " + std::to_string(r.enemySurvivors) + "\n";
    out += "battle time: " + Fixed(r.battleTime, 2) + " s\n";
    // Shared by all the rows below. snprintf cuts a longer row to fit, and the newline is then
    // lost with the rest.
    char line[256];
    std::snprintf(line, sizeof line, "%-18s %-7s %6s %9s %6s %10s\n", "unit", "side", "count", "survivors", "kills",
                  "damage");
    out += line;
    for (const SkirmishTypeStats& t : r.types) {
        // The widths are minimums: a longer key pushes its row to the right and is not cut. The
        // string made by Fixed lives until the whole call ends, so passing its c_str() here is
        // valid.
        std::snprintf(line, sizeof line, "%-18s %-7s %6d %9d %6d %10s\n", t.key.c_str(), t.side.c_str(), t.count,
                      t.survivors, t.kills, Fixed(t.damage, 1).c_str());
        out += line;
    }
    if (!r.summoned.empty()) {
        std::snprintf(line, sizeof line, "%-18s %-18s %-7s %6s %9s %6s %10s\n", "summoned", "raised by", "side", "count",
                      "survivors", "kills", "damage");
        out += line;
        for (const SkirmishTypeStats& t : r.summoned) {
            std::snprintf(line, sizeof line, "%-18s %-18s %-7s %6d %9d %6d %10s\n", t.key.c_str(), t.raisedBy.c_str(),
                          t.side.c_str(), t.count, t.survivors, t.kills, Fixed(t.damage, 1).c_str());
            out += line;
        }
    }
    if (!r.sources.empty()) {
        std::snprintf(line, sizeof line, "%-34s %-10s %10s %10s\n", "damage by source", "kind", "player", "enemy");
        out += line;
        for (const SkirmishSourceStats& s : r.sources) {
            std::snprintf(line, sizeof line, "%-34s %-10s %10s %10s\n", s.source.c_str(), s.kind.c_str(),
                          Fixed(s.player, 1).c_str(), Fixed(s.enemy, 1).c_str());
            out += line;
        }
    }
    out += "speed: " + Fixed(r.speed, 1) + " simulated seconds per wall second (" + Fixed(r.wallSeconds, 3) +
           " s wall time)\n";
    return out;
}

engine::json::Value SkirmishJson(const SkirmishResult& r) {
    using engine::json::Value;
    Value root = Value::MakeObject();
    root.Set("winner", Value(r.winner));
    Value survivors = Value::MakeObject();
    survivors.Set("player", Value(static_cast<int64_t>(r.playerSurvivors)));
    survivors.Set("enemy", Value(static_cast<int64_t>(r.enemySurvivors)));
    root.Set("survivors", std::move(survivors));
    root.Set("battle_time", Value(r.battleTime));
    Value kills = Value::MakeObject(), damage = Value::MakeObject(), units = Value::MakeArray();
    for (const SkirmishTypeStats& t : r.types) {
        // These two objects are keyed by type Key alone. That works for the deployed armies, where
        // the referee keeps one row per Key.
        kills.Set(t.key, Value(static_cast<int64_t>(t.kills)));
        damage.Set(t.key, Value(t.damage));
        units.Append(TypeStatsJson(t, false));
    }
    Value summoned = Value::MakeArray();
    // A Key can occur here once for each raiser and also among the deployed types, so these rows
    // would clash in the kills and damage objects. They appear only in their own array.
    for (const SkirmishTypeStats& t : r.summoned) {
        summoned.Append(TypeStatsJson(t, true));
    }
    root.Set("kills", std::move(kills));
    root.Set("damage", std::move(damage));
    root.Set("units", std::move(units));
    root.Set("summoned", std::move(summoned));
    Value sources = Value::MakeArray();
    for (const SkirmishSourceStats& s : r.sources) {
        Value v = Value::MakeObject();
        v.Set("source", Value(s.source));
        v.Set("kind", Value(s.kind));
        v.Set("player", Value(s.player));
        v.Set("enemy", Value(s.enemy));
        sources.Append(std::move(v));
    }
    root.Set("damage_by_source", std::move(sources));
    return root;
}

// Rounded to the same places as the text report, one for speed and three for seconds.
void AddSkirmishTiming(engine::json::Value& root, const SkirmishResult& r) {
    root.Set("speed", engine::json::Value(Rounded(r.speed, 1)));
    root.Set("wall_seconds", engine::json::Value(Rounded(r.wallSeconds, 3)));
}

std::string FormatSkirmishJson(const SkirmishResult& r) {
    engine::json::Value root = SkirmishJson(r);
    AddSkirmishTiming(root, r);
    engine::json::WriteOptions o;
    // Compact output, with a newline added so that the report ends its line.
    o.pretty = false;
    return engine::json::Write(root, o) + "\n";
}

}  // namespace game

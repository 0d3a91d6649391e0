#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector2.h"

namespace engine {
class Collider2D;
}

namespace game {

class Unit;

// The strategy with which a unit picks whom to fight. The unit asks at most once per search
// interval, with its detection range and target layers; strategies keep no state between calls.
class TargetBehavior : public engine::Behaviour {
public:
    // Searches around this behaviour's own position.
    virtual Unit* GetTarget(float detectionRange, engine::LayerMask targetLayers);
    // Searches around a given position; the base finds nobody.
    virtual Unit* GetTarget(engine::Vector2 positionOverride, float detectionRange, engine::LayerMask targetLayers);

    static void Describe(engine::TypeBuilder<TargetBehavior>&) {}

protected:
    // How a comparing strategy walks what the search found (see Pick).
    struct PickRule {
        bool larger = false;           // keeps a strictly larger key (else strictly smaller)
        float startBest = 0.0f;        // the key to beat
        bool skipNotAlive = false;     // skips units that are not alive (only Nearest)
        bool skipWithoutUnit = true;   // skips colliders that belong to no unit
        bool singleMustBeAlive = false;
    };
    // Key(collider, unit or null) -> float. Ties go to the one found first.
    template <class Key>
    static Unit* Pick(const std::vector<engine::Collider2D*>& found, const PickRule& rule, Key key);

    // Every collider on the layers that overlaps the circle, in the physics' stable order.
    std::vector<engine::Collider2D*> Find(engine::Vector2 center, float radius, engine::LayerMask layers) const;
    engine::Vector2 position2D() const;
    static Unit* UnitOf(const engine::Collider2D* c);
    // Where a find stands: its unit, or the collider itself when it belongs to none.
    static engine::Vector2 PositionOf(const engine::Collider2D* c, const Unit* u);
    static bool IsAliveUnit(const Unit* u);
};

template <class Key>
Unit* TargetBehavior::Pick(const std::vector<engine::Collider2D*>& found, const PickRule& rule, Key key) {
    if (found.empty()) return nullptr;
    if (found.size() == 1) {
        Unit* u = UnitOf(found.front());
        if (rule.singleMustBeAlive && !IsAliveUnit(u)) return nullptr;
        return u;
    }
    float best = rule.startBest;
    Unit* bestUnit = nullptr;
    for (engine::Collider2D* c : found) {
        if (c == nullptr) continue;
        Unit* u = UnitOf(c);
        if (u == nullptr && rule.skipWithoutUnit) continue;
        if (rule.skipNotAlive && !IsAliveUnit(u)) continue;
        float k = key(c, u);
        if (rule.larger ? k > best : k < best) {
            best = k;
            bestUnit = u;
        }
    }
    return bestUnit;
}

}  // namespace game

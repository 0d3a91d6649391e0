#pragma once

#include <string>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

namespace game {

class Unit;
class VFX;

// Surrounds its unit, from each spawn to its final death, with AmountToSpawn objects (from the
// generic pool under Key) evenly spaced from StartAngle on a circle of StartRadius, turning
// OrbitSpeed degrees a second. Objects that implement I_Generic learn the unit as their owner
// (an orbiting bone hurts with its strength). Units tagged Area get objects enlarged by the run's
// area bonus; the orbit itself keeps its radius. The objects go back to the pool when the unit
// dies for good or leaves the field.
class ObjectOrbiter : public engine::Behaviour {
public:
    std::string Key;
    const engine::GameObject* ObjToOrbit = nullptr;
    int AmountToSpawn = 1;
    float StartAngle = 0.0f;  // degrees
    float StartRadius = 1.0f;
    float OrbitSpeed = 1.0f;  // degrees a second
    const VFX* VFX_OnObjSpawn = nullptr;
    const VFX* VFX_OnObjDeath = nullptr;

    Unit* owner = nullptr;
    std::vector<engine::Ref<engine::GameObject>> objectsToOrbit;
    std::vector<float> objectsToOrbitAngle;  // degrees, in the same order
    bool canOrbit = false;
    float finalRadius = 1.0f;
    engine::Vector3 finalScale{1, 1, 1};

    // Spawns the ring, with the run's area bonus given (the game passes the mutations' bonus).
    void OnOwnerSpawn(float areaBonus);
    void OnOwnerDeath();

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<ObjectOrbiter>& t);
};

}  // namespace game

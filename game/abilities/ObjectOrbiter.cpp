/*
 * Keeps a ring of pooled objects circling a unit. The unit's spawn event builds the ring,
 * FixedUpdate advances each stored angle and places the object from it, and OnOwnerDeath returns
 * the objects to the factory's pool. Objects and angles sit in two parallel vectors that must grow
 * and be cleared together. The canOrbit flag lets FixedUpdate work only between a finished spawn
 * and the next teardown.
 */
#include "game/abilities/ObjectOrbiter.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/abilities/I_Generic.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/units/BattleServices.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

namespace {
// Angles run counter-clockwise from the positive x axis: centre (2, 3), radius 1 and 90 degrees
// give (2, 4).
engine::Vector2 OnCircle(engine::Vector2 centre, float radius, float degrees) {
    const float a = degrees * engine::Mathf::Deg2Rad;
    return centre + engine::Vector2{std::cos(a), std::sin(a)} * radius;
}
}  // namespace

void ObjectOrbiter::Describe(engine::TypeBuilder<ObjectOrbiter>& t) {
    t.Field("Key", &ObjectOrbiter::Key)
        .Field("ObjToOrbit", &ObjectOrbiter::ObjToOrbit)
        .Field("AmountToSpawn", &ObjectOrbiter::AmountToSpawn).Range(engine::ranges::kCount)
        .Field("StartAngle", &ObjectOrbiter::StartAngle).Range(-360, 360)
        .Field("StartRadius", &ObjectOrbiter::StartRadius).Range(engine::ranges::kDistance)
        .Field("OrbitSpeed", &ObjectOrbiter::OrbitSpeed).Range(-3600, 3600)
        .Field("VFX_OnObjSpawn", &ObjectOrbiter::VFX_OnObjSpawn)
        .Field("VFX_OnObjDeath", &ObjectOrbiter::VFX_OnObjDeath);
}

void ObjectOrbiter::Awake() {
    owner = GetComponent<Unit>();
    // The area bonus is looked up when the spawn event fires, not here in Awake, so each new life
    // gets the value current at that moment.
    if (owner != nullptr) owner->OnSpawn.AddListener(this, [this] { OnOwnerSpawn(battle::PlayerMinionBonuses().area); });
    if (auto* health = GetComponent<HealthSystem>()) health->OnDeath.AddListener(this, [this] { OnOwnerDeath(); });
}

void ObjectOrbiter::OnOwnerSpawn(float areaBonus) {
    // A unit set up again without a final death first (reused straight away) keeps one ring.
    OnOwnerDeath();
    if (ObjToOrbit == nullptr || AmountToSpawn <= 0 || owner == nullptr) return;
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr) return;
    // Reset only after the old ring is gone, since OnOwnerDeath sizes its effects by the previous
    // finalScale.
    finalScale = {1, 1, 1};
    if (owner->UnitData != nullptr && HasAnyTag(owner->UnitData->tag, MinionTags::Area)) {
        // The floor keeps the objects from shrinking to nothing or flipping: a bonus of 0 gives
        // 0.1, while 1.5 stays 1.5.
        const float s = std::max(areaBonus, 0.1f);
        finalScale = {s, s, s};
    }
    finalRadius = StartRadius * finalScale.x;
    const engine::Vector2 centre = owner->position2D();
    for (int i = 0; i < AmountToSpawn; ++i) {
        // Four objects with a StartAngle of 45 get 45, 135, 225 and 315 degrees.
        const float angle = StartAngle + static_cast<float>(i) * 360.0f / static_cast<float>(AmountToSpawn);
        const engine::Vector2 at = OnCircle(centre, finalRadius, angle);
        engine::GameObject* object = factory->SpawnGeneric(Key, ObjToOrbit, at, engine::Quaternion::identity());
        // A failed spawn leaves a gap in the ring. Nothing is pushed to either vector, so their
        // indices still match.
        if (object == nullptr) continue;
        object->transform()->SetLocalScale(finalScale);
        battle::SpawnVFX(VFX_OnObjSpawn, at, finalScale.x);
        for (const auto& component : object->components()) {
            if (auto* generic = dynamic_cast<I_Generic*>(component.get())) generic->SetOwner(owner);
        }
        objectsToOrbit.emplace_back(object);
        objectsToOrbitAngle.push_back(angle);
    }
    canOrbit = true;
}

void ObjectOrbiter::FixedUpdate() {
    if (!canOrbit || owner == nullptr) return;
    // An OrbitSpeed of 90 with a fixed step of 0.02 s turns the ring 1.8 degrees per step; a
    // negative speed turns it clockwise.
    const float turn = OrbitSpeed * world().time().fixedDeltaTime;
    const engine::Vector2 centre = owner->position2D();
    for (size_t i = 0; i < objectsToOrbit.size(); ++i) {
        objectsToOrbitAngle[i] += turn;
        engine::GameObject* object = objectsToOrbit[i].get();
        // The reference can come back null once its object is gone; the entry stays in place so
        // the other indices do not shift.
        if (object == nullptr) continue;
        const engine::Vector2 at = OnCircle(centre, StartRadius, objectsToOrbitAngle[i]);
        object->transform()->SetPosition({at.x, at.y, 0.0f});
    }
}

// Runs on death, on disable and before each new ring. Repeating it is harmless, because the first
// call empties both vectors and leaves the next one nothing to return.
void ObjectOrbiter::OnOwnerDeath() {
    canOrbit = false;
    // Torn down with the battle's objects, the ring goes with them.
    const bool tearingDown = IsDestroyed() || gameObject()->IsDestroyed();
    ObjectFactory* factory = ObjectFactory::Instance.get();
    for (const engine::Ref<engine::GameObject>& ref : objectsToOrbit) {
        engine::GameObject* object = ref.get();
        if (object == nullptr || tearingDown || object->IsDestroyed()) continue;
        const engine::Vector3 p = object->transform()->position();
        battle::SpawnVFX(VFX_OnObjDeath, {p.x, p.y}, finalScale.x);
        // Switched off before it is handed over, so that an object waiting in the pool is not left
        // visible on the field.
        object->SetActive(false);
        if (factory != nullptr) factory->AddGenericToPool(Key, object);
    }
    objectsToOrbit.clear();
    objectsToOrbitAngle.clear();
}

void ObjectOrbiter::OnDisable() { OnOwnerDeath(); }

}  // namespace game

/*
 * Plays one effect when the marker is switched on and another when it is switched off, then files
 * the object in the generic pool. Both steps go through the factory, and without one nothing
 * happens.
 */
#include "game/factory/Gravestone.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"

namespace game {

namespace {
engine::Vector2 Flat(engine::Vector3 p) { return {p.x, p.y}; }
}  // namespace

void Gravestone::OnEnable() {
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) {
        factory->SpawnVFX(DeathVFX, Flat(transform()->position()), 1.0f);
    }
}

void Gravestone::OnDisable() {
    ObjectFactory* factory = ObjectFactory::Instance.get();
    if (factory == nullptr) return;
    // While the factory is clearing the field or switched off, this call and the next do nothing,
    // so no revive effect appears.
    factory->SpawnVFX(ReviveVFX, Flat(transform()->position()), 1.0f);
    factory->AddGenericToPool(Key, gameObject());
}

void Gravestone::Describe(engine::TypeBuilder<Gravestone>& t) {
    t.Field("Key", &Gravestone::Key).Field("DeathVFX", &Gravestone::DeathVFX).Field("ReviveVFX", &Gravestone::ReviveVFX);
}

}  // namespace game

/*
 * Carries a pooled action object through one use on behalf of a unit. Fire takes a copy from the
 * generic pool and passes it to InitAction, which sets the owner before RunAction starts.
 * Switching the object off, through ActionComplete or otherwise, leads to OnDisable, which drops
 * the owner and files the object under its Key for a later Fire.
 */
#include "game/custom_actions/CustomActionSystem.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/RaisedByScope.h"
#include "game/units/BattleServices.h"
#include "game/units/Unit.h"

namespace game {

void CustomActionSystem::Describe(engine::TypeBuilder<CustomActionSystem>& t) { t.Field("Key", &CustomActionSystem::Key); }

CustomActionSystem* CustomActionSystem::Fire(const CustomActionSystem* action, engine::Vector2 position, Unit* owner) {
    if (action == nullptr) return nullptr;
    // Whatever the action and its object bring onto the field, they bring for the owner.
    RaisedByScope raising(owner);
    engine::GameObject* go = battle::SpawnGeneric(action->Key, action->gameObject(), position);
    if (go == nullptr) return nullptr;
    auto* copy = go->GetComponent<CustomActionSystem>();
    if (copy == nullptr) {
        go->SetActive(false);
        return nullptr;
    }
    copy->InitAction(owner);
    // An action that calls ActionComplete inside RunAction is already switched off and without an
    // owner here.
    return copy;
}

void CustomActionSystem::InitAction(Unit* newOwningUnit) {
    gameObject()->SetActive(true);
    owningUnit = newOwningUnit;
    RunAction();
}

void CustomActionSystem::ActionComplete() { gameObject()->SetActive(false); }

void CustomActionSystem::OnDisable() {
    owningUnit = nullptr;
    // An object being destroyed must stay out of the pool, since it could not be reused.
    if (IsDestroyed() || gameObject()->IsDestroyed()) return;
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->AddGenericToPool(Key, gameObject());
}

engine::Vector2 CustomActionSystem::position2D() const {
    engine::Vector3 p = transform()->position();
    return {p.x, p.y};
}

}  // namespace game

/*
 * Swaps the drawn circle for a forbidden unit, and needs the player, the circle and the mutation
 * data all present before it touches the battlefield.
 */
#include "game/mutation/Mutation_ForbiddenMinion.h"

#include "engine/content/TypeBuilder.h"
#include "game/circles/SummoningCircle.h"
#include "game/factory/ObjectFactory.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/Player.h"

namespace game {

void Mutation_ForbiddenMinion::ActivateMutation(const SO_Mutation* m) {
    setMutationData(m);
    Player* player = Player::Instance.get();
    SummoningCircle* circle = player != nullptr ? player->GetValidCircle() : nullptr;
    if (circle == nullptr || m == nullptr) return;
    // The spot is read while the circle still stands, because RemoveSummoningCircle marks it for
    // destruction.
    const engine::Vector2 at = circle->position2D();
    // The factory clamps the spot into the battlefield.
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->SpawnUnit(m->ForbiddenMinion, at, Prefixes::None);
    player->RemoveSummoningCircle(circle);
    PlayActivateSound();
}

void Mutation_ForbiddenMinion::Describe(engine::TypeBuilder<Mutation_ForbiddenMinion>& t) { t.Base<BaseMutation>(); }

}  // namespace game

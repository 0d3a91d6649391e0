/*
 * Plays the activation sound and does nothing more: the mutation data handed in goes unread.
 */
#include "game/mutation/Mutation_Custom.h"

#include "engine/content/TypeBuilder.h"

namespace game {

void Mutation_Custom::ActivateMutation(const SO_Mutation* /*mutationData*/) { PlayActivateSound(); }

void Mutation_Custom::Describe(engine::TypeBuilder<Mutation_Custom>& t) { t.Base<BaseMutation>(); }

}  // namespace game

/*
 * Gives a rarity its word and its colour, and registers the designer fields of a mutation with
 * their limits. The two switches stand side by side and must grow together: a rarity added to one
 * alone would pair its own word with white, or its own colour with "COMMON".
 */
#include "game/mutation/SO_Mutation.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Sprite.h"
#include "game/mutation/BaseMutation.h"
#include "game/units/SO_Unit.h"

namespace game {

// Normal has no case of its own and shares the default with unknown values, so a number outside
// the enum still gets a word.
const char* MutationRarityLabel(MutationRarity rarity) {
    switch (rarity) {
        case MutationRarity::Advance: return "ADVANCED";
        case MutationRarity::Unique: return "UNIQUE";
        case MutationRarity::Evolution: return "EVOLUTION";
        case MutationRarity::Hero: return "HERO";
        case MutationRarity::Forbidden: return "FORBIDDEN";
        default: return "COMMON";
    }
}

engine::Color MutationRarityTint(MutationRarity rarity) {
    switch (rarity) {
        case MutationRarity::Advance: return engine::Color::FromBytes(0xFF, 0xFF, 0x00);
        case MutationRarity::Unique: return engine::Color::FromBytes(0xFF, 0xA5, 0x00);
        case MutationRarity::Evolution: return engine::Color::FromBytes(0xB6, 0xFF, 0x00);
        case MutationRarity::Hero: return engine::Color::FromBytes(0x00, 0xFF, 0xFF);
        case MutationRarity::Forbidden: return engine::Color::FromBytes(0xFF, 0x00, 0x00);
        default: return engine::Color::white();
    }
}

void SO_Mutation::Describe(engine::TypeBuilder<SO_Mutation>& t) {
    // Contributions may be negative (a trade); ten times the base either way is already absurd.
    constexpr double kShare = 10.0;
    // The template is the one field marked as required; the unit references may stay empty, as
    // each kind reads only its own. Crit has the narrow range because it is added to a chance,
    // where 1 already means certainty.
    t.Field("UID", &SO_Mutation::UID)
        .Field("Icon", &SO_Mutation::Icon)
        .Field("Name", &SO_Mutation::Name)
        .Field("Rarity", &SO_Mutation::Rarity)
        .Field("Description", &SO_Mutation::Description)
        .Field("MutationTemplate", &SO_Mutation::MutationTemplate).Required()
        .Field("Health", &SO_Mutation::Health).Range(-kShare, kShare)
        .Field("Damage", &SO_Mutation::Damage).Range(-kShare, kShare)
        .Field("ASPD", &SO_Mutation::ASPD).Range(-kShare, kShare)
        .Field("Crit", &SO_Mutation::Crit).Range(-1, 1)
        .Field("Range", &SO_Mutation::Range).Range(-kShare, kShare)
        .Field("Area", &SO_Mutation::Area).Range(-kShare, kShare)
        .Field("Life", &SO_Mutation::Life).Range(-1000, 1000)
        .Field("MinionBaseType", &SO_Mutation::MinionBaseType)
        .Field("MinionEvolution", &SO_Mutation::MinionEvolution)
        .Field("HeroEvolution", &SO_Mutation::HeroEvolution)
        .Field("ForbiddenMinion", &SO_Mutation::ForbiddenMinion);
}

}  // namespace game

#include "game/ContentTypes.h"

#include "engine/ContentTypes.h"
#include "engine/content/TypeRegistry.h"
#include "game/attack/AttackSystem.h"
#include "game/attack/AttackSystem_Instant.h"
#include "game/attack/AttackSystem_InstantAOE.h"
#include "game/attack/AttackSystem_Projectile.h"
#include "game/behaviors/TargetBehavior.h"
#include "game/behaviors/TargetBehavior_Condition_MinDistance.h"
#include "game/behaviors/TargetBehavior_Furthest.h"
#include "game/behaviors/TargetBehavior_HighestArmor.h"
#include "game/behaviors/TargetBehavior_HighestHealth.h"
#include "game/behaviors/TargetBehavior_HighestMaxHealth.h"
#include "game/behaviors/TargetBehavior_HighestPriority.h"
#include "game/behaviors/TargetBehavior_LowestArmor.h"
#include "game/behaviors/TargetBehavior_LowestHealth.h"
#include "game/behaviors/TargetBehavior_LowestMaxHealth.h"
#include "game/behaviors/TargetBehavior_LowestPriority.h"
#include "game/behaviors/TargetBehavior_Nearest.h"
#include "game/behaviors/TargetBehavior_Random.h"
#include "game/factory/FloatingText.h"
#include "game/factory/Gravestone.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/factory/VFXLifetime.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/SFX.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/Utilities.h"
#include "game/necromancer/Player.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/projectile/Projectile.h"
#include "game/showcase/ShowcaseController.h"
#include "game/ui/HealthBar.h"
#include "game/ui/UI_SaveNotice.h"
#include "game/ui/UI_SpeedyGhost.h"
#include "game/ui/UI_UnitCounter.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"

namespace game {

void RegisterContentTypes(engine::TypeRegistry& types) {
    engine::RegisterContentTypes(types);

    // Units and combat.
    types.Register<SO_Unit>();
    types.Register<Unit>();
    types.Register<HealthSystem>();
    types.Register<AttackSystem>();
    types.Register<AttackSystem_Instant>();
    types.Register<AttackSystem_InstantAOE>();
    types.Register<AttackSystem_Projectile>();
    types.Register<TargetBehavior>();
    types.Register<TargetBehavior_Nearest>();
    types.Register<TargetBehavior_Furthest>();
    types.Register<TargetBehavior_HighestHealth>();
    types.Register<TargetBehavior_HighestMaxHealth>();
    types.Register<TargetBehavior_HighestArmor>();
    types.Register<TargetBehavior_HighestPriority>();
    types.Register<TargetBehavior_LowestHealth>();
    types.Register<TargetBehavior_LowestMaxHealth>();
    types.Register<TargetBehavior_LowestArmor>();
    types.Register<TargetBehavior_LowestPriority>();
    types.Register<TargetBehavior_Random>();
    types.Register<TargetBehavior_Condition_MinDistance>();
    types.Register<Projectile>();
    types.Register<HealthBar>();
    types.Register<UI_UnitCounter>();

    // The showcase scene.
    types.Register<ShowcaseController>();

    // Game flow, factory and effects, progression, save file.
    types.Register<GameManager>();
    types.Register<GameStats>();
    types.Register<Utilities>();
    types.Register<SFX>();
    types.Register<SceneLoader>();
    types.Register<ObjectFactory>();
    types.Register<VFX>();
    types.Register<VFXLifetime>();
    types.Register<Gravestone>();
    types.Register<FloatingText>();
    types.Register<Player>();
    types.Register<SaveLoadSystem>();
    types.Register<UI_SpeedyGhost>();
    types.Register<UI_SaveNotice>();
    types.Register<SO_MinionUpgrade>();
}

}  // namespace game

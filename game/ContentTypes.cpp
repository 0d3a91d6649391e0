/*
 * Fills a type registry with the classes that the game's content may name, so that the content
 * loader can build them by name. The engine's own types go in first, then the game's in groups by
 * feature, and last those that RegisterProgressionContentTypes adds. State passes through the one
 * registry the caller hands in; the code here keeps none of its own. As in the examples, this has
 * to run before an AssetDatabase built on that registry loads a folder. A new type needs two edits
 * here, its header among the includes and a Register line in a group.
 */
#include "game/ContentTypes.h"

#include "engine/ContentTypes.h"
#include "engine/content/TypeRegistry.h"
#include "game/abilities/ApplyDebuffOnAttack.h"
#include "game/abilities/BansheeHaunt.h"
#include "game/abilities/ChargeToTarget.h"
#include "game/abilities/CloneSelf.h"
#include "game/abilities/CollisionDamage_ScaleByOwner.h"
#include "game/abilities/DamagePulse.h"
#include "game/abilities/EveryXAttack.h"
#include "game/abilities/FollowupAttack.h"
#include "game/abilities/HealBlast.h"
#include "game/abilities/HealPulse.h"
#include "game/abilities/HealPulse_BuffOnRevive.h"
#include "game/abilities/IntervalCast.h"
#include "game/abilities/LineSlam.h"
#include "game/abilities/ModifyNecromancyByMaxHealth.h"
#include "game/abilities/Necromancy.h"
#include "game/abilities/NecromancyRetinue.h"
#include "game/abilities/Necromancy_CostHealth.h"
#include "game/abilities/Necromancy_v2.h"
#include "game/abilities/ObjectOrbiter.h"
#include "game/abilities/PetrifyUnit.h"
#include "game/abilities/ReflectDamage.h"
#include "game/abilities/SpawnMinion.h"
#include "game/abilities/SpiritMediumUnleash.h"
#include "game/abilities/TeleportBackwards.h"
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
#include "game/buff_debuff/BuffDebuff.h"
#include "game/buff_debuff/BuffDebuffHandler.h"
#include "game/buff_debuff/Buff_FlaskOfEternalRage.h"
#include "game/buff_debuff/Debuff_ChanceToSpawnMinionOnTargetDeath.h"
#include "game/buff_debuff/Debuff_DamageOverTime.h"
#include "game/buff_debuff/Debuff_HealthLoss.h"
#include "game/buff_debuff/Debuff_KillOnExpire.h"
#include "game/buff_debuff/Debuff_LivingBomb.h"
#include "game/buff_debuff/Debuff_LoseFlatHealthPerTick.h"
#include "game/buff_debuff/Debuff_LosePercentageHealthPerTick.h"
#include "game/buff_debuff/Debuff_Petrification.h"
#include "game/circles/CircleManager.h"
#include "game/circles/CraftingCircleAugment.h"
#include "game/circles/SO_SummoningCircle.h"
#include "game/circles/SummoningCircle.h"
#include "game/custom_actions/CA_Barrage.h"
#include "game/custom_actions/CA_DealDamage_SingleTarget.h"
#include "game/custom_actions/CA_Explode.h"
#include "game/custom_actions/CA_Explode_HealthDamage.h"
#include "game/custom_actions/CA_GrantEssenceFromDamage.h"
#include "game/custom_actions/CA_GrantEssenceFromPlayerLevel.h"
#include "game/custom_actions/CA_GrantFlatEssence.h"
#include "game/custom_actions/CA_HealArea.h"
#include "game/custom_actions/CA_HealSelf.h"
#include "game/custom_actions/CA_KillSelf.h"
#include "game/custom_actions/CA_ModifyPlayerStats.h"
#include "game/custom_actions/CA_ModifyUnitStats.h"
#include "game/custom_actions/CA_SpawnProjectile.h"
#include "game/custom_actions/CA_SummonMinion.h"
#include "game/custom_actions/CustomActionSystem.h"
#include "game/factory/FloatingText.h"
#include "game/factory/Gravestone.h"
#include "game/factory/ObjectFactory.h"
#include "game/factory/VFX.h"
#include "game/factory/VFXLifetime.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/flow/SFX.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/StartBattleOnLoad.h"
#include "game/flow/Utilities.h"
#include "game/listeners/UnitListener.h"
#include "game/listeners/UnitListener_DamageTaken.h"
#include "game/listeners/UnitListener_Death.h"
#include "game/listeners/UnitListener_OnAttack.h"
#include "game/listeners/UnitListener_OnCrit.h"
#include "game/listeners/UnitListener_OnDealDamage.h"
#include "game/listeners/UnitListener_OnRevived.h"
#include "game/mutation/BaseMutation.h"
#include "game/mutation/MutationManager.h"
#include "game/mutation/Mutation_Custom.h"
#include "game/mutation/Mutation_ForbiddenMinion.h"
#include "game/mutation/Mutation_HeroEvolution.h"
#include "game/mutation/Mutation_MinionEvolution.h"
#include "game/mutation/Mutation_Stats.h"
#include "game/mutation/SO_Mutation.h"
#include "game/necromancer/Graveyard.h"
#include "game/necromancer/NecromancerSpriteGroup.h"
#include "game/necromancer/Player.h"
#include "game/necromancer/PlayerEditMode.h"
#include "game/necromancer/SO_Necromancer.h"
#include "game/necromancer/SO_Player.h"
#include "game/overlord/Overlord.h"
#include "game/overlord/SO_Overlord.h"
#include "game/persistence/SaveLoadSystem.h"
#include "game/powers/PowerSystem.h"
#include "game/powers/PowerSystem_ActivateCircle.h"
#include "game/powers/PowerSystem_AddMutation.h"
#include "game/powers/PowerSystem_ApplyBuffDebuffToMinions.h"
#include "game/powers/PowerSystem_ApplyBuffDebuffToMinionsWithTags.h"
#include "game/powers/PowerSystem_ChanceToEvolveMinionOnSpawn.h"
#include "game/powers/PowerSystem_ConsumeMinionForEssence.h"
#include "game/powers/PowerSystem_FireProjectileAtTargetOnMinionSpawn.h"
#include "game/powers/PowerSystem_HealNecromancer.h"
#include "game/powers/PowerSystem_InfernalPortal.h"
#include "game/powers/PowerSystem_KillAllEnemies.h"
#include "game/powers/PowerSystem_MeteorStorm.h"
#include "game/powers/PowerSystem_ModifyCircleStats.h"
#include "game/powers/PowerSystem_ModifyMinionStats.h"
#include "game/powers/PowerSystem_ModifyMinionStatsPerLevel.h"
#include "game/powers/PowerSystem_ModifyMutationStats.h"
#include "game/powers/PowerSystem_ModifyPlayerStats.h"
#include "game/powers/PowerSystem_NecromancerAttack.h"
#include "game/powers/PowerSystem_NecromancerHealOnMinionTypeSpawn.h"
#include "game/powers/PowerSystem_PetrifyMinion.h"
#include "game/powers/PowerSystem_ProjectileOnMinionSpawn.h"
#include "game/powers/PowerSystem_ReanimateMinionType.h"
#include "game/powers/PowerSystem_ReduceNecromancerHealth.h"
#include "game/powers/PowerSystem_RemoveBossHealthByPercentage.h"
#include "game/powers/SO_Power.h"
#include "game/progression/ProgressionContentTypes.h"
#include "game/progression/SO_MinionUpgrade.h"
#include "game/projectile/Projectile.h"
#include "game/projectile/ProjectileAddon_NoRotateKeepOffset.h"
#include "game/projectile/ProjectileListener_Destination.h"
#include "game/projectile/Projectile_AOE.h"
#include "game/projectile/Projectile_Barrage.h"
#include "game/projectile/Projectile_Boomerang.h"
#include "game/projectile/Projectile_Bounce.h"
#include "game/projectile/Projectile_MovingBeam.h"
#include "game/projectile/Projectile_Sine.h"
#include "game/showcase/ShowcaseController.h"
#include "game/ui/HealthBar.h"
#include "game/ui/UI_AffordableButton.h"
#include "game/ui/UI_CircleStats.h"
#include "game/ui/TiledGround.h"
#include "game/ui/UI_FollowWorldPoint.h"
#include "game/ui/UI_CreditsPage.h"
#include "game/ui/UI_EnableButtonAfterShortDelay.h"
#include "game/ui/UI_HelpPage.h"
#include "game/ui/UI_HelpPageLoader.h"
#include "game/ui/UI_HighlightMover.h"
#include "game/ui/UI_LeaveBattle.h"
#include "game/ui/UI_MinionClickReaction.h"
#include "game/ui/UI_RotateAroundTarget.h"
#include "game/ui/UI_SafeAreaPadding.h"
#include "game/ui/UI_SpriteBookFlipper.h"
#include "game/ui/UI_MinionStats.h"
#include "game/ui/UI_MutationChoice.h"
#include "game/ui/UI_PageTransition.h"
#include "game/ui/UI_TomeInfo.h"
#include "game/ui/UI_TotalMinionMutationStat.h"
#include "game/ui/UI_SaveNotice.h"
#include "game/ui/UI_SpeedyGhost.h"
#include "game/ui/UI_UnitCounter.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/presentation/AbsoluteScale.h"
#include "game/presentation/FloatingGhost.h"
#include "game/presentation/KeepOffset.h"
#include "game/presentation/NoRotation.h"
#include "game/presentation/RandomSprite.h"
#include "game/presentation/SpinObject.h"
#include "game/presentation/StayInPlace.h"
#include "game/waves/ArmyFormationSpawner.h"
#include "game/waves/BossDeath.h"
#include "game/waves/Boss_MoonFall.h"
#include "game/waves/Boss_PromoteUnit.h"
#include "game/waves/Enemy_DamageScaleByMinionCount.h"
#include "game/waves/SO_EliteWave.h"
#include "game/waves/SO_EnemyBattleData.h"
#include "game/waves/SO_Wave.h"
#include "game/waves/WaveManager.h"

namespace game {

// Runs straight through with no branch and no result, so a caller learns nothing from it about a
// type left off the list. A forgotten Register line still compiles; the gap shows up only when
// something looks the type up in the registry, such as content that uses it. Call it once per
// registry, since a second call would repeat every registration below.
void RegisterContentTypes(engine::TypeRegistry& types) {
    // The engine:: prefix is needed: inside namespace game the bare name finds this very function,
    // and the argument's namespace brings in the engine's function too. Because the engine's types
    // are added here, a caller of this function should not register them separately on the same
    // registry.
    engine::RegisterContentTypes(types);

    // Units and combat.
    types.Register<SO_Unit>();
    // Register takes components and data assets through the same call, as the template example
    // does with Wick, a Behaviour, and SO_Candle, a DataAsset. Records held by value and
    // enumerations need no line in this list: in that example BurnStage and Wax are read through
    // the fields that use them.
    types.Register<Unit>();
    // No name is passed, so the registry takes it from the class itself: the component example
    // registers example::Lantern and finds it again as "Lantern", without the namespace. Renaming
    // a class therefore changes the name by which it is looked up, and content that uses the old
    // name has to change with it.
    types.Register<HealthSystem>();
    // The general type stands ahead of its variants, here and in the families below. The component
    // example keeps the same order, registering Lamp before Lantern, whose Describe takes in
    // Lamp's fields with t.Base<Lamp>(). Being abstract is no reason to leave a base out, for Lamp
    // is abstract and is registered too.
    types.Register<AttackSystem>();
    types.Register<AttackSystem_Instant>();
    types.Register<AttackSystem_InstantAOE>();
    types.Register<AttackSystem_Projectile>();
    // Each variant is a type of its own to the registry, so registering this one does not bring in
    // the ones below; a new variant needs its own line even if it adds no fields.
    types.Register<TargetBehavior>();
    types.Register<TargetBehavior_Nearest>();
    types.Register<TargetBehavior_Furthest>();
    // The Highest and Lowest types are listed in the same order, health, max health, armor,
    // priority, which makes a type lacking its counterpart easy to spot.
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
    // Register is a template over the class, so the full definition must be visible here; a
    // forward declaration would not do. That is why the headers of the whole family are included
    // above.
    types.Register<Projectile>();
    types.Register<Projectile_AOE>();
    types.Register<Projectile_Barrage>();
    types.Register<Projectile_Boomerang>();
    types.Register<Projectile_Bounce>();
    types.Register<Projectile_MovingBeam>();
    types.Register<Projectile_Sine>();
    types.Register<ProjectileAddon_NoRotateKeepOffset>();
    types.Register<ProjectileListener_Destination>();
    // Groups follow the feature a type serves, not its folder: this header and the next type's
    // come from game/ui, yet both are registered with the units. Search the whole function for a
    // type before adding a line for it.
    types.Register<HealthBar>();
    types.Register<UI_UnitCounter>();

    // Effects, actions and the listeners that fire them.
    types.Register<BuffDebuff>();
    // From here to Debuff_Petrification the specific effects run in alphabetical order after the
    // two general types, matching the order of their includes.
    types.Register<BuffDebuffHandler>();
    types.Register<Buff_FlaskOfEternalRage>();
    types.Register<Debuff_ChanceToSpawnMinionOnTargetDeath>();
    types.Register<Debuff_DamageOverTime>();
    types.Register<Debuff_HealthLoss>();
    types.Register<Debuff_KillOnExpire>();
    types.Register<Debuff_LivingBomb>();
    types.Register<Debuff_LoseFlatHealthPerTick>();
    types.Register<Debuff_LosePercentageHealthPerTick>();
    types.Register<Debuff_Petrification>();
    // Listed before the CA_ types, although its header comes after theirs in the alphabetical
    // includes. Keep it in front when sorting or adding actions.
    types.Register<CustomActionSystem>();
    types.Register<CA_Barrage>();
    types.Register<CA_DealDamage_SingleTarget>();
    types.Register<CA_Explode>();
    types.Register<CA_Explode_HealthDamage>();
    types.Register<CA_GrantEssenceFromDamage>();
    types.Register<CA_GrantEssenceFromPlayerLevel>();
    types.Register<CA_GrantFlatEssence>();
    types.Register<CA_HealArea>();
    types.Register<CA_HealSelf>();
    types.Register<CA_KillSelf>();
    types.Register<CA_ModifyPlayerStats>();
    types.Register<CA_ModifyUnitStats>();
    types.Register<CA_SpawnProjectile>();
    types.Register<CA_SummonMinion>();
    // As with the actions, the general listener comes first and the specific ones follow by name.
    types.Register<UnitListener>();
    types.Register<UnitListener_DamageTaken>();
    types.Register<UnitListener_Death>();
    types.Register<UnitListener_OnAttack>();
    types.Register<UnitListener_OnCrit>();
    types.Register<UnitListener_OnDealDamage>();
    types.Register<UnitListener_OnRevived>();
    // This type and PetrifyUnit have their headers in game/abilities but are registered with the
    // effects, so they do not appear again in the ability list that follows.
    types.Register<ApplyDebuffOnAttack>();
    types.Register<PetrifyUnit>();
    // The summoners and the unit abilities.
    types.Register<NecromancyRetinue>();
    // Stays ahead of Necromancy_v2 and Necromancy_CostHealth, which carry its name as a prefix.
    // Before moving any of them, check which type each one's Describe names with Base.
    types.Register<Necromancy>();
    types.Register<Necromancy_v2>();
    types.Register<Necromancy_CostHealth>();
    types.Register<ModifyNecromancyByMaxHealth>();
    types.Register<ChargeToTarget>();
    types.Register<BansheeHaunt>();
    types.Register<CloneSelf>();
    types.Register<EveryXAttack>();
    types.Register<FollowupAttack>();
    types.Register<LineSlam>();
    types.Register<ReflectDamage>();
    types.Register<SpiritMediumUnleash>();
    types.Register<TeleportBackwards>();
    types.Register<DamagePulse>();
    // Precedes HealPulse_BuffOnRevive for the same reason: the more general name goes in first.
    types.Register<HealPulse>();
    types.Register<HealPulse_BuffOnRevive>();
    types.Register<HealBlast>();
    types.Register<IntervalCast>();
    types.Register<ObjectOrbiter>();
    types.Register<CollisionDamage_ScaleByOwner>();
    types.Register<SpawnMinion>();

    // The showcase scene.
    types.Register<ShowcaseController>();

    // Game flow, factory and effects, progression, save file.
    types.Register<GameManager>();
    // Where a button or toggle in content calls a method on a type, the call goes by the name
    // given in that type's Describe, as Bell's Ring and SetMuted show. Registration is what makes
    // those described methods findable.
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
    // Its header lives in game/progression, but the type is registered here and not left to
    // RegisterProgressionContentTypes, so it should not be added there as well.
    types.Register<SO_MinionUpgrade>();

    // The necromancer's economy: the necromancer's data, the circles, their panels and the
    // battle interface's helpers.
    types.Register<SO_Player>();
    types.Register<SO_SummoningCircle>();
    types.Register<SummoningCircle>();
    types.Register<CircleManager>();
    types.Register<CraftingCircleAugment>();
    types.Register<StartBattleOnLoad>();
    types.Register<UI_MinionStats>();
    types.Register<UI_CircleStats>();
    types.Register<UI_AffordableButton>();
    types.Register<UI_FollowWorldPoint>();

    // Mutations: the level-up offers, the mutation kinds and their pages.
    types.Register<SO_Mutation>();
    types.Register<MutationManager>();
    // Comes before the Mutation_ types, though its name does not share their prefix; an
    // alphabetical sort happens to keep it there, but a regrouping by prefix might not.
    types.Register<BaseMutation>();
    types.Register<Mutation_Stats>();
    types.Register<Mutation_MinionEvolution>();
    types.Register<Mutation_HeroEvolution>();
    types.Register<Mutation_ForbiddenMinion>();
    types.Register<Mutation_Custom>();
    types.Register<UI_MutationChoice>();
    types.Register<UI_TotalMinionMutationStat>();
    types.Register<UI_TomeInfo>();
    types.Register<UI_PageTransition>();

    // The board, the necromancer and the overlord: the edit-mode spot, the figures, the champion
    // and the powers the set-up creates, the battlefield's ground and the back key's question.
    types.Register<SO_Necromancer>();
    types.Register<NecromancerSpriteGroup>();
    types.Register<PlayerEditMode>();
    types.Register<Graveyard>();
    // No include above bears this name, so the class is declared in one of the other headers. When
    // removing an include that looks unused, build this file to see whether it was the one
    // supplying this type.
    types.Register<ConsumeEssence_Rebirth>();
    types.Register<SO_Overlord>();
    types.Register<Overlord>();
    types.Register<SO_Power>();
    // SO_Power and PowerSystem are separate registrations, and neither stands in for the other.
    // The specific powers follow, one line for each PowerSystem_ header included above.
    types.Register<PowerSystem>();
    types.Register<PowerSystem_ActivateCircle>();
    types.Register<PowerSystem_AddMutation>();
    types.Register<PowerSystem_ApplyBuffDebuffToMinions>();
    types.Register<PowerSystem_ApplyBuffDebuffToMinionsWithTags>();
    types.Register<PowerSystem_ChanceToEvolveMinionOnSpawn>();
    types.Register<PowerSystem_ConsumeMinionForEssence>();
    // Out of alphabetical order, directly ahead of
    // PowerSystem_FireProjectileAtTargetOnMinionSpawn, while the includes have the two far apart
    // the other way round. Keep the pair as it is unless their Describe functions show that
    // neither builds on the other.
    types.Register<PowerSystem_ProjectileOnMinionSpawn>();
    types.Register<PowerSystem_FireProjectileAtTargetOnMinionSpawn>();
    types.Register<PowerSystem_HealNecromancer>();
    types.Register<PowerSystem_InfernalPortal>();
    types.Register<PowerSystem_KillAllEnemies>();
    types.Register<PowerSystem_MeteorStorm>();
    types.Register<PowerSystem_ModifyCircleStats>();
    types.Register<PowerSystem_ModifyMinionStats>();
    types.Register<PowerSystem_ModifyMinionStatsPerLevel>();
    types.Register<PowerSystem_ModifyMutationStats>();
    types.Register<PowerSystem_ModifyPlayerStats>();
    types.Register<PowerSystem_NecromancerAttack>();
    types.Register<PowerSystem_NecromancerHealOnMinionTypeSpawn>();
    types.Register<PowerSystem_PetrifyMinion>();
    types.Register<PowerSystem_ReanimateMinionType>();
    types.Register<PowerSystem_ReduceNecromancerHealth>();
    types.Register<PowerSystem_RemoveBossHealthByPercentage>();
    types.Register<UI_LeaveBattle>();
    types.Register<TiledGround>();

    // The enemy's side: battles, waves, formations, elite steps, the wave manager, the bosses'
    // behaviours and the boss's death sequence.
    types.Register<SO_Wave>();
    types.Register<SO_EliteWave>();
    types.Register<SO_EnemyBattleData>();
    types.Register<ArmyFormationSpawner>();
    types.Register<WaveManager>();
    types.Register<BossDeath>();
    types.Register<Boss_MoonFall>();
    types.Register<Boss_PromoteUnit>();
    types.Register<Enemy_DamageScaleByMinionCount>();
    // Another type placed by use: its header is in game/presentation, so look here before adding
    // it to the presentation group below.
    types.Register<StayInPlace>();

    // The presentation helpers: small movers, turners, scalers, flip books and paddings of scene
    // objects and interface elements.
    types.Register<AbsoluteScale>();
    types.Register<KeepOffset>();
    types.Register<NoRotation>();
    types.Register<SpinObject>();
    types.Register<RandomSprite>();
    types.Register<FloatingGhost>();
    types.Register<UI_HighlightMover>();
    types.Register<UI_SpriteBookFlipper>();
    types.Register<UI_RotateAroundTarget>();
    types.Register<UI_EnableButtonAfterShortDelay>();
    types.Register<UI_SafeAreaPadding>();
    types.Register<UI_MinionClickReaction>();

    // The frame around the game: the help page with its rules and the credits.
    types.Register<UI_HelpPage>();
    types.Register<UI_HelpPageLoader>();
    // The last type registered directly in this function. More follow through
    // RegisterProgressionContentTypes, which receives the same registry, so a type not found in
    // this list may still be registered there.
    types.Register<UI_CreditsPage>();

    // Between battles.
    RegisterProgressionContentTypes(types);
}

}  // namespace game

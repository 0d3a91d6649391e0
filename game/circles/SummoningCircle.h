#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/core/Vector2.h"
#include "game/circles/CircleManager.h"
#include "game/circles/I_Dragable.h"

namespace engine {
class AudioClip;
class CircleCollider2D;
class Collider2D;
class GameObject;
class ParticleSystem;
class Random;
class SpriteRenderer;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Player;
class SO_SummoningCircle;
struct CircleStats;

// A circle's statistics as rolled at its creation.
struct RolledCircleStats {
    float summonInterval = 1.0f;   // whole seconds, at least 1
    int32_t summonAmount = 1;      // at least 1
    float xpGeneration = 1.0f;     // essence per second, whole, at least 1
    float evolutionChance = 0.0f;  // 0..1
    float circleSize = 1.0f;       // at least 0.8
};

// A summoning circle on the graveyard board. At creation it rolls its statistics from the
// stats band of its type that matches the necromancer's level, improved by the run-wide circle
// bonuses; then, every summon interval of game time, it asks the necromancer to summon its
// minions (each may evolve). In edit mode it shows its outline and figures, follows drags,
// works out from its trigger contacts and rim probes whether its spot is valid, overlapping,
// off the board or in the sale zone, and after a drag pushes itself out of overlaps.
class SummoningCircle : public engine::Behaviour, public I_Dragable {
public:
    // ---- designer fields ----
    engine::Ref<engine::GameObject> EditGroup;          // outline and figures, shown in edit mode
    engine::Ref<engine::SpriteRenderer> EditCircle;     // the outline, coloured by placement
    engine::Ref<engine::ParticleSystem> SummonCircleParticle;  // idle particles, outside edit mode
    engine::Ref<engine::ParticleSystem> IntervalIndicator;     // a ring that closes over one interval
    engine::Ref<engine::ParticleSystem> SummonCompleteVFX;     // the burst at each summon
    const engine::AudioClip* SummonCompleteSFX = nullptr;
    engine::Ref<engine::ui::Text> text_Interval;
    engine::Ref<engine::ui::Text> text_Amount;
    engine::Ref<engine::ui::Text> text_XPGen;
    engine::Ref<engine::ui::Text> text_Mutation;
    engine::Ref<engine::SpriteRenderer> minionSprite;
    engine::Ref<engine::ui::Text> text_SellAmount;
    engine::Ref<engine::GameObject> sellGroup;
    // A mark shown while the spot is invalid, so that the red outline is not the only sign.
    engine::Ref<engine::GameObject> invalidGroup;
    // The circle's emblem on the ground: the type's CircleSprite in its CircleColor.
    engine::Ref<engine::SpriteRenderer> CircleEmblem;

    static constexpr int autoAdjustLimit = 25;

    // ---- operations ----
    void InitializeCircle(const SO_SummoningCircle* newSummonCircle, float newSellPrice);

    void OnDrag(engine::Vector2 touchPos) override;
    void OnDragEnd() override;
    void UpdateZOrder(float newZOrder) override;
    engine::GameObject* GetDragObject() override { return gameObject(); }
    PlacementType GetPlacementType() const override { return placementType; }
    float GetEssenceGeneration() const override { return stats_.xpGeneration; }
    void MarkDestroy() override;

    float GetSellPrice() const { return sellPrice_; }
    // The next one-second tick summons.
    void InstantlyCompleteSummon() { summonTimer = 0.0f; }

    void SetCanPlace(PlacementType newPlacementType);
    void CheckCanPlace();
    void CheckCanReroll();
    void ShowSellInfo();
    void HideSellInfo();
    void AutoAdjust();
    // Keeps a circle of this one's radius inside the playable area, below `customTopBoundary`.
    engine::Vector2 ClampPosition(engine::Vector2 newPosition, float customTopBoundary) const;
    // While the game is paused, steps physics once so the circle's contacts are current.
    void SimulatePhysics2D();

    void OnEditModeEnter();
    void OnEditModeExit();

    // Rolls a circle's statistics from a band, the bonuses and the necromancer's level, in the
    // game's order of draws (interval, amount, income, evolution chance, size).
    static RolledCircleStats RollStats(const CircleStats& band, const CircleBonuses& bonuses, int necromancerLevel,
                                       engine::Random& random);

    // ---- state ----
    const SO_SummoningCircle* summonCircleData() const { return summonCircleData_; }
    float summonInterval() const { return stats_.summonInterval; }
    float circleSize() const { return stats_.circleSize; }
    float sellPrice() const { return sellPrice_; }
    float xpGeneration() const { return stats_.xpGeneration; }
    float evolutionChance() const { return stats_.evolutionChance; }
    int32_t summonAmount() const { return stats_.summonAmount; }
    float actualCircleRadius() const { return actualCircleRadius_; }
    engine::Vector2 position2D() const;
    const std::vector<engine::Ref<engine::GameObject>>& touchingObjects() const { return touchingObjects_; }

    PlacementType placementType = PlacementType::NotSet;
    float summonTimer = 0.0f;
    float colliderRadius = 1.0f;
    bool isDragging = false;
    bool isTouchingPlayerEditMode = false;
    bool hasBeenPlaced = false;
    bool isBeingDestroyed = false;
    int autoAdjustCounter = 0;
    int level = 0;        // the necromancer's level when the circle was made
    int leveledIndex = 0; // the stats band it rolled from
    engine::Vector2 offset;
    engine::Vector2 eastPoint, northPoint, westPoint, southPoint;

    // ---- hooks ----
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Describe(engine::TypeBuilder<SummoningCircle>& t);

private:
    engine::Routine SummonRoutine();
    void Summon();
    void WriteTexts();
    void MoveTo(engine::Vector2 position);
    void Unsubscribe();
    bool IsEditModeSpot(const engine::GameObject* object) const;
    // The board's box: the graveyard's collider, or the playable area without one.
    engine::Rect GraveyardBounds() const;

    const SO_SummoningCircle* summonCircleData_ = nullptr;
    RolledCircleStats stats_;
    float sellPrice_ = 0.0f;
    float actualCircleRadius_ = 1.0f;
    engine::Ref<Player> player_;
    engine::Ref<engine::Collider2D> graveyardCollider_;
    engine::Ref<engine::CircleCollider2D> myCollider_;
    std::vector<engine::Ref<engine::GameObject>> touchingObjects_;
    engine::Transient<engine::RoutineHandle> summonRoutine_;
    bool subscribed_ = false;
};

}  // namespace game

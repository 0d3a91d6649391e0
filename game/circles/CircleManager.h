#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class SummoningCircle;

// The circle bonuses in force, as a new circle rolls with them.
struct CircleBonuses {
    float evolutionChance = 0.0f;  // added
    float summonTime = 1.0f;       // multipliers
    float size = 1.0f;
    float essence = 1.0f;
    float summonAmount = 1.0f;
};

// The run-wide circle bonuses, which powers add to and every new circle rolls with (circles on
// the board keep what they rolled), and the board's two height limits for circles.
class CircleManager : public engine::Behaviour {
public:
    inline static engine::Ref<CircleManager> Instance;

    // A circle is pushed out of overlaps no higher than this y, and dragged no higher than the
    // sale line; the band between the board's top and the sale line is the sale zone.
    engine::Ref<engine::Transform> GraveyardTopBoundary;
    engine::Ref<engine::Transform> SellTopBoundary;

    engine::Event<SummoningCircle*> OnCircleSummoned;

    float bonusEvolutionChance() const { return bonusEvolutionChance_; }  // added
    float bonusSummonTime() const { return bonusSummonTime_; }            // multipliers
    float bonusSize() const { return bonusSize_; }
    float bonusEssence() const { return bonusEssence_; }
    float bonusSummonAmount() const { return bonusSummonAmount_; }

    std::vector<float> bonusEvolutionChanceList;
    std::vector<float> bonusSummonTimeList;
    std::vector<float> bonusSizeList;
    std::vector<float> bonusEssenceList;
    std::vector<float> bonusSummonAmountList;

    // Back to no bonus: at every battle start.
    void ResetCircleManager();
    // Each adds one bonus (a fraction: 0.2 is 20 % more); a bonus of exactly 0 is ignored.
    void AddEvolutionChance(float bonus);
    void AddSummonTime(float bonus);
    void AddSize(float bonus);
    void AddEssence(float bonus);
    void AddSummonAmount(float bonus);

    CircleBonuses Bonuses() const {
        return {bonusEvolutionChance_, bonusSummonTime_, bonusSize_, bonusEssence_, bonusSummonAmount_};
    }
    // Those of the scene's manager, or none without one.
    static CircleBonuses CurrentBonuses() {
        const CircleManager* cm = Instance.get();
        return cm != nullptr ? cm->Bonuses() : CircleBonuses{};
    }

    // The y limits (the sale line falls back to the drag limit of the board's top when unset).
    float GraveyardTopY(float fallback) const;
    float SellTopY(float fallback) const;

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<CircleManager>& t);

private:
    float bonusEvolutionChance_ = 0.0f;
    float bonusSummonTime_ = 1.0f;
    float bonusSize_ = 1.0f;
    float bonusEssence_ = 1.0f;
    float bonusSummonAmount_ = 1.0f;
};

}  // namespace game

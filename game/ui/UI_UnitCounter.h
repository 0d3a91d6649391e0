#pragma once

#include <cstdint>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct Sprite;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class SO_Unit;
class Unit;

// The battle's balance-of-power bar: counts the living units of each side from the factory's
// spawn and death events and shows the enemy's share, both counts and the two portraits.
class UI_UnitCounter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> enemyIcon;
    engine::Ref<engine::ui::Image> playerIcon;
    engine::Ref<engine::ui::Text> enemyCounter;
    engine::Ref<engine::ui::Text> minionCounter;
    engine::Ref<engine::ui::Slider> balanceOfPowerBar;
    int32_t npcCount = 0;
    int32_t minionCount = 0;

    // The boss's picture and the necromancer's icon; a missing one leaves the picture shown.
    void InitCounter(const engine::Sprite* bossPicture, const engine::Sprite* necromancerIcon);
    void IncreaseNPCCounter(Unit* unit);
    void IncreaseMinionCounter(Unit* unit);
    void DecreaseNPCCounter(Unit* unit);
    void DecreaseMinionCounter(Unit* unit);
    void ResetCounter();

    // npc / (npc + minions), or the middle when both are 0.
    static float BalanceOfPower(int32_t npc, int32_t minions);

    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<UI_UnitCounter>& t);

private:
    void Redraw();
};

}  // namespace game

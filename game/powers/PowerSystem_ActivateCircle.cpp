/*
 * Runs a timer for as long as the power's object is active: wait a random number of whole seconds,
 * then complete one random circle of the player and show an effect on it. The wait comes first, so
 * nothing happens at the moment of creation.
 */
#include "game/powers/PowerSystem_ActivateCircle.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/circles/SummoningCircle.h"
#include "game/factory/VFX.h"
#include "game/necromancer/Player.h"
#include "game/units/BattleServices.h"

namespace game {

void PowerSystem_ActivateCircle::ActivatePower() { StartRoutine(StartActivateCircleTimer()); }

engine::Routine PowerSystem_ActivateCircle::StartActivateCircleTimer() {
    while (gameObject()->activeInHierarchy()) {
        // Keeps the range valid when the maximum is set below the minimum: 5 and 3 give a high of
        // 5, and Range(5, 6) then draws 5. The + 1 is there because the upper bound is exclusive.
        const int high = std::max(MinInterval, MaxInterval);
        const int seconds = world().random().Range(MinInterval, high + 1);
        co_await engine::WaitForSeconds(static_cast<float>(seconds));
        ActivateCircle();
    }
}

void PowerSystem_ActivateCircle::ActivateCircle() {
    const Player* player = Player::Instance.get();
    if (player == nullptr) return;
    std::vector<SummoningCircle*> circles = player->activeCircleList();
    // An empty list must stop here, as there would be no index to draw; the timer simply tries
    // again after its next wait.
    if (circles.empty()) return;
    SummoningCircle* circle = circles[static_cast<size_t>(world().random().Range(0, static_cast<int>(circles.size())))];
    circle->InstantlyCompleteSummon();
    battle::SpawnVFX(ActivateVFX, circle->position2D(), 1.0f);
}

void PowerSystem_ActivateCircle::Describe(engine::TypeBuilder<PowerSystem_ActivateCircle>& t) {
    t.Base<PowerSystem>()
        .Field("MinInterval", &PowerSystem_ActivateCircle::MinInterval).Range(0, 3600)
        .Field("MaxInterval", &PowerSystem_ActivateCircle::MaxInterval).Range(0, 3600)
        .Field("ActivateVFX", &PowerSystem_ActivateCircle::ActivateVFX);
}

}  // namespace game

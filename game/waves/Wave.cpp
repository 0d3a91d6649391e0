/*
 * Runs one army stream on the battle's timeline. TickWave drives it: it waits for the start time,
 * checks the stop index, recalculates the cap, sends a batch through SpawnArmy when the spawn
 * timer is full, and ends the wave after its duration. currPop links the two directions of flow,
 * since SpawnArmy adds to it and enemy deaths reported by the factory take from it. The
 * constructor reads the manager's spawn regions, so a manager has to exist by then for the wave to
 * send anything.
 */
#include "game/waves/Wave.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/factory/ObjectFactory.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/waves/ArmyFormationSpawner.h"
#include "game/waves/SO_Wave.h"
#include "game/waves/WaveManager.h"

namespace game {

Wave::Wave(const SO_Wave* newWaveData, float newDuration, int newWaveIndex, int newWaveStopIndex,
           float overwriteStartTime)
    : waveData(newWaveData), waveManager(WaveManager::Instance) {
    if (waveData != nullptr && waveData->ArmyToSpawn != nullptr && waveData->ArmyToSpawn->UnitToSpawn != nullptr) {
        unitKey = waveData->ArmyToSpawn->UnitToSpawn->Key;
    }
    waveDuration = newDuration;
    waveIndex = newWaveIndex;
    waveStopIndex = newWaveStopIndex;
    isWaveStarted = false;
    hasEnded = false;
    startingPopCap = waveData != nullptr ? static_cast<float>(waveData->StartingPopCap) : 0.0f;
    popCost = waveData != nullptr ? static_cast<float>(waveData->PopCost) : 0.0f;
    spawnInterval = waveData != nullptr ? waveData->SpawnInterval : 0.0f;
    const float dataStart = waveData != nullptr ? waveData->WaveStartTime : 0.0f;
    // An override of 0 counts and starts the wave on its first tick; at -1 or below the data's own
    // start time holds.
    waveStartTime = overwriteStartTime > -1.0f ? overwriteStartTime : dataStart;
    totalElapsedTime = 0.0f;
    waveElapsedTime = 0.0f;
    currSpawnTimer = spawnInterval;  // the first batch goes on the tick the wave starts
    currPopCap = startingPopCap;
    if (waveData != nullptr) {
        // Population gained per timeline second: from 10 to 40 over 60 seconds is 30 / 60 = 0.5.
        const float span = static_cast<float>(waveData->MaxPopCap - waveData->StartingPopCap);
        // A cap with no ramp time is at its maximum from the start.
        popCapIncrement = waveData->TimeToReachMaxPop > 0.0f ? span / waveData->TimeToReachMaxPop : INFINITY;
    }
    if (const WaveManager* manager = waveManager.get()) {
        spawnRegions = isHero() ? manager->HeroSpawnRegions : manager->ArmySpawnRegions;
    }
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) {
        // The listener captures this, so it has to be removed before the wave is gone; the
        // destructor sees to that.
        deathListener_ = factory->OnUnitDeath_NPC.AddListener([this](Unit* u) { DecreaseCurrentPop(u); });
    }
}

Wave::~Wave() { Unsubscribe(); }

void Wave::Unsubscribe() {
    // An id of 0 means no subscription, so the destructor has nothing left to remove after
    // WaveEnd.
    if (deathListener_ == 0) return;
    if (ObjectFactory* factory = ObjectFactory::Instance.get()) factory->OnUnitDeath_NPC.RemoveListener(deathListener_);
    deathListener_ = 0;
}

bool Wave::isHero() const { return waveData != nullptr && waveData->Type == ArmyType::Hero; }

void Wave::StartWave() {
    if (isWaveStarted) return;
    isWaveStarted = true;
    if (WaveManager* manager = waveManager.get()) {
        manager->ShowAnnouncement(waveData != nullptr ? waveData->WaveNotice : std::string());
        // The manager sets this to -1 for a new battle, so the first wave to start makes it 0.
        manager->currWaveIndex += 1;
    }
}

void Wave::TickWave(float TickAmount) {
    totalElapsedTime += TickAmount;
    // StartWave may already have been called by the manager because of the boss's health. The
    // start time is then skipped and the wave runs from its next tick.
    if (!isWaveStarted) {
        if (totalElapsedTime < waveStartTime) return;
        StartWave();
    }
    if (hasEnded) return;
    const WaveManager* manager = waveManager.get();
    // Compares with the number of starts, not with a particular slot: a stop index of 2 ends this
    // wave once three waves have started, as the count begins at -1.
    if (waveStopIndex >= 1 && manager != nullptr && manager->currWaveIndex >= waveStopIndex) {
        WaveEnd();
        return;
    }
    // Comes before waveElapsedTime moves on, so the first tick of a wave works with the starting
    // cap, not with one already grown by a step.
    CalculatePopCap();
    currSpawnTimer += TickAmount;
    if (currSpawnTimer >= spawnInterval) {
        // The excess is dropped, not carried over: with an interval of 5 and a step of 2, later
        // batches go every 6 timeline seconds.
        currSpawnTimer = 0.0f;
        SpawnArmy();
    }
    waveElapsedTime += TickAmount;
    if (waveElapsedTime >= waveDuration) WaveEnd();
}

void Wave::CalculatePopCap() {
    const float maxCap = waveData != nullptr ? static_cast<float>(waveData->MaxPopCap) : 0.0f;
    // With no ramp time the cap is the maximum at once (0 × infinity would be no number).
    const float grown = std::isinf(popCapIncrement) ? maxCap : startingPopCap + popCapIncrement * waveElapsedTime;
    currPopCap = std::clamp(grown, 0.0f, std::max(maxCap, 0.0f));
}

void Wave::SpawnArmy() {
    if (waveData == nullptr || waveData->ArmyToSpawn == nullptr || popCost <= 0.0f || spawnRegions.empty()) return;
    // Formations that still fit: a cap of 25 with 8 in use and a cost of 5 leaves 17 / 5 = 3.4, so
    // three are sent.
    const float room = (currPopCap - static_cast<float>(currPop)) / popCost;
    if (!(room >= 1.0f)) return;
    // However the numbers are set, one batch never asks for more than a spawn request may bring.
    const int n = std::min(static_cast<int>(std::floor(room)), ObjectFactory::kMaxUnitsPerSpawn);
    ObjectFactory* factory = ObjectFactory::Instance.get();
    WaveManager* manager = waveManager.get();
    if (factory == nullptr || manager == nullptr) return;
    for (int i = 0; i < n; ++i) {
        const int r = manager->world().random().Range(0, static_cast<int>(spawnRegions.size()));
        factory->SpawnArmyFormationSpawner(waveData->ArmyToSpawn, spawnRegions[static_cast<size_t>(r)].get());
        // Charged when the formation is sent, by its cost and not by counting the units that
        // appear, so the next batch sees the room as taken at once.
        currPop += static_cast<int>(popCost);
        ++formationsSent_;
    }
}

void Wave::DecreaseCurrentPop(Unit* lastDyingUnit) {
    if (hasEnded || isHero() || lastDyingUnit == nullptr || lastDyingUnit->UnitData == nullptr) return;
    // Never below none: units of the key the wave did not send (an elite, a promotion, another
    // wave's) would otherwise let one batch send far more than the cap.
    if (lastDyingUnit->UnitData->Key == unitKey && currPop > 0) currPop -= 1;
}

void Wave::WaveEnd() {
    hasEnded = true;
    Unsubscribe();
}

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SO_Wave;
class Unit;
class WaveManager;

// One enemy army stream of a battle, built by its wave data group when the battle is set up
// and ticked by the wave manager with the timeline's step. It waits for its start time,
// announces itself, then keeps a population cap that ramps from the starting to the maximum
// cap and sends as many formations as fit under it every spawn interval. Regular waves get
// one population back for each dead unit of their formation's unit type, so they are refilled;
// hero waves never are. It ends when its duration has run out or once the battle has started
// the given number of waves; its units fight on.
class Wave {
public:
    std::string unitKey;  // the formation's default unit: deaths of this key free population
    float popCapIncrement = 0.0f;
    float currPopCap = 0.0f;
    int currPop = 0;
    float currSpawnTimer = 0.0f;
    float totalElapsedTime = 0.0f;
    float waveElapsedTime = 0.0f;
    float startingPopCap = 0.0f;
    float popCost = 0.0f;
    float spawnInterval = 0.0f;
    float waveStartTime = 0.0f;
    float waveDuration = 0.0f;
    int waveIndex = 0;
    int waveStopIndex = -1;
    bool isWaveStarted = false;
    bool hasEnded = false;
    const SO_Wave* waveData = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> spawnRegions;
    engine::Ref<WaveManager> waveManager;

    // The wave manager is WaveManager::Instance; it subscribes to the factory's enemy deaths.
    Wave(const SO_Wave* newWaveData, float newDuration, int newWaveIndex, int newWaveStopIndex, float overwriteStartTime);
    ~Wave();
    Wave(const Wave&) = delete;
    Wave& operator=(const Wave&) = delete;

    // Announces the wave and counts it as started in the manager; a second call does nothing.
    void StartWave();
    void TickWave(float TickAmount);
    void CalculatePopCap();
    void SpawnArmy();
    void IncreaseCurrentPop(int amount) { currPop += amount; }
    void DecreaseCurrentPop(Unit* lastDyingUnit);
    void WaveEnd();

    bool isHero() const;
    // Formations sent since the wave was built.
    int formationsSent() const { return formationsSent_; }

private:
    void Unsubscribe();
    engine::ListenerId deathListener_ = 0;
    int formationsSent_ = 0;
};

}  // namespace game

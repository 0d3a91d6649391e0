#pragma once

#include <vector>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
struct Sprite;
}

namespace game {

// Covers a rectangle of the battlefield with ground tiles, so the field reads as earth and
// grass rather than a flat colour: one sprite per cell, each cell's tile picked from the list
// by a fixed hash of the cell (the same field every run, and the battle's random numbers left
// alone). A tile listed twice comes up twice as often.
class TiledGround : public engine::Behaviour {
public:
    std::vector<const engine::Sprite*> Tiles;
    engine::Vector2 Min{-12, -26};  // corners of the covered rectangle, relative to the object
    engine::Vector2 Max{12, 24};
    engine::Vector2 TileSize{4, 4};  // world units one tile covers (its sprite's size)
    engine::Color Tint = engine::Color::white();
    int SortingOrder = -100;

    static constexpr long long kMaxTiles = 4096;

    // The tile of a cell, as an index into Tiles.
    static size_t TileIndex(int column, int row, size_t tileCount);

    void Awake() override;

    static void Describe(engine::TypeBuilder<TiledGround>& t);
};

}  // namespace game

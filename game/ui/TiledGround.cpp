/*
 * Lays the ground once, in Awake: it counts the cells, gives up with an error above kMaxTiles, and
 * otherwise creates a child object with a sprite renderer per cell. TileIndex picks the sprite
 * from the cell's coordinates and the list's size, so changing the list's length rearranges the
 * field.
 */
#include "game/ui/TiledGround.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

size_t TiledGround::TileIndex(int column, int row, size_t tileCount) {
    if (tileCount == 0) return 0;
    // A small integer mix: neighbouring cells get unrelated tiles, with no visible pattern.
    uint32_t h = static_cast<uint32_t>(column) * 73856093u ^ static_cast<uint32_t>(row) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<size_t>(h % static_cast<uint32_t>(tileCount));
}

void TiledGround::Awake() {
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones.
    if (Tiles.empty() || !(TileSize.x > 0.0f) || !(TileSize.y > 0.0f)) return;
    // Rounded up so the far edges are covered: the default rectangle gives 6 columns and 13 rows,
    // the last row reaching 2 units beyond Max.y.
    const int columns = static_cast<int>(std::ceil((Max.x - Min.x) / TileSize.x));
    const int rows = static_cast<int>(std::ceil((Max.y - Min.y) / TileSize.y));
    // A mistyped size must not fill the scene with millions of tiles.
    if (static_cast<long long>(columns) * rows > kMaxTiles) {
        world().log().Error(gameObject()->name() + ": TiledGround would need " + std::to_string(columns) + " x " +
                            std::to_string(rows) + " tiles (at most " + std::to_string(kMaxTiles) + "); none laid");
        return;
    }
    engine::Scene& scene = gameObject()->scene();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const engine::Sprite* tile = Tiles[TileIndex(column, row, Tiles.size())];
            // A null entry in the list leaves its cells bare.
            if (tile == nullptr) continue;
            engine::GameObject* cell = scene.CreateGameObject("Tile", transform());
            cell->SetLayer(gameObject()->layer());
            // The half step puts the sprite at the cell's centre, so the first default cell lies
            // at (-10, -24).
            cell->transform()->SetLocalPosition(engine::Vector3(Min.x + (static_cast<float>(column) + 0.5f) * TileSize.x,
                                                                Min.y + (static_cast<float>(row) + 0.5f) * TileSize.y, 0.0f));
            auto* renderer = cell->AddComponent<engine::SpriteRenderer>();
            renderer->sprite = tile;
            renderer->color = Tint;
            renderer->sortingOrder = SortingOrder;
        }
    }
}

void TiledGround::Describe(engine::TypeBuilder<TiledGround>& t) {
    t.Field("Tiles", &TiledGround::Tiles)
        .Field("Min", &TiledGround::Min)
        .Field("Max", &TiledGround::Max)
        .Field("TileSize", &TiledGround::TileSize)
        .Field("Tint", &TiledGround::Tint)
        .Field("SortingOrder", &TiledGround::SortingOrder);
}

}  // namespace game

#pragma once

#include <functional>
#include <string>

namespace engine {
class AssetDatabase;
class World;
}  // namespace engine

namespace game {
class SceneLoader;
}

namespace wightmoor {

// The game's real start: a small boot scene, built here because nothing of the content is
// loaded yet, shows the loading page ("SUMMONING {0}%") while the content loads in the
// background, a slice per frame; once loading is done the boot scene is replaced by the game
// scene between two frames.
class Boot {
public:
    // Called once the content is loaded, between frames, to put the game scene in place of the
    // boot scene (the boot scene has been cleared by then).
    using StartGame = std::function<void()>;

    // Builds the boot scene in the world and starts loading `contentDir` into `db`.
    Boot(engine::World& world, engine::AssetDatabase& db, const std::string& contentDir, StartGame start);

    // Call after every frame. True once the game scene has taken over.
    bool Update();
    bool done() const { return done_; }
    game::SceneLoader* loader() const { return loader_; }

private:
    engine::World& world_;
    engine::AssetDatabase& db_;
    StartGame start_;
    game::SceneLoader* loader_ = nullptr;
    bool done_ = false;
};

}  // namespace wightmoor

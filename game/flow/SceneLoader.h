#pragma once

#include <functional>
#include <string>

#include "engine/content/Describe.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// Lives in the small boot scene: shows the loading page and loads the game in the background,
// showing the progress as "SUMMONING {0}%". What "loading the game" means is the
// application's: it hands the loader a step function that does a slice of the work each frame
// and reports the progress from 0 to 1, and once finished() it replaces the boot scene with
// the game scene between two frames.
class SceneLoader : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> LoadingPage;
    engine::Ref<engine::ui::Text> LoadingText;

    // One slice of background loading: true when done; `progress` gets 0..1.
    using LoadStep = std::function<bool(float& progress)>;
    void SetLoadStep(LoadStep step) { *loadStep_ = std::move(step); }

    // Starts loading the game scene.
    void LoadGameScene();
    bool loading() const { return *loading_; }
    bool finished() const { return *finished_; }

    // The text shown for a load progress: progress / 0.9 clamped into [0, 1], in whole per cent
    // rounded down, so 0.9 already reads as complete.
    static std::string ProgressText(float progress);
    static int ProgressPercent(float progress);

    static void Describe(engine::TypeBuilder<SceneLoader>& t);

private:
    engine::Routine Load();
    engine::Transient<LoadStep> loadStep_;
    engine::Transient<bool> loading_;
    engine::Transient<bool> finished_;
};

}  // namespace game

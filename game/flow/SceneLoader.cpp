#include "game/flow/SceneLoader.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {

int SceneLoader::ProgressPercent(float progress) {
    // The last tenth of a load is the switch-over itself, so 0.9 already counts as complete.
    float p = std::clamp(progress / 0.9f, 0.0f, 1.0f);
    return static_cast<int>(std::floor(p * 100.0f + 1e-4f));
}

std::string SceneLoader::ProgressText(float progress) {
    return engine::Format("SUMMONING {0}%", ProgressPercent(progress));
}

void SceneLoader::LoadGameScene() {
    if (*loading_) return;
    if (!*loadStep_) {
        world().log().Error("SceneLoader: nothing to load (no load step was given)");
        return;
    }
    *loading_ = true;
    StartRoutine(Load());
}

engine::Routine SceneLoader::Load() {
    if (engine::GameObject* page = LoadingPage.get()) page->SetActive(true);
    if (engine::ui::Text* label = LoadingText.get()) label->text = ProgressText(0.0f);
    co_await engine::WaitForSeconds(0.1f);  // lets the page be drawn before the work starts
    for (;;) {
        float progress = 0.0f;
        bool done = (*loadStep_)(progress);
        if (engine::ui::Text* label = LoadingText.get()) label->text = ProgressText(done ? 1.0f : progress);
        if (done) {
            // The application replaces the boot scene between frames, never from inside it.
            *finished_ = true;
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void SceneLoader::Describe(engine::TypeBuilder<SceneLoader>& t) {
    t.Field("LoadingPage", &SceneLoader::LoadingPage).Field("LoadingText", &SceneLoader::LoadingText);
}

}  // namespace game

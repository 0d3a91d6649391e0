/*
 * Builds a small interface in code and drives the content load behind it. The constructor sets up
 * a camera, a canvas and a hidden page, then hands the page and a load step to a scene loader.
 * Update, called between frames, waits for that loader to finish, then clears the world and runs
 * the start callback once.
 */
#include "app/wightmoor/Boot.h"

#include "engine/content/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/flow/SceneLoader.h"

namespace wightmoor {

namespace {

// Files the content loads per frame: small enough to keep the page moving.
constexpr int kFilesPerFrame = 24;

// Adds the RectTransform up front, so callers can fetch it with GetComponent and use it unchecked.
engine::GameObject* UiObject(engine::World& world, const char* name, engine::Transform* parent) {
    engine::GameObject* go = world.CreateGameObject(name, parent);
    go->AddComponent<engine::ui::RectTransform>();
    return go;
}

engine::ui::Text* AddText(engine::GameObject* go, const char* text, float size, engine::Color color) {
    auto* t = go->AddComponent<engine::ui::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = engine::ui::TextAnchor::MiddleCenter;
    t->bold = true;
    return t;
}

}  // namespace

// Keeps references to the world and the database, so both must outlive this object. It must also
// stay at one address while loading, because the load step captures `this`.
Boot::Boot(engine::World& world, engine::AssetDatabase& db, const std::string& contentDir, StartGame start)
    : world_(world), db_(db), start_(std::move(start)) {
    world.GetSystem<engine::ui::UISystem>();
    engine::GameObject* camera = world.CreateGameObject("Main Camera");
    camera->transform()->SetPosition({0, 2, -10});
    camera->AddComponent<engine::Camera>();

    engine::GameObject* canvas = UiObject(world, "Canvas", nullptr);
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* page = UiObject(world, "Loading Page", canvas->transform());
    page->GetComponent<engine::ui::RectTransform>()->Stretch();
    page->AddComponent<engine::ui::Image>()->color = engine::Color::FromBytes(0x1B, 0x14, 0x26);
    page->SetActive(false);

    engine::GameObject* title = UiObject(world, "Title", page->transform());
    title->GetComponent<engine::ui::RectTransform>()->Pin({0.5f, 0.5f}, {1000, 200}, {0, 160});
    AddText(title, "WIGHTMOOR", 110, engine::Color::FromBytes(0x6F, 0xD3, 0x5A));
    engine::GameObject* progress = UiObject(world, "Progress", page->transform());
    progress->GetComponent<engine::ui::RectTransform>()->Pin({0.5f, 0.5f}, {1000, 120}, {0, -60});
    engine::ui::Text* progressText = AddText(progress, "", 56, engine::Color::FromBytes(0xD8, 0xF5, 0xC0));

    loader_ = world.CreateGameObject("SceneLoader")->AddComponent<game::SceneLoader>();
    loader_->LoadingPage = page;
    loader_->LoadingText = progressText;
    db_.BeginLoad(contentDir);
    // Half the content loaded gives p = 0.45, and all of it gives 0.9.
    loader_->SetLoadStep([this](float& p) {
        bool loaded = db_.LoadStep(kFilesPerFrame);
        p = 0.9f * db_.progress();  // the last tenth is the switch to the game scene
        return loaded;
    });
    // Comes last, once the loader has its page, text and load step.
    loader_->LoadGameScene();
}

bool Boot::Update() {
    if (done_) return true;
    if (loader_ == nullptr || !loader_->finished()) return false;
    // Set before the callback runs, so later calls return early and never start the game twice.
    done_ = true;
    // The loader lives in the scene about to be cleared; dropping the pointer first keeps loader()
    // from returning a dangling one.
    loader_ = nullptr;
    world_.ResetScene();
    start_();
    return true;
}

}  // namespace wightmoor

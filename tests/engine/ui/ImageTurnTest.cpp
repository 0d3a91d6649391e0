#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

// An interface picture turns with its object about its centre; its rectangle stays as laid out.
TEST(ImageTurn, APictureTurnsAboutItsCentreWithItsObject) {
    engine::World world{engine::WorldOptions{.logEcho = false}};
    engine::SoftwareRenderer screen{108, 192};  // a tenth of the canvas's 1080x1920
    world.GetSystem<engine::RenderSystem>().SetRenderer(&screen);
    world.GetSystem<engine::ui::UISystem>();
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* bar = world.CreateGameObject("Bar", canvas->transform());
    auto* rt = bar->AddComponent<engine::ui::RectTransform>();
    rt->sizeDelta = {400, 40};  // 40 x 4 pixels across the middle of the screen
    bar->AddComponent<engine::ui::Image>()->color = engine::Color::white();
    auto white = [&](int x, int y) { return screen.image().at(x, y).r > 200; };
    world.Frame(1.0 / 60.0);
    EXPECT_TRUE(white(54 + 15, 96));
    EXPECT_FALSE(white(54, 96 - 15));
    bar->transform()->SetLocalRotation(engine::Quaternion::AngleZ(90));
    world.Frame(1.0 / 60.0);
    EXPECT_FALSE(white(54 + 15, 96));
    EXPECT_TRUE(white(54, 96 - 15));
    EXPECT_TRUE(white(54, 96 + 15));
    EXPECT_EQ(rt->screenRect().width, 40.0f);  // laid out unturned
}

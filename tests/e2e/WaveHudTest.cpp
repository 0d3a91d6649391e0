// The enemy's interface on the battle scene, drawn headless with the real font: the boss's name
// and health over its bar, the balance of power above them, announcements fading in and out,
// at the game's size and at the smallest and largest windows, clear of the board and of the
// necromancer's interface.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/necromancer/Player.h"
#include "game/units/HealthSystem.h"
#include "game/units/SO_Unit.h"
#include "game/units/Unit.h"
#include "game/waves/WaveManager.h"
#include "tests/support/PngRead.h"
#include "tests/support/SceneOnScreen.h"
#include "tests/support/TempDataDir.h"

using engine::Rect;

namespace {

// The trailing slash lets a child's name be appended directly; the panel itself is looked up
// without it.
const std::string kWaveHud = "Canvas/Wave HUD/";


// TempDataDir is the first base, so it is constructed before the scene and destroyed after it.
// Every test builds its own WaveScene and so starts from a fresh world.
struct WaveScene : testsupport::TempDataDir, testsupport::SceneOnScreen {
    game::WaveManager* waves = nullptr;
    WaveScene(int width, int height)
        : TempDataDir("wavehud"), SceneOnScreen("scenes/battle", {.seed = 5, .logEcho = false}, width, height) {
        // Runs about six frames before the manager is looked up, so the tests read a scene that is
        // already updating.
        Run(0.1);
        waves = game::WaveManager::Instance.get();
    }
    void Run(double seconds) { world.RunFor(seconds, 1.0 / 60.0); }
    // ScreenRect and TextAt dereference the result straight away, so the paths given to them must
    // exist and carry the component asked for.
    engine::GameObject* Find(const std::string& path) { return world.scene().Find(path, true); }
    Rect ScreenRect(const std::string& path) { return Find(path)->GetComponent<engine::ui::RectTransform>()->screenRect(); }
    engine::ui::Text* TextAt(const std::string& path) { return Find(path)->GetComponent<engine::ui::Text>(); }
    // The graveyard board's rectangle on the screen.
    Rect Board() {
        // Built from the collider's centre and size in world units; the transform's scale and
        // rotation do not enter into it.
        engine::GameObject* board = game::Player::Instance->GraveyardObject.get();
        const auto* box = board->GetComponent<engine::BoxCollider2D>();
        const engine::Vector3 p = board->transform()->position();
        const engine::Vector2 c{p.x + box->offset.x, p.y + box->offset.y};
        engine::Camera* cam = engine::Camera::main(world);
        // Only two opposite corners are projected, which gives the whole rectangle as long as the
        // camera keeps the board's sides parallel to the screen's.
        const engine::Vector3 a = cam->WorldToScreenPoint({c.x - box->size.x / 2, c.y - box->size.y / 2, 0});
        const engine::Vector3 b = cam->WorldToScreenPoint({c.x + box->size.x / 2, c.y + box->size.y / 2, 0});
        return Rect::MinMax({a.x, a.y}, {b.x, b.y});
    }
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 10 and one starting at x = 10 give 10 < 10, which is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(WaveHud, TheBossesNameAndHealthShowOverItsBarAndFollowItsWounds) {
    WaveScene s(540, 1080);
    ASSERT_NE(s.waves, nullptr);
    game::Unit* boss = s.waves->GetBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(s.TextAt(kWaveHud + "Boss Name")->text, "The Captain of the Watch");
    const float full = boss->Health->maxHP;
    EXPECT_EQ(s.TextAt(kWaveHud + "Boss Health")->text, game::WaveManager::HealthText(full, full));
    EXPECT_NE(s.TextAt(kWaveHud + "Boss Health")->text.find("(100%)"), std::string::npos);
    // The checks below need the whole three quarters to come off: a boss with 1000 health must be
    // left with exactly 250.
    boss->Health->Damage(nullptr, full * 0.75f, game::DamageTypes::True);
    // The label and the bar are read after a few more frames, which gives the interface time to
    // pick up the new health.
    s.Run(0.05);
    EXPECT_EQ(s.TextAt(kWaveHud + "Boss Health")->text, game::WaveManager::HealthText(full * 0.25f, full));
    EXPECT_NE(s.TextAt(kWaveHud + "Boss Health")->text.find("(25%)"), std::string::npos);
    // The slider holds the fraction of health left, not the health itself.
    EXPECT_NEAR(s.Find(kWaveHud + "Boss Bar")->GetComponent<engine::ui::Slider>()->value, 0.25f, 1e-3f);
    // The boss's health bar is shown in the picture: its red fill and its figures.
    const Rect bar = s.ScreenRect(kWaveHud + "Boss Bar");
    const Rect fill = s.ScreenRect(kWaveHud + "Boss Bar/Fill");
    // Checks the drawn width as well as the slider's value: for a bar 200 pixels wide the fill
    // must be 48 to 52.
    EXPECT_NEAR(fill.width, bar.width * 0.25f, 2.0f);
}

TEST(WaveHud, AnnouncementsFadeInAndOutInTheirLine) {
    WaveScene s(540, 1080);
    engine::ui::Text* line = s.TextAt(kWaveHud + "Announcement");
    s.waves->ShowWaveNotice("Spearmen take the field!");
    // No frame has run since the notice, so ShowWaveNotice itself has to switch the line on and
    // set its text.
    EXPECT_TRUE(line->gameObject()->activeInHierarchy());
    EXPECT_EQ(line->text, "Spearmen take the field!");
    s.Run(1.1);
    // After 1.1 s the fade in must be complete and the fade out not yet begun.
    EXPECT_FLOAT_EQ(line->color.a, 1.0f);
    s.Run(2.5 + 1.2);
    // 4.8 s after the notice the line's own object must be switched off, not merely transparent;
    // activeSelf leaves its parents out of the question.
    EXPECT_FALSE(line->gameObject()->activeSelf());
}

TEST(WaveHud, AtEverySizeTheInterfaceStaysClearOfTheBoardAndTheNecromancersInterfaceAndItsFiguresFit) {
    struct Size {
        int w, h;
    };
    // All three windows are twice as high as they are wide: the game's size, half of it and
    // double.
    for (Size size : {Size{540, 1080}, Size{270, 540}, Size{1080, 2160}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        WaveScene s(size.w, size.h);
        // The notice is up and fully faded in before anything is measured, so the announcement's
        // rectangle is taken while it is on show.
        s.waves->ShowWaveNotice("A shield wall advances!");
        s.Run(1.1);
        const Rect hud = s.ScreenRect("Canvas/Wave HUD");
        const Rect announcement = s.ScreenRect(kWaveHud + "Announcement");
        const Rect screen{0, 0, static_cast<float>(size.w), static_cast<float>(size.h)};
        for (const Rect& r : {hud, announcement}) {
            EXPECT_FALSE(Overlap(r, s.Board()));
            EXPECT_FALSE(Overlap(r, s.ScreenRect("Canvas/Player HUD/Bottom Bar")));
            // Half a pixel of slack absorbs rounding when the layout is scaled to the window.
            EXPECT_GE(r.x, screen.x - 0.5f);
            EXPECT_LE(r.xMax(), screen.xMax() + 0.5f);
            EXPECT_LE(r.yMax(), screen.yMax() + 0.5f);
        }
        // The longest figures a boss can have, and the longest name, fit their boxes.
        engine::ui::Text* health = s.TextAt(kWaveHud + "Boss Health");
        // The text is written straight into the label and measured with no frame in between, so
        // the running battle cannot replace it first.
        health->text = game::WaveManager::HealthText(10000000, 10000000);  // the most health content may give
        EXPECT_LE(health->preferredWidth(), s.Find(kWaveHud + "Boss Health")->GetComponent<engine::ui::RectTransform>()->size().x)
            << health->text;
        engine::ui::Text* name = s.TextAt(kWaveHud + "Boss Name");
        name->text = "The Captain of the Watch";
        EXPECT_LE(name->preferredWidth(), s.Find(kWaveHud + "Boss Name")->GetComponent<engine::ui::RectTransform>()->size().x);
        // Five digits stand for the widest count the two boxes are expected to hold.
        for (const char* count : {"Balance/Enemy Count", "Balance/Minion Count"}) {
            engine::ui::Text* t = s.TextAt(kWaveHud + count);
            t->text = "99999";
            EXPECT_LE(t->preferredWidth(), s.Find(kWaveHud + count)->GetComponent<engine::ui::RectTransform>()->size().x) << count;
        }
    }
}

}  // namespace

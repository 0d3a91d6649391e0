/*
 * Checks the short-lived visuals: effects that return to their pool, gravestones that show one
 * effect when placed and another when removed, and the floating message with its display time,
 * fade and placement. The effect tests build prototypes in the library, spawn copies through the
 * factory and run the clock to see when the copies switch off. The message tests work on a single
 * text object that has already run its first frame and is therefore hidden.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/factory/FloatingText.h"
#include "game/factory/Gravestone.h"
#include "game/factory/VFX.h"
#include "game/factory/VFXLifetime.h"
#include "tests/game/GameTestWorld.h"
#include "tests/support/FakeFont.h"

using gametest::GameTestWorld;

namespace {

struct EffectsFixture : ::testing::Test {
    GameTestWorld g;
    std::unique_ptr<engine::AudioClip> puff = gametest::MakeClip("sounds/summon", 0.5f);

    // Builds a prototype in the library, so scene searches find only the copies spawned from it.
    // The particles do not loop: 0.3 seconds of emission and a lifetime of 0.2 end them after
    // about 0.5 seconds, whatever the duration given.
    game::VFX* MakeEffect(const std::string& key, float duration, bool withParticles) {
        engine::GameObject* go = g.library.CreateGameObject(key);
        auto* vfx = go->AddComponent<game::VFX>();
        vfx->Key = key;
        go->AddComponent<game::VFXLifetime>()->Duration = duration;
        if (withParticles) {
            auto* p = go->AddComponent<engine::ParticleSystem>();
            p->looping = false;
            p->duration = 0.3f;
            p->startLifetime = 0.2f;
        }
        return vfx;
    }
};

}  // namespace

TEST_F(EffectsFixture, EffectPlaysItsSoundAndReturnsToItsPoolWhenDone) {
    game::VFX* proto = MakeEffect("summon", 0.5f, false);
    proto->soundToPlay = puff.get();
    game::VFX* vfx = g.factory->SpawnVFX(proto, {0, 0}, 1.0f);
    EXPECT_EQ(g.gm->ActiveSFXCount("sounds/summon"), 1u);
    // The two runs stop at 0.4 and 0.6 seconds, on either side of the effect's duration of 0.5.
    g.RunSeconds(0.4);
    EXPECT_TRUE(vfx->gameObject()->activeSelf());
    g.RunSeconds(0.2);
    EXPECT_FALSE(vfx->gameObject()->activeSelf());
    EXPECT_EQ(g.factory->PooledVFXCount("summon"), 1u);
}

TEST_F(EffectsFixture, ParticlesEndTheEffectEarly) {
    game::VFX* proto = MakeEffect("spark", 5.0f, true);
    game::VFX* vfx = g.factory->SpawnVFX(proto, {0, 0}, 1.0f);
    g.RunSeconds(1.0);  // the particles' cycle and their lifetime are over
    EXPECT_FALSE(vfx->gameObject()->activeSelf());
    // Getting the same object back shows that the early end also put it into the pool.
    EXPECT_EQ(g.factory->SpawnVFX(proto, {1, 1}, 1.0f), vfx);
    EXPECT_TRUE(vfx->gameObject()->activeSelf());
}

TEST_F(EffectsFixture, GravestoneShowsItsEffectsAndReturnsToTheGenericPool) {
    game::VFX* death = MakeEffect("grave_dust", 1.0f, false);
    game::VFX* rise = MakeEffect("grave_rise", 1.0f, false);
    engine::GameObject* proto = g.library.CreateGameObject("Gravestone");
    auto* grave = proto->AddComponent<game::Gravestone>();
    grave->Key = "grave";
    grave->DeathVFX = death;
    grave->ReviveVFX = rise;

    engine::GameObject* placed = g.factory->SpawnGeneric("grave", proto, {3, 4}, engine::Quaternion::identity());
    auto effects = g.world.scene().FindObjectsOfType<game::VFX>();
    // Placing the stone shows the death effect only. The revive effect must not appear yet.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->Key, "grave_dust");
    // Switching the stone off does two things: it spawns the revive effect where the stone stood
    // and puts the stone into the pool under its own key.
    placed->SetActive(false);
    EXPECT_EQ(g.factory->PooledGenericCount("grave"), 1u);
    bool risen = false;
    for (game::VFX* v : g.world.scene().FindObjectsOfType<game::VFX>()) {
        // No time has run, so the dust is still showing too and the new effect has to be told
        // apart by its key.
        if (v->Key == "grave_rise") {
            risen = true;
            EXPECT_EQ(v->transform()->position(), engine::Vector3(3, 4, 0));
        }
    }
    EXPECT_TRUE(risen);
}

namespace {

struct FloatingTextFixture : ::testing::Test {
    GameTestWorld g;
    testsupport::FakeFont font;
    game::FloatingText* floating = nullptr;
    engine::ui::Text* label = nullptr;

    void SetUp() override {
        g.world.GetSystem<engine::RenderSystem>().SetFont(&font);
        engine::GameObject* go = g.world.CreateGameObject("StatusText");
        label = go->AddComponent<engine::ui::Text>();
        label->fontSize = 1.0f;  // half a unit per character with the stand-in font
        go->transform()->SetLocalScale({1, 1, 1});
        floating = go->AddComponent<game::FloatingText>();
        g.Frame();  // its first frame: it switches itself off
    }
};

}  // namespace

TEST_F(FloatingTextFixture, StartsHiddenAndShowsForItsDisplayTime) {
    EXPECT_FALSE(floating->gameObject()->activeSelf());
    floating->ShowFloatingText("Not enough essence", {0, -8, 0}, 10);
    EXPECT_TRUE(floating->gameObject()->activeSelf());
    EXPECT_EQ(label->text, "Not enough essence");
    // The last argument raises the message: -8 plus 10 gives a height of 2.
    EXPECT_EQ(floating->worldPosition(), engine::Vector3(0, 2, 0));
    // The message stays opaque for about 2.5 seconds and then fades for one. The checks fall at
    // 2.45, 2.95 and 3.55 seconds: just before the fade, in the middle of it and after its end.
    g.RunSeconds(2.45);
    EXPECT_EQ(label->color.a, 1.0f);
    g.RunSeconds(0.5);
    EXPECT_GT(label->color.a, 0.0f);
    EXPECT_LT(label->color.a, 1.0f);
    g.RunSeconds(0.6);  // 3.55 s in: faded out over one second
    EXPECT_FALSE(floating->gameObject()->activeSelf());
}

TEST_F(FloatingTextFixture, PausedMessagesStayVisible) {
    floating->ShowFloatingText("Edit mode", {0, 0, 0}, 0);
    g.gm->PauseGame();
    // Ten seconds is far beyond the 3.5 a message normally lasts, so the pause must be holding its
    // clock.
    g.RunSeconds(10);
    EXPECT_TRUE(floating->gameObject()->activeSelf());
    EXPECT_EQ(label->color.a, 1.0f);
}

TEST_F(FloatingTextFixture, ANewMessageRestartsTheTiming) {
    floating->ShowFloatingText("first", {0, 0, 0}, 0);
    g.RunSeconds(3.0);  // half faded
    ASSERT_LT(label->color.a, 1.0f);
    floating->ShowFloatingText("second", {0, 0, 0}, 0);
    EXPECT_EQ(label->color.a, 1.0f);
    // Counted from the first message this would be 5.4 seconds, long after its end. Counted from
    // the second it is 2.4, just before the fade.
    g.RunSeconds(2.4);
    EXPECT_EQ(label->color.a, 1.0f);
    EXPECT_EQ(label->text, "second");
}

TEST_F(FloatingTextFixture, LongMessagesStayInsideThePlayableArea) {
    const std::string message(16, 'x');  // 8 units wide
    floating->ShowFloatingText(message, {-10, 0, 0}, 0);
    // The field reaches from -10 to 10 and half the message is 4 wide, so its centre can go no
    // further than -6 or 6.
    EXPECT_FLOAT_EQ(floating->worldPosition().x, -6.0f);  // its left end touches -10
    floating->ShowFloatingText(message, {9.5f, 0, 0}, 0);
    EXPECT_FLOAT_EQ(floating->worldPosition().x, 6.0f);
    // Sixty characters are 30 units wide and cannot fit into 20, so the message is centred and the
    // wanted x of 3 is ignored.
    floating->ShowFloatingText(std::string(60, 'x'), {3, 0, 0}, 0);  // wider than the field
    EXPECT_FLOAT_EQ(floating->worldPosition().x, 0.0f);
}

TEST_F(FloatingTextFixture, DriftsWhileShown) {
    floating->FloatSpeed = 2.0f;
    floating->ShowFloatingText("rising", {0, 0, 0}, 0);
    g.RunSeconds(1.0);
    // A speed of 2 for one second gives 2 units. The tolerance allows for the clock moving in
    // whole frames.
    EXPECT_NEAR(floating->worldPosition().y, 2.0f, 0.05f);
}

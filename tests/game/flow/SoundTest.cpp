#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "game/flow/GameManager.h"
#include "game/flow/SFX.h"
#include "tests/game/GameTestWorld.h"

using game::GameState;
using gametest::GameTestWorld;

namespace {

// A world in a battle, with its frame counters at 0 (the state at every battle start).
struct SoundFixture : ::testing::Test {
    GameTestWorld g;
    std::unique_ptr<engine::AudioClip> hit = gametest::MakeClip("sounds/hit", 1.0f);
    std::unique_ptr<engine::AudioClip> crit = gametest::MakeClip("sounds/crit", 1.0f);

    void SetUp() override {
        g.player->WantedLevel = 1;
        g.gm->ToBattle();
    }
    size_t Playing(const engine::AudioClip& clip) { return g.gm->ActiveSFXCount(clip.name()); }
};

}  // namespace

TEST_F(SoundFixture, LimitWithoutReplacementDropsTheExtraRequests) {
    for (int i = 0; i < 3; ++i) g.gm->PlaySFX(hit.get(), 1, 128, 1, false);
    EXPECT_EQ(Playing(*hit), 1u);
    g.Frames(10);
    g.gm->PlaySFX(hit.get(), 1, 128, 1, false);
    EXPECT_EQ(Playing(*hit), 1u);
    // Another clip is not held back by this one's limit.
    g.gm->PlaySFX(crit.get(), 1, 128, 1, false);
    EXPECT_EQ(Playing(*crit), 1u);
    g.gm->PlaySFX(nullptr, 1, 128, 1, true);  // ignored
}

TEST_F(SoundFixture, ReplacementsAreFiveFramesApartForAllClips) {
    g.gm->PlaySFX(hit.get(), 1, 128, 1, true);
    g.gm->PlaySFX(crit.get(), 1, 128, 1, true);
    // The counters are 0 at battle start: nothing is replaced in the first four frames.
    for (int frame = 1; frame <= 4; ++frame) {
        g.Frame();
        g.gm->PlaySFX(hit.get(), 1, 128, 1, true);
        EXPECT_EQ(g.gm->audioOverwriteFrame(), 0) << "frame " << frame;
    }
    g.Frame();  // frame 5
    g.gm->PlaySFX(hit.get(), 1, 128, 1, true);
    EXPECT_EQ(g.gm->audioOverwriteFrame(), 5);
    EXPECT_EQ(Playing(*hit), 1u);
    // Any clip's replacement in the next four frames is dropped.
    for (int frame = 6; frame <= 9; ++frame) {
        g.Frame();
        g.gm->PlaySFX(crit.get(), 1, 128, 1, true);
        EXPECT_EQ(g.gm->audioOverwriteFrame(), 5) << "frame " << frame;
    }
    g.Frame();  // frame 10
    g.gm->PlaySFX(crit.get(), 1, 128, 1, true);
    EXPECT_EQ(g.gm->audioOverwriteFrame(), 10);
    EXPECT_EQ(Playing(*crit), 1u);
}

TEST_F(SoundFixture, ReplacementSwitchesTheOldestPlayerOffAndReusesIt) {
    g.Frames(5);
    g.gm->PlaySFX(hit.get(), 1, 128, 2, true);
    g.Frame();
    g.gm->PlaySFX(hit.get(), 1, 128, 2, true);
    auto players = g.world.scene().FindObjectsOfType<game::SFX>();
    ASSERT_EQ(players.size(), 2u);
    game::SFX* oldest = players[0];
    engine::AudioSource* source = oldest->CustomAudioSource.get();
    g.Frames(5);
    g.gm->PlaySFX(crit.get(), 1, 128, 2, true);  // a third player, of another clip
    g.gm->PlaySFX(hit.get(), 1, 128, 2, true);
    EXPECT_EQ(g.gm->audioOverwriteFrame(), g.gm->currFrame());
    EXPECT_EQ(Playing(*hit), 2u);
    // The oldest went back to the pool when switched off, and the factory handed it out again.
    EXPECT_TRUE(oldest->gameObject()->activeSelf());
    EXPECT_EQ(source->clip, hit.get());
    EXPECT_EQ(g.world.scene().FindObjectsOfType<game::SFX>(true).size(), 3u);
    EXPECT_EQ(g.factory->PooledSFXCount("sfx"), 0u);
}

TEST_F(SoundFixture, PlayersLastTheClipInGameTime) {
    g.gm->PlaySFX(hit.get(), 0.5f, 10, 1, false);
    auto players = g.world.scene().FindObjectsOfType<game::SFX>();
    ASSERT_EQ(players.size(), 1u);
    game::SFX* sfx = players[0];
    engine::AudioSource* source = sfx->CustomAudioSource.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->priority, 10);
    EXPECT_EQ(source->volume, 0.5f);
    EXPECT_GE(source->pitch, 0.8f);
    EXPECT_LE(source->pitch, 1.2f);
    EXPECT_FLOAT_EQ(sfx->clipLength, 1.0f);

    // Paused: the player keeps its place in the limit.
    g.gm->PauseGame();
    g.RunSeconds(3.0);
    EXPECT_TRUE(sfx->gameObject()->activeSelf());
    // At 1.5 a one-second sound is cut after two thirds of a second.
    g.gm->ResumeGame();
    g.gm->SetGameSpeed(1.5f);
    g.RunSeconds(0.6);
    EXPECT_TRUE(sfx->gameObject()->activeSelf());
    g.RunSeconds(0.1);
    EXPECT_FALSE(sfx->gameObject()->activeSelf());
    EXPECT_EQ(Playing(*hit), 0u);
    EXPECT_EQ(g.factory->PooledSFXCount("sfx"), 1u);
}

TEST_F(SoundFixture, BattleEndEmptiesTheRegistry) {
    g.gm->PlaySFX(hit.get(), 1, 128, 3, true);
    g.gm->PlaySFX(hit.get(), 1, 128, 3, true);
    g.gm->SetGameState(GameState::GameEndWin);
    EXPECT_EQ(Playing(*hit), 0u);
    EXPECT_TRUE(g.world.scene().FindObjectsOfType<game::SFX>(true).empty());
    g.Frame();
    g.gm->PlaySFX(hit.get(), 1, 128, 1, false);
    EXPECT_EQ(Playing(*hit), 1u);
}

// ---- music -----------------------------------------------------------------------------------

TEST(Music, FirstTunePlaysAtOnceLaterOnesFadeInRealTime) {
    GameTestWorld g;  // the title music started at once
    EXPECT_EQ(g.bgm->clip, g.titleMusic.get());
    EXPECT_TRUE(g.bgm->isPlaying());
    EXPECT_EQ(g.bgm->volume, 1.0f);

    g.gm->PauseGame();  // the fade runs on real time
    g.gm->PlayBGM(g.victoryMusic.get());
    g.RunSeconds(0.5);
    EXPECT_EQ(g.bgm->clip, g.titleMusic.get());
    EXPECT_LT(g.bgm->volume, 0.6f);
    g.RunSeconds(0.6);
    EXPECT_EQ(g.bgm->clip, g.victoryMusic.get());
    EXPECT_EQ(g.bgm->volume, 1.0f);
    EXPECT_TRUE(g.bgm->isPlaying());
}

TEST(Music, SecondChangeDuringAFadeEndsWithTheLastRequest) {
    GameTestWorld g;
    g.gm->PlayBGM(g.victoryMusic.get());
    g.RunSeconds(0.5);
    g.gm->PlayBGM(g.defeatMusic.get());
    // What plays, as far as a page that plays its own tune must know, is the last request,
    // though the fade still sounds the first tune.
    EXPECT_EQ(g.bgm->clip, g.titleMusic.get());
    EXPECT_EQ(g.gm->currentBGM(), g.defeatMusic.get());
    g.RunSeconds(2.5);
    EXPECT_EQ(g.bgm->clip, g.defeatMusic.get());
    EXPECT_TRUE(g.bgm->isPlaying());
    g.gm->PlayBGM(nullptr);  // ignored
    g.RunSeconds(1.5);
    EXPECT_EQ(g.bgm->clip, g.defeatMusic.get());
}

TEST(Music, StopFadesOut) {
    GameTestWorld g;
    g.gm->StopBGM();
    EXPECT_EQ(g.gm->currentBGM(), nullptr);
    g.RunSeconds(1.2);
    EXPECT_FALSE(g.bgm->isPlaying());
    g.gm->PlayBGM(g.titleMusic.get());  // the source still has a clip: fades (in from silence)
    g.RunSeconds(1.2);
    EXPECT_TRUE(g.bgm->isPlaying());
}

TEST_F(SoundFixture, ALimitBelowOneCountsAsOne) {
    // A designer's 0 (or less) must neither read past an empty list nor silence the clip for
    // the rest of the battle: it allows one copy at a time.
    for (int limit : {0, -3}) {
        for (bool overwrite : {false, true}) {
            SCOPED_TRACE(std::to_string(limit) + (overwrite ? ", replacing" : ""));
            g.Frames(6);
            g.gm->PlaySFX(hit.get(), 1, 256, limit, overwrite);
            EXPECT_EQ(Playing(*hit), 1u);
            g.RunSeconds(1.5);  // the sound ends: its list is empty again
            EXPECT_EQ(Playing(*hit), 0u);
            g.gm->PlaySFX(hit.get(), 1, 256, limit, overwrite);
            EXPECT_EQ(Playing(*hit), 1u);
            g.Frames(6);
            g.gm->PlaySFX(hit.get(), 1, 256, limit, overwrite);
            EXPECT_EQ(Playing(*hit), 1u);
            g.RunSeconds(1.5);
        }
    }
}

/*
 * Checks the player's settings from slider arithmetic up to a running game: the decibel steps, the
 * JSON text, the file kept across restarts, and the pause on losing focus. The first two tests
 * call the static functions on plain data. The others build a GameTestWorld, change a setting or
 * send a focus event, and read the effect back from the mixer, the interface scale or the time
 * scale. Tests that pass a data folder build two worlds over it in turn, so whatever the second
 * one knows must have come from the files.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/audio/AudioMixer.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/File.h"
#include "engine/ui/UISystem.h"
#include "game/persistence/GameSettings.h"
#include "tests/game/GameTestWorld.h"

using game::GameSettings;
using game::SettingsData;
using gametest::GameTestWorld;

namespace {

// The unnamed stream closes at the end of the statement, so the text is in the file before the
// next line runs. Binary mode keeps line ends as given, which the byte-for-byte comparisons need.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
std::string Read(const std::string& path) { return engine::io::ReadTextFile(path).value_or("<missing>"); }

float Decibels(engine::World& world, const char* parameter) {
    // No test expects 1234, so a parameter that GetFloat leaves unwritten fails the comparison
    // instead of passing as 0 dB.
    float db = 1234.0f;
    world.GetSystem<engine::AudioMixer>().GetFloat(parameter, db);
    return db;
}

GameTestWorld::Setup WithSettings(const std::string& dir = "") {
    GameTestWorld::Setup s;
    s.withSettings = true;
    s.dataDir = dir;
    return s;
}

}  // namespace

TEST(GameSettings, TheVolumeSliderInDecibelsAndWhatTheMixerGroupGets) {
    struct Case {
        float slider;
        float db;
        const char* text;
        float mixer;
    };
    // The slider runs linearly over 40 dB: 0.7 gives 0.7 * 40 - 40 = -12, and 0.71 gives -11.6,
    // which rounds to the step at -12. Sliders outside 0 to 1 end at the nearer end.
    const Case cases[] = {
        {1.0f, 0.0f, "0 dB", 0.0f},         {0.7f, -12.0f, "-12 dB", -12.0f},
        {0.71f, -12.0f, "-12 dB", -12.0f},  // onto the 2 dB steps
        {0.05f, -38.0f, "-38 dB", -38.0f},  {0.0f, -40.0f, "Silent", -80.0f},   // the bottom step is silent
        {-3.0f, -40.0f, "Silent", -80.0f},  {7.0f, 0.0f, "0 dB", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        const float db = GameSettings::SliderToDecibels(c.slider);
        EXPECT_FLOAT_EQ(db, c.db);
        EXPECT_EQ(GameSettings::VolumeText(db), c.text);
        EXPECT_FLOAT_EQ(GameSettings::MixerDecibels(db, false), c.mixer);
        EXPECT_FLOAT_EQ(GameSettings::MixerDecibels(db, true), -80.0f);  // the switch off
        // Holds for the clamped and rounded rows too, because it starts from the stepped decibels
        // and not from the slider.
        EXPECT_FLOAT_EQ(GameSettings::SliderToDecibels(GameSettings::DecibelsToSlider(db)), db);
    }
}

TEST(GameSettings, TheFileReadsBackAndOddValuesComeIntoRange) {
    SettingsData d;
    d.MusicVolume = -12;
    d.SoundVolume = -40;
    d.PauseOnFocusLoss = false;
    d.InterfaceScale = 150;
    SettingsData back;
    ASSERT_TRUE(GameSettings::Deserialise(GameSettings::Serialise(d), back, nullptr));
    EXPECT_EQ(back, d);

    // Members missing keep their defaults; out of range comes to the nearest allowed value.
    SettingsData odd;
    // 130 lies 5 from 125 and 20 from 150, so 125 wins. -1e300 is beyond what a float can hold,
    // yet it must still end at -40. The unknown member is no error here.
    ASSERT_TRUE(GameSettings::Deserialise(R"({"MusicVolume": 5, "SoundVolume": -1e300, "InterfaceScale": 130, "Extra": 1})", odd, nullptr));
    EXPECT_EQ(odd.MusicVolume, 0.0f);
    EXPECT_EQ(odd.SoundVolume, -40.0f);
    EXPECT_EQ(odd.InterfaceScale, 125);
    EXPECT_TRUE(odd.PauseOnFocusLoss);

    // Broken syntax, a root that is not an object, and members of the wrong type are all refused,
    // unlike numbers merely out of range.
    for (const char* bad : {"", "{", "[]", R"({"MusicVolume": "loud"})", R"({"PauseOnFocusLoss": 1})",
                            R"({"InterfaceScale": null})"}) {
        // Starts from values that differ from the defaults, so a reset to defaults would show as
        // well as a half-finished read.
        SettingsData out = d;
        std::string problem;
        EXPECT_FALSE(GameSettings::Deserialise(bad, out, &problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
        EXPECT_EQ(out, d) << bad;  // untouched
    }
}

TEST(GameSettings, KeptAcrossARestartAndAppliedAtOnce) {
    const std::string dir = gametest::MakeTempDir("settings");
    {
        // The inner scope destroys this world before the next one opens the same folder, as a real
        // restart would.
        GameTestWorld g(WithSettings(dir));
        ASSERT_NE(g.settings, nullptr);
        EXPECT_EQ(g.settings->data(), SettingsData{});  // a new player: the defaults
        g.settings->SetMusicVolume(-12);
        g.settings->SetSoundVolume(-40);
        g.settings->SetPauseOnFocusLoss(false);
        g.settings->SetInterfaceScale(150);
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), -12.0f);
        // The stored volume is -40, but that bottom step reaches the mixer as -80.
        EXPECT_EQ(Decibels(g.world, "SFXVolume"), -80.0f);
        // The setting is a percentage and the interface takes a factor: 150 becomes 1.5.
        EXPECT_EQ(g.world.GetSystem<engine::ui::UISystem>().interfaceScale(), 1.5f);
        // The switch still mutes on top of the volume.
        g.musicToggle->SetIsOn(false);
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), -80.0f);
        g.musicToggle->SetIsOn(true);
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), -12.0f);
    }
    {
        GameTestWorld g(WithSettings(dir));
        EXPECT_EQ(g.settings->musicVolume(), -12.0f);
        EXPECT_EQ(g.settings->soundVolume(), -40.0f);
        EXPECT_FALSE(g.settings->pauseOnFocusLoss());
        EXPECT_EQ(g.settings->interfaceScale(), 150);
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), -12.0f);
        EXPECT_EQ(g.world.GetSystem<engine::ui::UISystem>().interfaceScale(), 1.5f);
        EXPECT_TRUE(g.saves->notice().empty());
    }
    std::filesystem::remove_all(dir);
}

TEST(GameSettings, ADamagedFileGivesTheDefaultsOnceAndLeavesTheSaveAlone) {
    struct Case {
        const char* name;
        bool withBackup;
        float music;  // what is read
        const char* told;
    };
    const Case cases[] = {
        {"no backup", false, 0.0f, "Your settings could not be read, so the defaults are back."},
        {"a sound backup", true, -20.0f, "Your settings could not be read, so the previous ones were restored."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = gametest::MakeTempDir("settings");
        const std::string save = R"({"FameLevel": 2, "WantedLevel": 3, "Skulls": 40})";
        Write(dir + "/WightmoorSave", save);
        // The text stops after the minus sign, so it cannot be parsed at all and no member can be
        // rescued from it.
        Write(dir + "/WightmoorSettings", "{\"MusicVolume\": -");
        if (c.withBackup) Write(dir + "/WightmoorSettings.bak", R"({"MusicVolume": -20})");
        {
            GameTestWorld g(WithSettings(dir));
            EXPECT_EQ(g.settings->musicVolume(), c.music);
            EXPECT_TRUE(g.settings->damagedFileKeptAside());
            EXPECT_EQ(Read(dir + "/WightmoorSettings.corrupt"), "{\"MusicVolume\": -");
            EXPECT_EQ(g.saves->notice(), std::string(c.told) + "\nThe damaged file was kept aside.");
            EXPECT_EQ(game::Player::Instance->WantedLevel, 3);  // the progress loaded as ever
            EXPECT_TRUE(g.LogHas("is damaged"));
        }
        // Read after the world is gone, so a write during shutdown would be noticed too.
        EXPECT_EQ(Read(dir + "/WightmoorSave"), save);  // not even rewritten
        {
            GameTestWorld g(WithSettings(dir));  // written sound again: told only once
            EXPECT_EQ(g.settings->musicVolume(), c.music);
            EXPECT_TRUE(g.saves->notice().empty());
            // A second damaged file would take this name, as .corrupt is already in use.
            EXPECT_FALSE(engine::io::FileExists(dir + "/WightmoorSettings.corrupt.1"));
        }
        std::filesystem::remove_all(dir);
    }
}

TEST(GameSettings, LosingTheFocusPausesAndMutesAndComingBackResumes) {
    GameTestWorld g(WithSettings());
    auto& app = g.world.GetSystem<engine::Application>();
    auto& time = g.world.time();
    // A speed other than 1 shows that coming back restores the former speed and not just the
    // normal one.
    g.gm->SetGameSpeed(1.5f);
    // Desktop focus and the phone's background both count.
    for (bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "background" : "focus");
        // The two calls have opposite senses: being away means minimized is true but focused is
        // false.
        auto away = [&](bool gone) { phone ? app.SetMinimized(gone) : app.SetFocused(!gone); };
        away(true);
        EXPECT_EQ(time.timeScale, 0.0f);
        EXPECT_TRUE(g.settings->pausedByFocus());
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), -80.0f);
        EXPECT_EQ(Decibels(g.world, "SFXVolume"), -80.0f);
        away(false);
        EXPECT_EQ(time.timeScale, 1.5f);
        EXPECT_FALSE(g.settings->pausedByFocus());
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), 0.0f);
    }
}

TEST(GameSettings, ComingBackNeverResumesAGamePausedForAnotherReason) {
    struct Case {
        const char* name;
        bool pausedBefore;  // edit mode, a page or an offer paused it before the focus went
        bool pausedAway;    // something paused it again while away
        bool resumedAway;   // something resumed it while away
        float after;        // the time scale once back
    };
    const Case cases[] = {
        {"paused before", true, false, false, 0.0f},
        {"paused again while away", false, true, false, 0.0f},
        {"resumed while away", false, false, true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestWorld g(WithSettings());
        auto& app = g.world.GetSystem<engine::Application>();
        if (c.pausedBefore) g.gm->PauseGame();
        app.SetFocused(false);
        EXPECT_EQ(g.world.time().timeScale, 0.0f);
        // The flag is set only if losing the focus did the pausing. That is how the return knows
        // whether the pause is its own to lift.
        EXPECT_EQ(g.settings->pausedByFocus(), !c.pausedBefore);
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), -80.0f);  // silent while away all the same
        // The time scale is already 0 here, so this pause changes nothing visible; it must still
        // be remembered as a reason to stay paused.
        if (c.pausedAway) g.gm->PauseGame();
        if (c.resumedAway) g.gm->ResumeGame();
        app.SetFocused(true);
        EXPECT_EQ(g.world.time().timeScale, c.after);
        EXPECT_EQ(Decibels(g.world, "MusicVolume"), 0.0f);
    }
}

TEST(GameSettings, WithTheSwitchOffFocusLossChangesNothing) {
    GameTestWorld g(WithSettings());
    // The switch covers the muting as well as the pause, so the music stays at 0 dB below.
    g.settings->SetPauseOnFocusLoss(false);
    g.world.GetSystem<engine::Application>().SetFocused(false);
    EXPECT_EQ(g.world.time().timeScale, 1.0f);
    EXPECT_EQ(Decibels(g.world, "MusicVolume"), 0.0f);
    g.world.GetSystem<engine::Application>().SetFocused(true);
    EXPECT_EQ(g.world.time().timeScale, 1.0f);
}

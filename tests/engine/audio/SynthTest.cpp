/*
 * Tests the synthesised audio both on the shipped content and on small JSON texts written in the
 * tests. The content tests share one library through Content(), which loads on the first call and
 * keeps what has been rendered since, so a test that needs an unrendered track builds its own
 * library. ParseOrDie feeds inline JSON to the parsers, and Measure reduces rendered frames to a
 * peak and an RMS level. Shipped clips are held to ranges, not exact samples, so a tune can be
 * edited within them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/MusicTrack.h"
#include "engine/audio/SoundEffect.h"

using namespace engine;

namespace {

const std::string kContent = std::string(WIGHTMOOR_SOURCE_DIR) + "/content";

// A parse error is recorded as a non-fatal failure and an empty value is returned, so the calling
// test runs on and may fail again further down.
json::Value ParseOrDie(const std::string& text) {
    json::ParseError error;
    auto v = json::Parse(text, &error);
    EXPECT_TRUE(v.has_value()) << error.ToString();
    return v ? *v : json::Value();
}

struct Levels {
    float peak = 0.0f;
    double rms = 0.0;
};
// Covers the half-open range from..to. The end is clamped to the sample count, so the default
// means up to the end, and a range that is empty or starts past the end gives zero levels instead
// of dividing by zero.
Levels Measure(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    Levels l;
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        l.peak = std::max(l.peak, std::fabs(s[i]));
        sum += static_cast<double>(s[i]) * s[i];
    }
    l.rms = to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
    return l;
}

// The content library, loaded once for the whole program (the music renders lazily).
const AudioLibrary& Content() {
    // Set once, on the first call, and never deleted, so clips found in the library stay valid
    // until the program ends. Load errors count against whichever test calls first; later tests
    // get the same library, fully loaded or not.
    static const AudioLibrary* library = [] {
        auto* lib = new AudioLibrary;
        std::vector<std::string> errors;
        bool ok = lib->Load(kContent, errors);
        for (const std::string& e : errors) ADD_FAILURE() << e;
        EXPECT_TRUE(ok);
        return lib;
    }();
    return *library;
}

}  // namespace

// The list is written by hand, so a new sound is checked here only once its name is added. A
// missing clip ends the test; a bad level or length does not.
TEST(GameSounds, EverySoundTheGameNamesIsThereAndRendersCleanly) {
    const char* names[] = {"hit", "crit", "death", "summon", "circle_bought", "circle_sold", "level_up",
                           "rank_up", "click", "edit_mode_on", "edit_mode_off", "reroll", "boss_death",
                           "victory", "defeat", "reward", "shoot", "explosion"};
    for (const char* name : names) {
        const std::string id = std::string("sounds/") + name;
        const AudioClip* clip = Content().Find(id);
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_EQ(clip->name(), id);
        const auto& data = clip->data();
        EXPECT_EQ(static_cast<int64_t>(data->frames.size()), clip->samples()) << id;
        EXPECT_GT(clip->length(), 0.02f) << id;
        EXPECT_LT(clip->length(), 2.5f) << id << ": effects are short and punchy";
        Levels l = Measure(data->frames);
        EXPECT_GT(l.peak, 0.4f) << id << " is (nearly) silent";
        EXPECT_LE(l.peak, 1.0f) << id << " clips";
        EXPECT_GT(l.rms, 0.02) << id;
        // Starts and ends at rest, so it never clicks on and off.
        EXPECT_LT(std::fabs(data->frames.front()), 0.05f) << id;
        EXPECT_LT(std::fabs(data->frames.back()), 0.05f) << id;
    }
}

TEST(GameMusic, EveryTrackIsLongLevelledAndLoopsWithoutAClick) {
    const char* names[] = {"title", "battle", "tutorial", "victory", "defeat", "help", "crisis"};
    for (const char* name : names) {
        const std::string id = std::string("music/") + name;
        const AudioClip* clip = Content().Find(id);
        ASSERT_NE(clip, nullptr) << id;
        EXPECT_GE(clip->length(), 30.0f) << id;
        EXPECT_TRUE(clip->loopable()) << id;
        const auto& data = clip->data();
        const std::vector<float>& f = data->frames;
        ASSERT_EQ(static_cast<int64_t>(f.size()), clip->samples()) << id;
        // Measured from the loop start on, the part that repeats, so a quiet intro can't pull down
        // the average of a loud loop.
        Levels l = Measure(f, static_cast<size_t>(data->loopStart));
        EXPECT_LE(l.peak, 0.9f) << id << " comes too close to full scale";
        EXPECT_GT(l.rms, 0.08) << id << " is too quiet next to the others";
        EXPECT_LT(l.rms, 0.2) << id << " is too loud next to the others";
        // No second of the loop is silent: the tune keeps going.
        const size_t second = static_cast<size_t>(clip->frequency());
        // Whole one-second windows only; a shorter remainder at the end is left out. The message
        // counts whole seconds from the start of the clip, not from the loop start.
        for (size_t at = static_cast<size_t>(data->loopStart); at + second <= f.size(); at += second) {
            EXPECT_GT(Measure(f, at, at + second).rms, 0.01) << id << " is silent at " << at / second << " s";
        }
        // The jump from the last sample to the loop start is no bigger than the signal's own
        // sample-to-sample movement around it.
        const size_t n = f.size();
        const size_t start = static_cast<size_t>(data->loopStart);
        float local = 0.0f;
        // Finds the largest step within the last 400 frames; the next loop adds the 400 steps
        // after the loop start. The track must have at least 400 frames, because n - 400 is
        // unsigned and would wrap.
        for (size_t i = n - 400; i + 1 < n; ++i) local = std::max(local, std::fabs(f[i + 1] - f[i]));
        for (size_t i = start; i < start + 400; ++i) local = std::max(local, std::fabs(f[i + 1] - f[i]));
        EXPECT_LE(std::fabs(f[start] - f[n - 1]), local) << id << " clicks at its loop point";
        // The first pass starts from silence (nothing rings over from an end not yet played)
        // and runs on into the looped frames without a jump.
        const std::vector<float>& first = data->firstPass;
        ASSERT_FALSE(first.empty()) << id;
        EXPECT_LT(std::fabs(first.front()), 1e-3f) << id;
        const size_t k = first.size();
        // The first pass stands in for frames 0 to k - 1, so playback goes from first[k - 1] to
        // f[k]. It must be shorter than the track for that frame to exist.
        ASSERT_LT(k, n) << id;
        float around = 0.0f;
        for (size_t i = k - 200; i + 1 < k; ++i) around = std::max(around, std::fabs(first[i + 1] - first[i]));
        for (size_t i = k; i < k + 200; ++i) around = std::max(around, std::fabs(f[i + 1] - f[i]));
        EXPECT_LE(std::fabs(f[k] - first[k - 1]), around) << id << " jumps where its first pass ends";
    }
}

// Needs a library of its own: in the shared one an earlier test may already have rendered
// music/help, and the check that it starts unrendered would fail.
TEST(GameMusic, RendersInTheBackgroundWhileTheGameAsksForTunes) {
    AudioLibrary lib;
    std::vector<std::string> errors;
    ASSERT_TRUE(lib.LoadOne(kContent, "music/title", errors));
    ASSERT_TRUE(lib.LoadOne(kContent, "music/help", errors));
    ASSERT_TRUE(lib.LoadOne(kContent, "sounds/click", errors));
    EXPECT_FALSE(lib.Find("music/help")->isRendered());
    lib.RenderInBackground({"music/help"});
    // Asking for a tune while the worker runs gives the same, complete samples.
    const AudioClip* title = lib.Find("music/title");
    EXPECT_EQ(static_cast<int64_t>(title->data()->frames.size()), title->samples());
    // The worker may still be busy until here, so the checks below must come after this wait.
    lib.WaitForRendering();
    EXPECT_TRUE(lib.Find("music/help")->isRendered());
    EXPECT_EQ(lib.Find("music/help")->data()->frames, Content().Find("music/help")->data()->frames);
}

TEST(GameMusic, TracksAreDistinct) {
    // Different tempos, keys and instruments: no two tracks render the same opening.
    std::vector<std::vector<float>> openings;
    for (const char* name : {"title", "battle", "tutorial", "victory", "defeat", "help", "crisis"}) {
        const auto& f = Content().Find(std::string("music/") + name)->data()->frames;
        // Copies the first four seconds at 44100 Hz, 176400 frames, which relies on each track
        // being at least that long.
        openings.emplace_back(f.begin(), f.begin() + 44100 * 4);
    }
    for (size_t a = 0; a < openings.size(); ++a) {
        for (size_t b = a + 1; b < openings.size(); ++b) EXPECT_NE(openings[a], openings[b]) << a << " " << b;
    }
}

TEST(SoundEffectRender, LengthFollowsTheEnvelopeAndLevelTheVolume) {
    json::Value v = ParseOrDie(R"({"type": "SoundEffect", "volume": 0.5, "wave": "sine", "frequency": 440,
        "envelope": {"attack": 0.01, "sustain": 0.2, "decay": 0.09}})");
    std::vector<std::string> errors;
    auto sound = ParseSoundEffect(v, errors);
    ASSERT_TRUE(sound) << (errors.empty() ? "" : errors[0]);
    std::vector<float> s = RenderSoundEffect(*sound, 8000);
    EXPECT_EQ(s.size(), 2400u);  // 0.3 s
    EXPECT_NEAR(Measure(s).peak, 0.5f, 1e-4f);
    // A 440 Hz sine: about 2 * 440 zero crossings a second in the sustain.
    int crossings = 0;
    // At 8000 Hz the attack ends at frame 80 and the sustain at 1680. The window of 1600 steps is
    // 0.2 s, which makes 176 crossings; its last 20 frames lie in the decay, where the level drops
    // but the sign still changes at the same pace.
    for (size_t i = 100; i < 1700; ++i) crossings += (s[i] < 0.0f) != (s[i + 1] < 0.0f) ? 1 : 0;
    EXPECT_NEAR(crossings, 2 * 440 * 0.2, 4);
    EXPECT_EQ(RenderSoundEffect(*sound, 8000), s);  // deterministic
}

TEST(SoundEffectRender, LayersStartAfterTheirDelay) {
    json::Value v = ParseOrDie(R"({"type": "SoundEffect", "layers": [
        {"wave": "square", "frequency": 200, "envelope": {"sustain": 0.05, "decay": 0.01}},
        {"delay": 0.5, "wave": "noise", "frequency": 3000, "envelope": {"sustain": 0.1, "decay": 0.1}}]})");
    std::vector<std::string> errors;
    auto sound = ParseSoundEffect(v, errors);
    ASSERT_TRUE(sound);
    std::vector<float> s = RenderSoundEffect(*sound, 1000);
    // The second layer sets the length: delay 0.5, sustain 0.1 and decay 0.1 make 700 frames at
    // 1000 Hz, and the other 5 come from values the JSON leaves out.
    EXPECT_NEAR(static_cast<double>(s.size()), 705.0, 1.0);
    // The first layer is over after some 60 frames, so this stretch lies between the layers and
    // must be exactly zero.
    EXPECT_EQ(Measure(s, 100, 500).peak, 0.0f);
    EXPECT_GT(Measure(s, 520, 600).peak, 0.1f);
}

TEST(AudioFiles, ReportEveryBadFieldByItsPath) {
    struct Case {
        const char* json;
        // Each message is looked up as a substring of some error, so it may be cut short. Errors
        // beyond those listed don't fail the case.
        std::vector<std::string> messages;
    };
    // Pattern tokens count from 1, rests and holds included, so in "C4 - H4 . x*0" the H4 is token
    // 3 and x*0 is token 5, while array indexes count from 0. In the loop case C4*16 played twice
    // is 32 steps, two bars of 16, so bar 4 lies past the end.
    const Case cases[] = {
        {R"({"type": "SoundEffect", "wave": "square", "envelope": {"attack": "fast", "decay": 0.1}})",
         {"$.envelope.attack: expected a number, found a string (line 1)"}},
        {R"({"type": "SoundEffect", "wave": "kazoo", "frequency": 99999, "envelope": {"decay": 0.1, "delay": 1}})",
         {"$.wave: expected square, triangle, saw, sine or noise, found \"kazoo\"",
          "$.frequency: must be between 10 and 20000 (found 99999)", "$.envelope.delay: unknown field"}},
        {R"({"type": "SoundEffect", "layers": [{"envelope": {"decay": 0.1}}, {"wave": 3}]})",
         {"$.layers[1].wave: expected", "$.layers[1].envelope: missing"}},
        {R"({"type": "SoundEffect", "frequency": 100})", {"$.envelope: missing"}},
        {R"({"type": "SoundEffect", "duty": 0.99, "envelope": {"decay": 0.1}})",
         {"$.duty: must be between 0.05 and 0.95 (found 0.99)"}},
        {R"({"type": "MusicTrack", "tempo": 120, "instruments": {"lead": {"wave": "square", "atack": 0.1}},
             "patterns": {"a": "C4 - H4 . x*0"},
             "tracks": [{"instrument": "lead", "sequence": ["a", "b", "a+x"]}, {"instrument": "organ", "sequence": []}]})",
         {"$.instruments.lead.atack: unknown field", "$.patterns.a: token 3: \"H4\" is not a note",
          "$.patterns.a: token 5 \"x*0\": the repeat count must be 1 to 1024", "$.tracks[0].sequence[1]: no pattern named \"b\"",
          "$.tracks[0].sequence[2]: expected a pattern name", "$.tracks[1].instrument: no instrument named \"organ\""}},
        {R"({"type": "MusicTrack", "loopStartBar": 4, "instruments": {"i": {}}, "patterns": {"a": "C4*16"},
             "tracks": [{"instrument": "i", "sequence": ["a*2"]}]})",
         {"$.loopStartBar: must be before the end of the piece (2 bars)"}},
        {R"({"type": "Sprite"})", {"$.type: expected \"SoundEffect\" or \"MusicTrack\""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(LoadAudioClip(ParseOrDie(c.json), "x", errors), nullptr) << c.json;
        for (const std::string& m : c.messages) {
            bool found = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(m) != std::string::npos; });
            std::string all;
            for (const std::string& e : errors) all += "\n  " + e;
            EXPECT_TRUE(found) << "missing \"" << m << "\" in:" << all;
        }
    }
}

TEST(MusicPatterns, NoteNames) {
    struct Case {
        const char* text;
        int midi;  // -1: not a note
    };
    // Each octave adds 12 and C0 is 12, so F#3 is 48 + 6 = 54 and Bb2 is 36 + 11 - 1 = 46. Octaves
    // 0 to 8 are accepted, and a name without an octave is not a note.
    const Case cases[] = {{"C4", 60}, {"A4", 69}, {"F#3", 54}, {"Bb2", 46}, {"C0", 12}, {"B8", 119},
                          {"c4", 60}, {"H4", -1}, {"C", -1},  {"C#", -1}, {"C9", -1}, {"C-1", -1}, {"x", -1}};
    for (const Case& c : cases) {
        auto n = ParseNoteName(c.text);
        EXPECT_EQ(n ? *n : -1, c.midi) << c.text;
    }
}

TEST(MusicPatterns, HoldsRestsChordsTranspositionAndRepeats) {
    json::Value v = ParseOrDie(R"({"type": "MusicTrack", "tempo": 60, "stepsPerBeat": 1, "beatsPerBar": 4,
        "instruments": {"i": {"note": "D2"}},
        "patterns": {"a": "C4 - - . | E4+G4! x? - | -", "b": ["C4", ". ."]},
        "tracks": [{"instrument": "i", "sequence": ["a", "b+12*2"]}]})");
    std::vector<std::string> errors;
    auto m = ParseMusicTrack(v, errors);
    ASSERT_TRUE(m) << (errors.empty() ? "" : errors[0]);
    // Bar lines take no step: pattern a has 8 steps, and b, joined from its two strings, has 3 and
    // plays twice.
    EXPECT_EQ(m->steps, 8 + 6);
    struct Expected {
        int64_t step, steps;
        int pitch;
        float velocity;
    };
    // C4 and its two holds last 3 steps. The chord at step 4 becomes two notes, both at full
    // velocity because of the "!". The x at step 5 takes the instrument's own note, D2 = 38, at
    // 0.5 because of the "?", and is held across the bar line. Pattern b starts at step 8, raised
    // by 12 from 60 to 72, and again at 11.
    const Expected expected[] = {{0, 3, 60, 0.8f},  {4, 1, 64, 1.0f},  {4, 1, 67, 1.0f},  {5, 3, 38, 0.5f},
                                 {8, 1, 72, 0.8f}, {11, 1, 72, 0.8f}};
    const auto& notes = m->tracks[0].notes;
    ASSERT_EQ(notes.size(), std::size(expected));
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].step, expected[i].step) << i;
        EXPECT_EQ(notes[i].steps, expected[i].steps) << i;
        EXPECT_EQ(notes[i].pitch, expected[i].pitch) << i;
        EXPECT_EQ(notes[i].velocity, expected[i].velocity) << i;
    }
}

TEST(MusicRender, LengthLoopPointAndLevel) {
    json::Value v = ParseOrDie(R"({"type": "MusicTrack", "tempo": 120, "loopStartBar": 1,
        "instruments": {"i": {"wave": "triangle", "release": 0.5}},
        "patterns": {"a": "C4 - - - E4 - - - G4 - - - C5 - - -"},
        "tracks": [{"instrument": "i", "sequence": ["a*3"], "echo": {"beats": 1, "feedback": 0.5, "mix": 0.5}}]})");
    std::vector<std::string> errors;
    auto clip = LoadMusicTrackClip(v, "music/x", errors, 8000);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isRendered());  // music renders on first use
    EXPECT_EQ(clip->samples(), 3 * 2 * 8000);  // three bars of two seconds
    EXPECT_EQ(clip->loopStart(), 2 * 8000);
    // The length is known before any samples exist. These checks must come before data(), which
    // renders the track.
    EXPECT_EQ(clip->timing()->frames.size(), 0u);
    EXPECT_EQ(clip->timing()->frameCount, clip->samples());
    const auto& f = clip->data()->frames;
    EXPECT_TRUE(clip->isRendered());
    EXPECT_EQ(static_cast<int64_t>(f.size()), clip->samples());
    Levels l = Measure(f, 2 * 8000);
    EXPECT_LE(l.peak, 0.9f);
    EXPECT_NEAR(l.rms, 0.14, 0.03);

    // The same piece without a loop keeps the ringing of its last notes and fades to rest.
    v.Set("loop", false);
    auto once = LoadMusicTrackClip(v, "music/y", errors, 8000);
    ASSERT_NE(once, nullptr);
    // More than 4000 extra frames, half a second at 8000 Hz, must follow the three bars to hold
    // the release and the echo.
    EXPECT_GT(once->samples(), 3 * 2 * 8000 + 4000);
    EXPECT_EQ(once->data()->frames.back(), 0.0f);
}

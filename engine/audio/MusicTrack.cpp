/*
 * Turns the JSON description of a piece into a score and the score into mono samples.
 * ParseMusicTrack reads instruments and patterns first, then joins each track's patterns into one
 * row of steps, which StepsToNotes turns into notes with a start and a length. RenderMusicTrack
 * synthesizes those notes track by track, adds echo, mixes, folds the ringing of a looping piece
 * back onto its loop start and levels the result. LoadMusicTrackClip links the two: it parses at
 * once and gives the clip a callback that renders later. Clip lengths are worked out before
 * rendering, so FrameCount and RenderMusicTrack must derive them from the same helpers.
 */
#include "engine/audio/MusicTrack.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <sstream>

#include "engine/audio/JsonFieldReader.h"
#include "engine/audio/ToneFilter.h"

namespace engine {

namespace {

// Upper limit on the ringing kept after the last step. It bounds the buffers when a slow release
// meets a long echo; RenderNote stops at the end of the buffer, so longer ringing is cut there.
constexpr float kMaxTailSeconds = 8.0f;
constexpr int64_t kMaxSteps = 16 * 4 * 400;  // 400 bars of sixteenths: far longer than any tune
constexpr float kDefaultVelocity = 0.8f;

// ---- Patterns ------------------------------------------------------------------------------
//
// A pattern is a row of steps separated by spaces ("|" marks bars and is skipped):
//   C4  F#3  Bb2     a note (starts on this step and lasts until the next token that is not "-")
//   C4+E4+G4         a chord
//   x  X             the instrument's own note (for drums); X is accented
//   -                hold the note before one more step        .   silence
//   C4!  C4?         accented / soft note                      .*16  x*4   repeat a token

struct Step {
    // Rest is the default, so a freshly made Step is silence.
    enum class Kind : uint8_t { Rest, Hold, Play } kind = Kind::Rest;
    std::vector<int> pitches;  // -1 stands for the instrument's own note
    float velocity = kDefaultVelocity;
};

// Succeeds only when the whole text is one integer: "12" passes, "12x" and an empty text fail. A
// leading minus is accepted but a plus is not, so callers strip the plus themselves. `out` may
// already have been written when this returns false.
bool ParseCount(std::string_view text, int& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

// Reads one token whose repeat count has already been taken off. On failure it returns nothing and
// leaves the reason in `problem`, to which the caller adds the token's position.
std::optional<Step> ParseStep(std::string_view tok, std::string& problem) {
    Step s;
    if (tok == ".") return s;
    if (tok == "-") {
        s.kind = Step::Kind::Hold;
        return s;
    }
    s.kind = Step::Kind::Play;
    // Accents come off the end before the chord is split, so they apply to the whole chord:
    // "C4+E4!" plays both notes at 1.0. With several marks the leftmost is handled last and wins.
    while (!tok.empty() && (tok.back() == '!' || tok.back() == '?')) {
        s.velocity = tok.back() == '!' ? 1.0f : 0.5f;
        tok.remove_suffix(1);
    }
    size_t begin = 0;
    // The test is <= rather than < so that an empty last part is still looked at: "C4+" gives "C4"
    // and then "", which is rejected as a note instead of being silently dropped. A token made
    // only of accents fails the same way.
    while (begin <= tok.size()) {
        size_t end = tok.find('+', begin);
        if (end == std::string_view::npos) end = tok.size();
        std::string_view part = tok.substr(begin, end - begin);
        if (part == "x" || part == "X") {
            s.pitches.push_back(-1);
            // Set after the accent marks were read, so a capital X overrides a "?" and makes its
            // whole chord loud.
            if (part == "X") s.velocity = 1.0f;
        } else if (auto n = ParseNoteName(part)) {
            s.pitches.push_back(*n);
        } else {
            problem.assign(1, '"').append(part).append("\" is not a note (write C4, F#3, Bb2, x, - or .)");
            return std::nullopt;
        }
        begin = end + 1;
    }
    return s;
}

// Parses a pattern's text into steps; false (with messages) when a token is wrong.
bool ParsePattern(const std::string& text, const json::Value& at, const std::string& path,
                  JsonFieldReader& r, std::vector<Step>& out) {
    // Extraction splits on any whitespace, so line breaks and repeated spaces in a pattern make no
    // difference.
    std::istringstream in(text);
    std::string tok;
    int index = 0;
    bool ok = true;
    while (in >> tok) {
        // Bar marks are counted too, so the number in a message is the token's position in the
        // text as written, not its step.
        ++index;
        if (tok == "|") continue;
        int repeat = 1;
        std::string_view body = tok;
        // A star in first place is not taken as a repeat, so "*4" goes on to ParseStep whole and
        // is reported as a bad note.
        if (size_t star = body.rfind('*'); star != std::string_view::npos && star > 0) {
            if (!ParseCount(body.substr(star + 1), repeat) || repeat < 1 || repeat > 1024) {
                r.ErrorAt(at, path, "token " + std::to_string(index) + " \"" + tok + "\": the repeat count must be 1 to 1024");
                ok = false;
                // Parsing goes on after a bad token so that one run reports all the bad ones. The
                // bad token adds no step.
                continue;
            }
            body = body.substr(0, star);
        }
        std::string problem;
        auto step = ParseStep(body, problem);
        if (!step) {
            r.ErrorAt(at, path, "token " + std::to_string(index) + ": " + problem);
            ok = false;
            continue;
        }
        // Repeating copies the step: "C4*4" strikes four separate notes, while "C4 -*3" is one
        // note four steps long.
        for (int i = 0; i < repeat; ++i) out.push_back(*step);
    }
    return ok;
}

// "name", "name+5", "name-12", "name*4", "name+7*2".
struct SequenceEntry {
    std::string name;
    int transpose = 0;
    int repeat = 1;
};

// Splits an entry from left to right into name, optional transposition and optional repeat. The
// order is fixed: "verse-12*2" gives "verse", -12 and 2, but "verse*2-12" fails because the repeat
// must be the last thing in the text. Pattern names with characters other than letters, digits and
// underscores cannot be matched here.
std::optional<SequenceEntry> ParseSequenceEntry(std::string_view text) {
    SequenceEntry e;
    size_t i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
    if (i == 0) return std::nullopt;
    e.name = std::string(text.substr(0, i));
    std::string_view rest = text.substr(i);
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        size_t j = 1;
        while (j < rest.size() && std::isdigit(static_cast<unsigned char>(rest[j]))) ++j;
        // The minus sign is part of the number passed on, the plus sign is not, because ParseCount
        // refuses it. For "+5" j is 2 and the text is "5"; for "-12" j is 3 and the text is "-12".
        // A sign without digits gives no number and fails.
        if (!ParseCount(rest.substr(rest[0] == '+' ? 1 : 0, rest[0] == '+' ? j - 1 : j), e.transpose)) return std::nullopt;
        if (std::abs(e.transpose) > 48) return std::nullopt;
        rest = rest.substr(j);
    }
    if (!rest.empty()) {
        if (rest[0] != '*' || !ParseCount(rest.substr(1), e.repeat) || e.repeat < 1 || e.repeat > 256) return std::nullopt;
    }
    return e;
}

// Turns a row of steps into notes: each played step lasts through the holds after it.
void StepsToNotes(const std::vector<Step>& steps, const Instrument& ins, std::vector<MusicNote>& notes) {
    // `current` is the step now sounding and `start` its index; a null `current` means silence. It
    // points into `steps`, which must not change during the loop.
    int64_t start = -1;
    const Step* current = nullptr;
    auto close = [&](int64_t end) {
        if (current == nullptr) return;
        // A chord becomes one note per pitch, all with the same start, length and velocity.
        for (int p : current->pitches) {
            notes.push_back(MusicNote{start, end - start, p < 0 ? ins.note : p, current->velocity});
        }
        current = nullptr;
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // A hold needs no work, since the note simply stays open. A hold at the very start or
        // after a rest has no open note and is silence.
        if (s.kind == Step::Kind::Hold) continue;
        // A rest or a new note ends the open one at this step. "C4 - - . E4" gives C4 at step 0
        // with length 3, closed by the rest at step 3, and E4 at step 4 with length 1.
        close(static_cast<int64_t>(i));
        if (s.kind == Step::Kind::Play) {
            current = &s;
            start = static_cast<int64_t>(i);
        }
    }
    // The last note has no token after it to end it, so it is closed at the end of the row.
    close(static_cast<int64_t>(steps.size()));
}

// ---- Reading -------------------------------------------------------------------------------

int ReadNote(JsonFieldReader& r, std::string_view key, int fallback) {
    // An absent member quietly gives the fallback. A value that is not a string and a string that
    // is no note share one message.
    const json::Value* v = r.Get(key);
    if (v == nullptr) return fallback;
    if (v->isString()) {
        if (auto n = ParseNoteName(v->asString())) return *n;
    }
    r.Error(key, "expected a note name such as \"C2\" or \"F#3\"");
    return fallback;
}

// Each field's current default is passed as the fallback, so a missing member keeps the value from
// the Instrument declaration. Problems only go to `errors`; the instrument is returned regardless,
// so the rest of the piece can still be checked against it.
Instrument ReadInstrument(const std::string& name, const json::Value& v, const std::string& path,
                          std::vector<std::string>& errors) {
    Instrument ins;
    ins.name = name;
    JsonFieldReader r(v, path, errors);
    if (const json::Value* w = r.Get("wave")) {
        auto wave = w->isString() ? WaveformFromName(w->asString()) : std::nullopt;
        if (wave) ins.wave = *wave;
        else r.Error("wave", std::string("expected ") + kWaveformNames);
    }
    ins.duty = r.Number("duty", ins.duty, 0.05f, 0.95f);
    ins.attack = r.Number("attack", ins.attack, 0.0f, 10.0f);
    ins.decay = r.Number("decay", ins.decay, 0.0f, 10.0f);
    ins.sustain = r.Number("sustain", ins.sustain, 0.0f, 1.0f);
    ins.release = r.Number("release", ins.release, 0.0f, 10.0f);
    ins.volume = r.Number("volume", ins.volume, 0.0f, 2.0f);
    ins.detune = r.Number("detune", ins.detune, -100.0f, 100.0f);
    ins.noise = r.Number("noise", ins.noise, 0.0f, 1.0f);
    ins.lowPass = r.Number("lowPass", ins.lowPass, 0.0f, 22000.0f);
    ins.highPass = r.Number("highPass", ins.highPass, 0.0f, 22000.0f);
    ins.gate = r.Number("gate", ins.gate, 0.05f, 1.0f);
    ins.note = ReadNote(r, "note", ins.note);
    ins.transpose = r.Integer("transpose", ins.transpose, -48, 48);
    if (const json::Value* vib = r.Get("vibrato")) {
        // A nested object gets its own reader with the longer path, and its own Finish() to report
        // unknown members inside it. The outer reader only knows that "vibrato" itself was read.
        JsonFieldReader vr(*vib, r.PathOf("vibrato"), errors);
        ins.vibratoDepth = vr.Number("depth", ins.vibratoDepth, 0.0f, 12.0f);
        ins.vibratoRate = vr.Number("rate", ins.vibratoRate, 0.0f, 50.0f);
        ins.vibratoDelay = vr.Number("delay", ins.vibratoDelay, 0.0f, 10.0f);
        vr.Finish();
    }
    if (const json::Value* g = r.Get("glide")) {
        JsonFieldReader gr(*g, r.PathOf("glide"), errors);
        ins.glide = gr.Number("semitones", ins.glide, -48.0f, 48.0f);
        // The lower limit is above zero because RenderNote divides by the glide time.
        ins.glideTime = gr.Number("time", ins.glideTime, 0.001f, 10.0f);
        gr.Finish();
    }
    r.Finish();
    return ins;
}

// Lets a long pattern be written as an array of lines. `ok` is false when the value is neither a
// string nor an array of strings.
std::string PatternText(const json::Value& v, bool& ok) {
    ok = true;
    if (v.isString()) return v.asString();
    if (v.isArray()) {
        std::string text;
        for (const json::Value& line : v.asArray()) {
            if (!line.isString()) ok = false;
            text += line.asString();
            // The space keeps the last token of one line from running into the first of the next:
            // "C4 -" and "E4" must not become "C4 -E4".
            text += ' ';
        }
        return text;
    }
    ok = false;
    return {};
}

// ---- Rendering -----------------------------------------------------------------------------

double MidiToHz(double pitch) { return 440.0 * std::exp2((pitch - 69.0) / 12.0); }

double StepTime(const MusicTrack& m, int64_t step) {
    double t = static_cast<double>(step);
    if (m.stepsPerBeat % 2 == 0 && step % 2 == 1) t += m.swing;
    return t * m.stepSeconds();
}

// Estimates how long the echoes stay audible by solving feedback^n = 0.01 for n. With half a beat
// at tempo 120 the delay is 0.25 s; feedback 0.3 gives n of about 3.8, so the tail is about 1.2 s.
// Zero feedback has no usable logarithm and counts as one repeat. The feedback must stay below 1,
// which the parser's limit of 0.9 ensures.
float EchoTail(const NoteTrack& t, const MusicTrack& m) {
    if (t.echoBeats <= 0.0f || t.echoMix <= 0.0f) return 0.0f;
    const float delay = t.echoBeats * 60.0f / m.tempo;
    const float repeats = t.echoFeedback > 0.0f ? std::log(0.01f) / std::log(t.echoFeedback) : 1.0f;
    return delay * (repeats + 1.0f);
}

// The tracks ring side by side, so the longest tail counts, not the sum. Every track's instrument
// index must be valid, as it is in a piece that parsed without errors.
float TailSeconds(const MusicTrack& m) {
    float tail = 0.0f;
    for (const NoteTrack& t : m.tracks) {
        tail = std::max(tail, m.instruments[t.instrument].tail() + EchoTail(t, m));
    }
    return std::min(tail, kMaxTailSeconds);
}

// Multiplies the whole length first and rounds once, so no rounding error builds up per step. 64
// steps of 0.125 s at 44100 Hz are 352800 frames. Swing has no part in it.
int64_t LoopEndFrame(const MusicTrack& m, int rate) {
    return static_cast<int64_t>(std::llround(static_cast<double>(m.steps) * m.stepSeconds() * rate));
}

// Envelope level at time t while the note is held: a straight rise to 1, then a quadratic fall to
// the sustain level. With attack 0.005, decay 0.15 and sustain 0.6, t = 0.08 is halfway through
// the decay and gives 0.6 + 0.4 * 0.25 = 0.7. `attack` is passed in because the caller has raised
// it above zero.
float AdsLevel(const Instrument& ins, float t, float attack) {
    if (t < attack) return t / attack;
    float u = ins.decay > 0.0f ? (t - attack) / ins.decay : 1.0f;
    if (u >= 1.0f) return ins.sustain;
    return ins.sustain + (1.0f - ins.sustain) * (1.0f - u) * (1.0f - u);
}

// Adds one note to `out`, on top of what is there, so overlapping notes and chords sum. The pitch
// drives the oscillators, their mix goes through the filter, and the envelope is applied last.
void RenderNote(const MusicTrack& m, const Instrument& ins, const MusicNote& n, uint32_t seed, int rate,
                std::vector<float>& out) {
    const double start = StepTime(m, n.step);
    const int64_t first = static_cast<int64_t>(std::llround(start * rate));
    // The floors keep the divisions by attack and release valid and stop a note from switching on
    // or off within a single sample, which would click.
    const float attack = std::max(ins.attack, 0.001f);
    const float release = std::max(ins.release, 0.005f);
    // The length is the difference of two swung times, so a one-step note on a late step is
    // shorter than one on an even step. At 0.125 s per step and gate 0.85 a straight step is held
    // for about 0.106 s.
    const float gate = std::max(0.001f, static_cast<float>((StepTime(m, n.step + n.steps) - start) * ins.gate));
    float end = gate + release;
    // Without a sustain level the envelope reaches zero at the end of the decay, so a longer held
    // note needs no samples after it.
    if (ins.sustain <= 0.0f) end = std::min(end, attack + ins.decay);
    // The release starts from the level reached at the gate, so a note let go during its attack or
    // decay fades from there without a jump.
    const float gateLevel = AdsLevel(ins, gate, attack);

    // Each oscillator gets its own seed derived from the note's, and nothing else random enters,
    // so the same note renders the same way each time.
    Oscillator a(ins.wave, seed);
    Oscillator b(ins.wave, seed ^ 0x68E31DA4u);
    Oscillator noise(Waveform::Noise, seed * 747796405u + 2891336453u);
    ToneFilter filter(ins.lowPass, ins.highPass, static_cast<float>(rate));
    const double pitch = n.pitch + ins.transpose;
    const double detuneRatio = std::exp2(ins.detune / 1200.0);
    const bool moving = ins.glide != 0.0f || ins.vibratoDepth > 0.0f;
    // Cycles per sample: 440 Hz at a rate of 44100 is about 0.00998.
    double cycles = MidiToHz(pitch) / rate;
    const float gain = ins.volume * n.velocity;
    const int64_t count = static_cast<int64_t>(std::ceil(end * rate));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t at = first + i;
        if (at < 0) continue;
        if (at >= static_cast<int64_t>(out.size())) break;
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // The first sample has i = 0, so a moving pitch is worked out before any sound is made;
        // the seven samples in between reuse the last value.
        if (moving && (i & 7) == 0) {  // a pitch curve is smooth enough at 1/8 of the rate
            double p = pitch;
            if (ins.glide != 0.0f && t < ins.glideTime) {
                double u = 1.0 - t / ins.glideTime;
                // The offset shrinks with the cube of the remaining time, so most of the glide
                // happens at once. A glide of 12 semitones is down to 1.5 halfway through.
                p += ins.glide * u * u * u;
            }
            if (ins.vibratoDepth > 0.0f && t > ins.vibratoDelay) {
                // The vibrato deepens over its first quarter second instead of starting at full
                // depth.
                const float fadeIn = std::min(1.0f, (t - ins.vibratoDelay) / 0.25f);
                p += ins.vibratoDepth * fadeIn *
                     std::sin(2.0f * std::numbers::pi_v<float> * ins.vibratoRate * (t - ins.vibratoDelay));
            }
            cycles = MidiToHz(p) / rate;
        }
        float s = a.Next(cycles, ins.duty);
        // The two oscillators are averaged, so detuning does not raise the peak level.
        if (ins.detune != 0.0f) s = 0.5f * (s + b.Next(cycles * detuneRatio, ins.duty));
        if (ins.noise > 0.0f) s = s * (1.0f - ins.noise) + noise.Next(cycles, 0.5f) * ins.noise;
        float level;
        if (t < gate) {
            level = AdsLevel(ins, t, attack);
        } else {
            const float r = 1.0f - (t - gate) / release;
            // Past the release r turns negative and its square would grow again, so the level is
            // held at zero.
            level = r > 0.0f ? gateLevel * r * r : 0.0f;
        }
        out[static_cast<size_t>(at)] += filter.Process(s) * level * gain;
    }
}

// Adds echoes in place. Mix sets the level of the first echo and feedback the ratio of each later
// one: with both at 0.3 the echoes come at about 0.3, 0.09 and 0.027, before the filter dulls
// them.
void ApplyEcho(const NoteTrack& t, const MusicTrack& m, int rate, std::vector<float>& buf) {
    if (t.echoBeats <= 0.0f || t.echoMix <= 0.0f) return;
    const size_t delay = static_cast<size_t>(std::lround(t.echoBeats * 60.0 / m.tempo * rate));
    // A delay of no samples would leave the rings empty, and one as long as the buffer would put
    // its first echo past the end.
    if (delay == 0 || delay >= buf.size()) return;
    // Rings of one delay's length hold the dry and echoed sound of a delay ago.
    std::vector<float> dry(delay, 0.0f), wet(delay, 0.0f);
    ToneFilter soften(3500.0f, 0.0f, static_cast<float>(rate));  // each echo a little duller
    size_t k = 0;
    for (size_t i = 0; i < buf.size(); ++i) {
        // Slot k still holds the values from exactly one delay ago, so it must be read before the
        // next lines overwrite it.
        const float w = i >= delay ? soften.Process(dry[k] + t.echoFeedback * wet[k]) : 0.0f;
        // The dry sample is stored before the echo is added to it. In the other order the echo
        // would return through both rings and decay more slowly than the feedback says.
        dry[k] = buf[i];
        wet[k] = w;
        buf[i] += t.echoMix * w;
        k = k + 1 == delay ? 0 : k + 1;
    }
}

}  // namespace

// Accepts a letter in either case, at most one "#" or lower-case "b", and an octave from 0 to 8.
// "Bb2" is 11 - 1 = 10 within the octave, and (2 + 1) * 12 + 10 = 46. An accidental may cross the
// octave: "Cb4" is 59, the same as "B3".
std::optional<int> ParseNoteName(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kOffsets[letter - 'A'];
    size_t i = 1;
    if (text[i] == '#') { semitone += 1; ++i; }
    else if (text[i] == 'b') { semitone -= 1; ++i; }
    int octave = 0;
    if (i >= text.size() || !ParseCount(text.substr(i), octave) || octave < 0 || octave > 8) return std::nullopt;
    return (octave + 1) * 12 + semitone;
}

// Uses the same floors for attack and release as RenderNote, so buffers sized from it allow for
// the envelope that is really played.
float Instrument::tail() const { return std::max(attack, 0.001f) + decay + std::max(release, 0.005f); }

// Must give the number of frames RenderMusicTrack will produce, because the clip is told its
// length before anything is rendered.
int64_t MusicTrack::FrameCount(int sampleRate) const {
    int64_t end = LoopEndFrame(*this, sampleRate);
    if (loop) return end;
    return end + static_cast<int64_t>(std::ceil(TailSeconds(*this) * sampleRate));
}

// Rounded from the start of the piece in the same way as the loop end, and 0 for a piece that does
// not loop, whatever its loopStartBar says.
int64_t MusicTrack::LoopStartFrame(int sampleRate) const {
    if (!loop) return 0;
    return static_cast<int64_t>(std::llround(static_cast<double>(loopStartBar * stepsPerBar()) * stepSeconds() * sampleRate));
}

// Keeps reading after most problems to collect them all, and decides only at the end whether the
// piece is usable. Instruments and patterns come before tracks because tracks refer to both by
// name.
std::optional<MusicTrack> ParseMusicTrack(const json::Value& value, std::vector<std::string>& errors) {
    // The caller's list may already hold messages, so only those added from here on make this
    // piece fail.
    const size_t before = errors.size();
    MusicTrack m;
    JsonFieldReader r(value, "$", errors);
    if (!r.isObject()) return std::nullopt;
    if (r.String("type", "") != "MusicTrack") r.Error("type", "expected \"MusicTrack\"");
    // The text is not used; reading it keeps Finish() from reporting the member as unknown.
    r.String("description", "");
    m.tempo = r.Number("tempo", m.tempo, 20.0f, 400.0f);
    m.beatsPerBar = r.Integer("beatsPerBar", m.beatsPerBar, 1, 16);
    m.stepsPerBeat = r.Integer("stepsPerBeat", m.stepsPerBeat, 1, 16);
    m.swing = r.Number("swing", m.swing, 0.0f, 0.5f);
    m.loop = r.Bool("loop", m.loop);
    m.loopStartBar = r.Integer("loopStartBar", m.loopStartBar, 0, 1000);
    m.volume = r.Number("volume", m.volume, 0.0f, 1.0f);

    std::map<std::string, size_t, std::less<>> instrumentIndex;
    if (const json::Value* insts = r.RequiredObject("instruments")) {
        for (const auto& [name, v] : insts->asObject()) {
            // The index is taken before the push, so it is the position the instrument is about to
            // get. Tracks store this index rather than a pointer, which stays valid while the
            // vector grows.
            instrumentIndex[name] = m.instruments.size();
            m.instruments.push_back(ReadInstrument(name, v, r.PathOf("instruments") + "." + name, errors));
        }
        if (m.instruments.empty()) r.Error("instruments", "needs at least one instrument");
    }

    std::map<std::string, std::vector<Step>, std::less<>> patterns;
    if (const json::Value* pats = r.RequiredObject("patterns")) {
        for (const auto& [name, v] : pats->asObject()) {
            const std::string path = r.PathOf("patterns") + "." + name;
            bool textOk = false;
            std::string text = PatternText(v, textOk);
            if (!textOk) {
                r.ErrorAt(v, path, "expected a string of steps or an array of such strings");
                continue;
            }
            std::vector<Step> steps;
            ParsePattern(text, v, path, r, steps);  // kept even when wrong, so uses of it do not report again
            patterns[name] = std::move(steps);
        }
    }

    const json::Value* tracks = r.Get("tracks");
    if (tracks == nullptr || !tracks->isArray() || tracks->asArray().empty()) {
        r.Error("tracks", tracks == nullptr ? "missing" : ExpectedMessage("a non-empty array of tracks", *tracks));
    } else {
        for (size_t ti = 0; ti < tracks->asArray().size(); ++ti) {
            const std::string path = r.PathOf("tracks") + "[" + std::to_string(ti) + "]";
            JsonFieldReader tr(tracks->asArray()[ti], path, errors);
            NoteTrack track;
            std::string instrument = tr.String("instrument", "");
            auto it = instrumentIndex.find(instrument);
            bool haveInstrument = it != instrumentIndex.end();
            if (!haveInstrument && tr.isObject()) tr.Error("instrument", "no instrument named \"" + instrument + "\"");
            if (haveInstrument) track.instrument = it->second;
            track.volume = tr.Number("volume", track.volume, 0.0f, 4.0f);
            if (const json::Value* echo = tr.Get("echo")) {
                JsonFieldReader er(*echo, tr.PathOf("echo"), errors);
                // An "echo" object that gives no beats still turns the echo on, at half a beat;
                // without the object the delay stays 0, which means no echo.
                track.echoBeats = er.Number("beats", 0.5f, 0.01f, 8.0f);
                track.echoFeedback = er.Number("feedback", track.echoFeedback, 0.0f, 0.9f);
                track.echoMix = er.Number("mix", track.echoMix, 0.0f, 1.0f);
                er.Finish();
            }
            std::vector<Step> steps;
            const json::Value* seq = tr.Get("sequence");
            if (seq == nullptr || !seq->isArray()) {
                if (tr.isObject()) tr.Error("sequence", seq == nullptr ? "missing" : ExpectedMessage("an array of pattern names", *seq));
            } else {
                for (size_t si = 0; si < seq->asArray().size(); ++si) {
                    const json::Value& e = seq->asArray()[si];
                    const std::string epath = tr.PathOf("sequence") + "[" + std::to_string(si) + "]";
                    auto entry = e.isString() ? ParseSequenceEntry(e.asString()) : std::nullopt;
                    if (!entry) {
                        tr.ErrorAt(e, epath, "expected a pattern name, optionally with a transposition and a repeat (\"verse\", \"verse+5\", \"verse*2\")");
                        continue;
                    }
                    auto pat = patterns.find(entry->name);
                    if (pat == patterns.end()) {
                        tr.ErrorAt(e, epath, "no pattern named \"" + entry->name + "\"");
                        continue;
                    }
                    for (int rep = 0; rep < entry->repeat; ++rep) {
                        // Each step is copied, so transposing here leaves the stored pattern as it
                        // was for its other uses. "verse+5" turns a C4 (60) into 65, while -1, the
                        // instrument's own note, is left alone.
                        for (Step s : pat->second) {
                            for (int& p : s.pitches) {
                                if (p >= 0) p += entry->transpose;
                            }
                            steps.push_back(std::move(s));
                        }
                    }
                }
            }
            tr.Finish();
            // The whole sequence is converted as one row, so a hold at the start of a pattern
            // lengthens the last note of the pattern before it.
            if (haveInstrument) StepsToNotes(steps, m.instruments[track.instrument], track.notes);
            track.steps = static_cast<int64_t>(steps.size());
            // The longest track sets the length of the piece; shorter ones are silent after their
            // last step and are not repeated.
            m.steps = std::max(m.steps, track.steps);
            m.tracks.push_back(std::move(track));
        }
    }
    if (m.steps > kMaxSteps) r.Error("tracks", "the piece is too long (more than 400 bars)");
    // A piece without steps is left to the check below, as no loop start could be right for it.
    // The bar count in the message is rounded up: 70 steps at 16 per bar are 5 bars, so bar 4
    // (step 64) is accepted and bar 5 (step 80) is not.
    if (m.loop && m.loopStartBar * m.stepsPerBar() >= m.steps && m.steps > 0) {
        r.Error("loopStartBar", "must be before the end of the piece (" +
                                    std::to_string((m.steps + m.stepsPerBar() - 1) / m.stepsPerBar()) + " bars)");
    }
    r.Finish();
    if (errors.size() != before) return std::nullopt;
    // Reported only when nothing else went wrong, since an empty piece is often just the result of
    // an earlier error.
    if (m.steps == 0) {
        errors.push_back("$.tracks: the piece has no steps");
        return std::nullopt;
    }
    return m;
}

// Works in stages whose order matters: render each track's notes, add its echo, mix at the track's
// volume, fold the ringing of a looping piece, then level. Expects a piece that ParseMusicTrack
// accepted. Memory grows with the length of the piece, as several full-length buffers exist at
// once.
RenderedAudio RenderMusicTrack(const MusicTrack& m, int rate) {
    const int64_t loopEnd = LoopEndFrame(m, rate);
    const int64_t loopStart = m.LoopStartFrame(rate);
    const int64_t loopStartStep = m.loop ? m.loopStartBar * m.stepsPerBar() : 0;
    const int64_t tail = static_cast<int64_t>(std::ceil(TailSeconds(m) * rate));
    const size_t total = static_cast<size_t>(loopEnd + tail);
    // The notes before the loop start (played once) and the looped notes go to separate
    // mixes: only the looped ones may ring over from the end into the loop start.
    const bool hasIntro = loopStartStep > 0;
    std::vector<float> once(hasIntro ? total : 0, 0.0f), looped(total, 0.0f);
    std::vector<float> onceBuf, loopBuf;
    for (size_t ti = 0; ti < m.tracks.size(); ++ti) {
        const NoteTrack& t = m.tracks[ti];
        const Instrument& ins = m.instruments[t.instrument];
        // The track buffers are cleared for each track and keep their memory from one to the next.
        if (hasIntro) onceBuf.assign(total, 0.0f);
        loopBuf.assign(total, 0.0f);
        bool anyOnce = false;
        uint32_t seed = static_cast<uint32_t>(ti * 0x9E3779B9u + 0x85EBCA6Bu);
        for (const MusicNote& n : t.notes) {
            // Advances for every note, so repeated hits of a noisy drum are not identical, yet the
            // sequence is the same in each run. Setting the lowest bit below means the seed handed
            // on is never zero.
            seed = seed * 1664525u + 1013904223u;
            const bool first = n.step < loopStartStep;
            anyOnce = anyOnce || first;
            RenderNote(m, ins, n, seed | 1u, rate, first ? onceBuf : loopBuf);
        }
        // The echo runs over the full buffer including the tail, so echoes of the last notes also
        // get folded into the loop start. The notes before the loop start get their own echo pass,
        // which keeps their echoes out of the repeats.
        ApplyEcho(t, m, rate, loopBuf);
        for (size_t i = 0; i < total; ++i) looped[i] += loopBuf[i] * t.volume;
        if (anyOnce) {
            ApplyEcho(t, m, rate, onceBuf);
            for (size_t i = 0; i < total; ++i) once[i] += onceBuf[i] * t.volume;
        }
    }

    RenderedAudio out;
    if (!m.loop) {
        out.frames.resize(total);
        for (size_t i = 0; i < total; ++i) out.frames[i] = looped[i] + (hasIntro ? once[i] : 0.0f);
    } else {
        // The first time through, the piece is heard as rendered. After that, what rang past
        // the end belongs to the loop start: it is folded back onto it, so the last sample
        // leads into the loop start as if the piece simply went on.
        const size_t firstCount = static_cast<size_t>(std::min(loopStart + tail, loopEnd));
        out.firstPass.resize(firstCount);
        for (size_t i = 0; i < firstCount; ++i) out.firstPass[i] = looped[i] + (hasIntro ? once[i] : 0.0f);
        const int64_t span = loopEnd - loopStart;
        // The modulo wraps a tail longer than the loop around it as often as needed. Samples are
        // read from loopEnd onward and written before it, so nothing that was folded is read
        // again.
        for (int64_t i = 0; i < tail && span > 0; ++i) {
            looped[static_cast<size_t>(loopStart + i % span)] += looped[static_cast<size_t>(loopEnd + i)];
        }
        out.frames.resize(static_cast<size_t>(loopEnd));
        for (size_t i = 0; i < out.frames.size(); ++i) {
            // Before the loop start only the notes played once can sound. From there on their
            // ringing is left out, since it would otherwise return on every repeat; it is heard in
            // firstPass alone.
            out.frames[i] = static_cast<int64_t>(i) < loopStart ? once[i] : looped[i];
        }
    }

    // Level every piece to the same loudness (measured over what repeats), but never let a
    // peak pass -1 dBFS.
    const size_t rmsFrom = static_cast<size_t>(m.loop ? loopStart : 0);
    double sum = 0.0;
    float peak = 0.0f;
    // The opening bars before the loop are left out of the loudness, but the peaks below cover
    // both buffers because both are played.
    for (size_t i = rmsFrom; i < out.frames.size(); ++i) sum += static_cast<double>(out.frames[i]) * out.frames[i];
    for (float v : out.frames) peak = std::max(peak, std::fabs(v));
    for (float v : out.firstPass) peak = std::max(peak, std::fabs(v));
    const size_t measured = out.frames.size() - std::min(rmsFrom, out.frames.size());
    const double rms = measured > 0 ? std::sqrt(sum / static_cast<double>(measured)) : 0.0;
    if (rms > 0.0 && peak > 0.0f) {
        // The smaller factor wins. With an rms of 0.07 and a peak of 0.6 the loudness asks for 2.0
        // but the peak allows only about 1.48. The piece's volume is at most 1 and comes after the
        // limit, so it can only lower the result.
        const float scale = std::min(static_cast<float>(0.14 / rms), 0.89f / peak) * m.volume;
        for (float& v : out.frames) v *= scale;
        // Both buffers take the same factor, otherwise the level would jump where the first pass
        // hands over to the loop.
        for (float& v : out.firstPass) v *= scale;
    }
    if (!m.loop) {
        std::vector<float>& f = out.frames;
        // A fiftieth of a second, 882 samples at 44100 Hz, fades to exactly zero on the last
        // sample, so a tail cut short does not click. A looping piece is not faded, as that would
        // leave a dip at the seam.
        const size_t fade = std::min<size_t>(f.size(), static_cast<size_t>(rate / 50));
        for (size_t i = 0; i < fade; ++i) f[f.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    return out;
}

// Returns null when the piece has errors, which are then in `errors`. The layout is read from the
// track before it is moved into the shared score.
std::unique_ptr<AudioClip> LoadMusicTrackClip(const json::Value& value, const std::string& name,
                                              std::vector<std::string>& errors, int sampleRate) {
    auto track = ParseMusicTrack(value, errors);
    if (!track) return nullptr;
    const int64_t frames = track->FrameCount(sampleRate);
    const int64_t loopStart = track->LoopStartFrame(sampleRate);
    const bool loops = track->loop;
    // The callback holds its own share of the score, so it can run long after this function has
    // returned. The score is const, so rendering cannot change it.
    auto score = std::make_shared<const MusicTrack>(std::move(*track));
    auto clip = std::make_unique<AudioClip>(name, sampleRate, frames, loopStart,
                                            [score, sampleRate] { return RenderMusicTrack(*score, sampleRate); });
    clip->SetLoopable(loops);
    return clip;
}

}  // namespace engine

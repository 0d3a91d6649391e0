/*
 * Turns a JSON description of a sound into finished mono samples. ParseSoundEffect reads and
 * range-checks the layers, collecting errors as it goes; RenderSoundEffect then adds each layer
 * into one shared buffer and scales the sum to the wanted peak. The renderer relies on limits set
 * while reading, such as an arpeggio interval above zero, so a SoundEffect built by hand must keep
 * them too.
 */
#include "engine/audio/SoundEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/JsonFieldReader.h"
#include "engine/audio/ToneFilter.h"

namespace engine {

namespace {

// Limits each time field by itself, so a layer's delay, attack, sustain and decay can add up to 40
// seconds.
constexpr float kMaxSeconds = 10.0f;

// A missing wave quietly keeps the fallback. A wrong one is reported and also gives the fallback,
// so the remaining fields are still read and their errors show up in the same run.
Waveform ReadWave(JsonFieldReader& r, Waveform fallback) {
    const json::Value* v = r.Get("wave");
    if (v == nullptr) return fallback;
    if (v->isString()) {
        if (auto w = WaveformFromName(v->asString())) return *w;
    }
    r.Error("wave", std::string("expected ") + kWaveformNames +
                        (v->isString() ? ", found \"" + v->asString() + "\"" : ", found " + std::string(json::TypeName(v->type()))));
    return fallback;
}

// The layer's present values serve as the defaults, so a field that is left out keeps what
// SoundLayer sets.
void ReadLayer(JsonFieldReader& r, SoundLayer& l) {
    l.delay = r.Number("delay", l.delay, 0.0f, kMaxSeconds);
    l.wave = ReadWave(r, l.wave);
    l.duty = r.Number("duty", l.duty, 0.05f, 0.95f);
    l.dutySlide = r.Number("dutySlide", l.dutySlide, -10.0f, 10.0f);
    l.frequency = r.Number("frequency", l.frequency, 10.0f, 20000.0f);
    l.slide = r.Number("slide", l.slide, -40.0f, 40.0f);
    l.slideAccel = r.Number("slideAccel", l.slideAccel, -400.0f, 400.0f);
    l.minFrequency = r.Number("minFrequency", l.minFrequency, 0.0f, 20000.0f);
    l.noise = r.Number("noise", l.noise, 0.0f, 1.0f);
    l.lowPass = r.Number("lowPass", l.lowPass, 0.0f, 22000.0f);
    l.highPass = r.Number("highPass", l.highPass, 0.0f, 22000.0f);
    l.repeat = r.Number("repeat", l.repeat, 0.0f, kMaxSeconds);
    l.gain = r.Number("gain", l.gain, 0.0f, 4.0f);
    if (const json::Value* v = r.Get("vibrato")) {
        JsonFieldReader vr(*v, r.PathOf("vibrato"), r.errors());
        l.vibratoDepth = vr.Number("depth", l.vibratoDepth, 0.0f, 24.0f);
        l.vibratoRate = vr.Number("rate", l.vibratoRate, 0.0f, 100.0f);
        vr.Finish();
    }
    if (const json::Value* v = r.Get("arpeggio")) {
        JsonFieldReader ar(*v, r.PathOf("arpeggio"), r.errors());
        // The lower limit matters: RenderLayer divides by this interval.
        l.arpeggioInterval = ar.Number("interval", l.arpeggioInterval, 0.005f, kMaxSeconds);
        if (const json::Value* s = ar.Get("semitones")) {
            if (!s->isArray()) {
                ar.Error("semitones", ExpectedMessage("an array of numbers", *s));
            } else {
                for (size_t i = 0; i < s->asArray().size(); ++i) {
                    const json::Value& e = s->asArray()[i];
                    // 48 semitones are four octaves, a factor of 16 in frequency either way.
                    if (!e.isNumber() || std::fabs(e.asNumber()) > 48.0) {
                        ar.ErrorAt(e, ar.PathOf("semitones") + "[" + std::to_string(i) + "]",
                                   "expected a number of semitones between -48 and 48");
                    } else {
                        l.arpeggio.push_back(e.asFloat());
                    }
                }
            }
        } else if (ar.isObject()) {
            ar.Error("semitones", "missing");
        }
        ar.Finish();
    }
    if (const json::Value* env = r.RequiredObject("envelope")) {
        JsonFieldReader er(*env, r.PathOf("envelope"), r.errors());
        l.attack = er.Number("attack", l.attack, 0.0f, kMaxSeconds);
        l.sustain = er.Number("sustain", l.sustain, 0.0f, kMaxSeconds);
        l.punch = er.Number("punch", l.punch, 0.0f, 4.0f);
        l.decay = er.Number("decay", l.decay, 0.0f, kMaxSeconds);
        er.Finish();
        if (l.attack + l.sustain + l.decay <= 0.0f) er.Error("", "the envelope has no length");
    }
}

// The level at t seconds after the layer's start. The sustain begins at 1 + punch and falls in a
// straight line to 1: with sustain 0.2 and punch 1, the level 0.1 s into it is 1.5. The decay is
// squared, so halfway through it the level is already 0.25. A sustain or decay of zero fails its
// own comparison and is never divided by.
float Envelope(const SoundLayer& l, float t) {
    if (t < 0.0f) return 0.0f;
    const float attack = std::max(l.attack, 0.001f);  // never start on a full-level step
    if (t < attack) return t / attack;
    t -= attack;
    if (t < l.sustain) return 1.0f + l.punch * (1.0f - t / l.sustain);
    t -= l.sustain;
    if (t < l.decay) {
        float u = 1.0f - t / l.decay;
        return u * u;
    }
    return 0.0f;
}

// Adds the layer to what is already in out. The pitch is worked out afresh for each sample from
// the time, while the oscillators and the filter carry state and so must run sample by sample in
// order.
void RenderLayer(const SoundLayer& l, int rate, uint32_t seed, std::vector<float>& out) {
    Oscillator osc(l.wave, seed);
    // A different seed keeps the mixed-in noise from repeating the values of a layer whose own
    // wave is noise.
    Oscillator noise(Waveform::Noise, seed * 2654435761u + 1u);
    ToneFilter filter(l.lowPass, l.highPass, static_cast<float>(rate));
    const size_t first = static_cast<size_t>(std::lround(l.delay * rate));
    // Uses the same 1 ms attack floor as SoundEffect::length, which sizes the buffer; if the two
    // differed, the end of a layer could be cut off.
    const float span = std::max(l.attack, 0.001f) + l.sustain + l.decay;
    const size_t count = static_cast<size_t>(std::ceil(span * rate));
    // When the pitch leaves the audible range the layer fades out over 5 ms instead of
    // stopping on a step, which would click.
    float cut = 1.0f;
    const float cutStep = 1.0f / (0.005f * static_cast<float>(rate));
    // The second bound is needed because the delay and the span are rounded separately and may
    // together pass the end of out.
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Only the slide and the arpeggio use the repeating time; vibrato, duty slide and envelope
        // run on with t.
        const float tp = l.repeat > 0.0f ? std::fmod(t, l.repeat) : t;  // time for the pitch
        // The slide summed over time: -2 octaves per second without acceleration gives -1 octave
        // after 0.5 s, which halves the frequency.
        float octaves = l.slide * tp + 0.5f * l.slideAccel * tp * tp;
        float semitones = 0.0f;
        if (!l.arpeggio.empty()) {
            // With an interval of 0.1 s, 0.25 s falls in step 2, the third offset; beyond the list
            // the last offset holds.
            size_t step = static_cast<size_t>(tp / l.arpeggioInterval);
            semitones += l.arpeggio[std::min(step, l.arpeggio.size() - 1)];
        }
        if (l.vibratoDepth > 0.0f) {
            semitones += l.vibratoDepth * std::sin(2.0f * std::numbers::pi_v<float> * l.vibratoRate * t);
        }
        float hz = l.frequency * std::exp2(octaves + semitones / 12.0f);
        // The test on cut keeps a begun fade going even if the pitch comes back into range. At
        // 44100 Hz the fade takes about 220 samples, and the rest of the layer stays silent.
        if (hz < l.minFrequency || hz > 20000.0f || cut < 1.0f) {
            cut -= cutStep;
            if (cut <= 0.0f) break;
            // The fade still needs a playable pitch, so an overshooting slide is held at the
            // limit.
            hz = std::clamp(hz, std::max(l.minFrequency, 10.0f), 20000.0f);
        }
        const float duty = std::clamp(l.duty + l.dutySlide * t, 0.05f, 0.95f);
        const double cycles = static_cast<double>(hz) / rate;
        float s = osc.Next(cycles, duty);
        // The noise runs at the layer's own pitch, so it slides and wobbles along with the wave.
        if (l.noise > 0.0f) s = s * (1.0f - l.noise) + noise.Next(cycles, 0.5f) * l.noise;
        out[first + i] += filter.Process(s) * Envelope(l, t) * l.gain * cut;
    }
}

}  // namespace

float SoundEffect::length() const {
    float len = 0.0f;
    // Layers overlap, so the sound lasts until the latest layer end, not for the sum of their
    // lengths.
    for (const SoundLayer& l : layers) len = std::max(len, l.delay + std::max(l.attack, 0.001f) + l.sustain + l.decay);
    return len;
}

std::optional<SoundEffect> ParseSoundEffect(const json::Value& value, std::vector<std::string>& errors) {
    // The caller's list may already hold errors from elsewhere; only growth during this call
    // counts as failure.
    const size_t before = errors.size();
    SoundEffect sound;
    JsonFieldReader r(value, "$", errors);
    if (!r.isObject()) return std::nullopt;
    std::string type = r.String("type", "");
    if (type != "SoundEffect") r.Error("type", "expected \"SoundEffect\"");
    r.String("description", "");
    sound.volume = r.Number("volume", sound.volume, 0.0f, 1.0f);
    if (const json::Value* layers = r.Get("layers")) {
        if (!layers->isArray() || layers->asArray().empty()) {
            r.Error("layers", ExpectedMessage("a non-empty array of layers", *layers));
        } else {
            for (size_t i = 0; i < layers->asArray().size(); ++i) {
                JsonFieldReader lr(layers->asArray()[i], r.PathOf("layers") + "[" + std::to_string(i) + "]", errors);
                SoundLayer layer;
                ReadLayer(lr, layer);
                lr.Finish();
                sound.layers.push_back(std::move(layer));
            }
        }
    } else {
        // A sound of one layer may write the layer's fields at the top.
        SoundLayer layer;
        // Reads through the same reader as the sound's own fields, so r.Finish() has to wait until
        // after this.
        ReadLayer(r, layer);
        sound.layers.push_back(std::move(layer));
    }
    r.Finish();
    if (errors.size() != before) return std::nullopt;
    return sound;
}

// The peak is scaled to the volume, so layer gains only set the balance between layers: a sum
// peaking at 1.6 with volume 0.8 is multiplied by 0.5. A sound of one layer comes out equally loud
// at any gain above zero. sampleRate must be positive.
std::vector<float> RenderSoundEffect(const SoundEffect& sound, int sampleRate) {
    std::vector<float> out(static_cast<size_t>(std::ceil(sound.length() * sampleRate)), 0.0f);
    uint32_t seed = 0x2545F491u;
    for (const SoundLayer& l : sound.layers) {
        RenderLayer(l, sampleRate, seed, out);
        // Moves to another seed for each layer from a fixed start, so layers differ in their noise
        // but every render gives the same samples.
        seed = seed * 1664525u + 1013904223u;
    }
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // An all-silent sound has no peak to scale by and stays at zero.
    if (peak > 0.0f) {
        const float scale = sound.volume / peak;
        for (float& s : out) s *= scale;
    }
    return out;
}

std::unique_ptr<AudioClip> LoadSoundEffectClip(const json::Value& value, const std::string& name,
                                               std::vector<std::string>& errors, int sampleRate) {
    auto sound = ParseSoundEffect(value, errors);
    if (!sound) return nullptr;
    return std::make_unique<AudioClip>(name, sampleRate, RenderSoundEffect(*sound, sampleRate));
}

}  // namespace engine

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Oscillator.h"
#include "engine/io/Json.h"

namespace engine {

// One voice of a synthesised sound: a wave whose pitch slides, wobbles and jumps, shaped by an
// attack / sustain (with a punch) / decay envelope and a tone filter. A sound stacks a few
// layers, each starting after its own delay.
struct SoundLayer {
    float delay = 0.0f;            // seconds before the layer starts
    Waveform wave = Waveform::Square;
    float duty = 0.5f;             // square: fraction of the cycle that is high
    float dutySlide = 0.0f;        // change of the duty per second
    float frequency = 440.0f;      // Hz at the start
    float slide = 0.0f;            // octaves per second (negative falls)
    float slideAccel = 0.0f;       // change of the slide, octaves per second per second
    float minFrequency = 20.0f;    // the layer falls silent when its pitch drops below this
    float vibratoDepth = 0.0f;     // semitones
    float vibratoRate = 6.0f;      // Hz
    std::vector<float> arpeggio;   // semitone offsets, one per interval; the last one holds
    float arpeggioInterval = 0.1f; // seconds per arpeggio step
    float noise = 0.0f;            // share of noise mixed into the wave (0..1)
    float attack = 0.005f;         // seconds
    float sustain = 0.05f;         // seconds at full level
    float punch = 0.0f;            // extra level at the start of the sustain, fading over it
    float decay = 0.2f;            // seconds to silence
    float lowPass = 0.0f;          // Hz, 0 = off
    float highPass = 0.0f;         // Hz, 0 = off
    float repeat = 0.0f;           // seconds: the pitch slide and arpeggio start over this often
    float gain = 1.0f;             // level against the other layers

    float length() const { return delay + attack + sustain + decay; }
};

// A sound effect as designers write it in content/sounds/*.json ("type": "SoundEffect").
struct SoundEffect {
    std::vector<SoundLayer> layers;
    float volume = 0.8f;  // the peak level of the rendered clip (0..1)

    float length() const;
};

// Reads a sound effect; every problem goes to `errors` with its JSON path, and nothing is
// returned when there was any.
std::optional<SoundEffect> ParseSoundEffect(const json::Value& value, std::vector<std::string>& errors);
// Renders the sound as mono samples in [-volume, volume]. The same sound always renders the
// same samples.
std::vector<float> RenderSoundEffect(const SoundEffect& sound, int sampleRate);
// The loader of "SoundEffect" files: parses and renders them into a clip named `name`.
std::unique_ptr<AudioClip> LoadSoundEffectClip(const json::Value& value, const std::string& name,
                                               std::vector<std::string>& errors, int sampleRate = 44100);

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Oscillator.h"
#include "engine/io/Json.h"

namespace engine {

// How one instrument of a piece sounds: a wave with an attack / decay / sustain / release
// envelope, optional vibrato, a pitch glide into each note (drums), a detuned twin oscillator
// for width, noise and a tone filter.
struct Instrument {
    std::string name;
    Waveform wave = Waveform::Square;
    float duty = 0.5f;
    float attack = 0.005f;   // seconds
    float decay = 0.15f;     // seconds from the peak down to the sustain level
    float sustain = 0.6f;    // level held while the note lasts (0: a one-shot hit)
    float release = 0.1f;    // seconds to silence after the note ends
    float volume = 0.5f;
    float vibratoDepth = 0.0f;  // semitones
    float vibratoRate = 5.5f;   // Hz
    float vibratoDelay = 0.15f; // seconds into a note before the vibrato sets in
    float detune = 0.0f;        // cents; non-zero adds a second oscillator this far up
    float glide = 0.0f;         // semitones above (or below) the note that each note starts at
    float glideTime = 0.05f;    // seconds to reach the note
    float noise = 0.0f;         // share of noise mixed in (0..1)
    float lowPass = 0.0f;       // Hz, 0 = off
    float highPass = 0.0f;      // Hz, 0 = off
    float gate = 0.85f;         // share of a note's steps that it is held before its release
    int note = 48;              // the pitch of an "x" (MIDI number; C4 = 60)
    int transpose = 0;          // semitones added to every note

    float tail() const;  // seconds a note can ring after its end
};

struct MusicNote {
    int64_t step = 0;     // start, in steps from the beginning of the piece
    int64_t steps = 1;    // length in steps
    int pitch = 60;       // MIDI number
    float velocity = 0.8f;
};

// One line of a piece: an instrument playing a sequence of patterns (JSON "tracks").
struct NoteTrack {
    size_t instrument = 0;
    float volume = 1.0f;
    float echoBeats = 0.0f;     // echo delay in beats, 0 = no echo
    float echoFeedback = 0.3f;  // share of each echo fed into the next
    float echoMix = 0.3f;       // level of the echoes against the dry sound
    std::vector<MusicNote> notes;
    int64_t steps = 0;
};

// A piece of music as designers write it in content/music/*.json ("type": "MusicTrack").
struct MusicTrack {
    float tempo = 120.0f;   // beats per minute
    int beatsPerBar = 4;
    int stepsPerBeat = 4;   // the grid of the patterns: 4 = sixteenth notes
    float swing = 0.0f;     // share of a step that every second step is late (0..0.5)
    bool loop = true;
    int loopStartBar = 0;   // a looping piece plays its bars before this one only once
    float volume = 1.0f;
    std::vector<Instrument> instruments;
    std::vector<NoteTrack> tracks;
    int64_t steps = 0;      // length of the piece

    double stepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    int64_t stepsPerBar() const { return static_cast<int64_t>(beatsPerBar) * stepsPerBeat; }
    // The clip's layout at a sample rate: a looping piece is exactly its bars long (the notes
    // ringing past the end are folded back onto the loop start, so the loop is seamless); a
    // piece that does not loop keeps its last notes' ringing.
    int64_t FrameCount(int sampleRate) const;
    int64_t LoopStartFrame(int sampleRate) const;
};

// Reads a piece; every problem goes to `errors` with its JSON path, and nothing is returned
// when there was any.
std::optional<MusicTrack> ParseMusicTrack(const json::Value& value, std::vector<std::string>& errors);
// Renders the piece as mono samples, levelled to a common loudness (so tracks sit together)
// and never beyond full scale. A looping piece also gets its first pass (see ClipSamples).
// Deterministic.
RenderedAudio RenderMusicTrack(const MusicTrack& track, int sampleRate);
// The loader of "MusicTrack" files: parses the piece now and renders it on first use.
std::unique_ptr<AudioClip> LoadMusicTrackClip(const json::Value& value, const std::string& name,
                                              std::vector<std::string>& errors, int sampleRate = 44100);

// "C4" -> 60, "F#3" -> 54, "Bb2" -> 46; nothing for anything else.
std::optional<int> ParseNoteName(std::string_view text);

}  // namespace engine

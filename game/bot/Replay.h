#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class World;
}

namespace game {

// One thing the player did before a frame, as the input layer received it: an input event
// (pointer, touch, wheel, key) the frame applied, or a button pressed through its own click
// (the bot's way), by the button's scene path.
struct ReplayAction {
    int64_t frame = 1;  // the frame it came before, counted from the scene's first (1)
    uint64_t step = 0;  // the world's fixed steps before that frame
    bool click = false;
    engine::InputEvent event;
    std::string path;  // the button, for a click
};

// A recorded run: what it started from, everything the player did, and how each battle ended.
struct Replay {
    uint64_t seed = 0;
    std::string content;              // the content's fingerprint (ContentFingerprint)
    double frameSeconds = 1.0 / 60.0;  // every frame is this long
    std::string save;                 // the save file as it stood at the start ("" for none)
    std::string unlocks;              // the unlocks file likewise
    std::vector<ReplayAction> actions;
    std::vector<std::string> outcomes;  // one line per battle, in order (BattleOutcomes)
    int64_t frames = 0;                 // frames the run lasted (0: not known, the last action's)
};

// The file: JSON lines. The first is the header,
//   {"wightmoor_replay": 1, "seed": "42", "content": "9f0c...", "frame_seconds": 0.0166...,
//    "save": "...", "unlocks": "..."}
// then one line per action, in order,
//   {"frame": 12, "step": 9, "event": "mouse_button", "button": 0, "down": true, "x": 270, "y": 288}
//   {"frame": 40, "step": 36, "click": "Canvas/Title Page/Start"}
// (events: mouse_button, mouse_move, mouse_wheel with x, y; touch_down, touch_move, touch_up,
// touch_cancel with finger, x, y; key with key (the key's number) and down), one per battle's
// end, {"frame": 9001, "outcome": "won battles/wanted_03 in 312 s"}, and the last,
// {"end": 9100}, the frames the run lasted.
std::string ReplayHeaderLine(const Replay& r);
std::string ReplayActionLine(const ReplayAction& a);
std::string ReplayOutcomeLine(int64_t frame, const std::string& outcome);
std::string ReplayEndLine(int64_t frames);
std::string WriteReplay(const Replay& r);

struct ParsedReplay {
    Replay replay;
    std::string error;  // "FILE:LINE: why" or "FILE: why"; empty when the file is sound
};
ParsedReplay ParseReplay(std::string_view text, const std::string& name);
ParsedReplay LoadReplay(const std::string& path);

// A fingerprint of a content folder: a hash over every file's path and bytes, 16 hex digits.
// Any change to the content changes it.
std::string ContentFingerprint(const std::string& dir);

// How each battle ends, as a line ("won battles/wanted_03 in 312 s", "lost ..."): watched after
// every frame.
class BattleOutcomes {
public:
    // True when a battle ended in this frame (its line is the last of list()).
    bool AfterFrame();
    const std::vector<std::string>& list() const { return list_; }

private:
    bool running_ = false;
    std::string battle_;
    std::vector<std::string> list_;
};

// Records a run into a file as it goes: the header at once, every input event the world's
// input applies and every click the bot's hand reports, each battle's end, and the end.
class ReplayRecorder {
public:
    // The header (seed, fingerprint, the save as it stands) is written at once; false, with the
    // reason, when the file cannot be written.
    bool Open(const std::string& path, const Replay& header, std::string* why);
    // Hooks the world's input; call before any frame.
    void Attach(engine::World& world);
    void Detach(engine::World& world);
    // Before each frame (1 first), with the world's fixed steps so far.
    void BeginFrame(int64_t frame, uint64_t step);
    void Click(const std::string& path);
    // After each frame: notes a battle's end.
    void AfterFrame();
    // Writes the end line and closes the file.
    void Close();
    const std::vector<std::string>& outcomes() const { return outcomes_.list(); }

private:
    void Line(const std::string& line);
    std::ofstream out_;
    int64_t frame_ = 0;
    uint64_t step_ = 0;
    BattleOutcomes outcomes_;
};

// Plays a replay's actions into a world, frame by frame, and says where the game has left the
// recorded run (a button not there, the fixed steps not matching).
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}
    // Before frame `frame` (1 first): that frame's clicks at once, its events queued.
    void BeforeFrame(engine::World& world, int64_t frame);
    void AfterFrame() { outcomes_.AfterFrame(); }
    // The frame after which the run is over.
    int64_t lastFrame() const;
    const std::vector<std::string>& outcomes() const { return outcomes_.list(); }
    const std::vector<std::string>& problems() const { return problems_; }
    // The outcomes match the recorded ones.
    bool SameOutcome() const { return outcomes_.list() == replay_.outcomes; }

private:
    const Replay& replay_;
    size_t next_ = 0;
    bool stepsDiffer_ = false;
    BattleOutcomes outcomes_;
    std::vector<std::string> problems_;
};

}  // namespace game

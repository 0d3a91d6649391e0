#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
struct Image;
class World;
}  // namespace engine

namespace wightmoor {

// One step of an input script: on a given frame, the pointer goes down, moves, comes up or
// taps somewhere, the back key is pressed, or the picture is saved.
struct InputStep {
    enum class Action { Press, Drag, Release, Tap, Back, Screenshot };
    // Where a pointer step happens: a battlefield point (world units), a pixel of the picture
    // (from its top-left corner, as an image viewer shows it), the centre of an object found by
    // its path in the scene, or (a release without a place) where the pointer already is.
    enum class Where { Here, Scene, Screen, Object };

    int frame = 1;  // counted from the scene's first frame, 1 first
    int line = 0;   // the step's line in the file
    Action action = Action::Press;
    Where where = Where::Here;
    engine::Vector2 point;
    std::string text;  // the object's path, or the screenshot's file name
};

// A whole script, its steps in frame order.
struct InputScript {
    std::string name;  // the file it came from, for messages
    std::vector<InputStep> steps;
    // The frame of the last step (0 without steps): a run with nothing else to stop it lasts that
    // long, one frame more when the last step is a tap or the back key, which let go next frame.
    int lastFrame() const;
    bool hasScreenshots() const;
};

struct ParsedInputScript {
    InputScript script;
    std::string error;  // "FILE:LINE: why" (or "FILE: why"), empty when the script is good
};

// The script format, line by line (blank lines and lines starting with # are skipped):
//   FRAME press|drag|tap WHERE      WHERE is `scene X Y`, `screen X Y` or `object PATH`
//   FRAME release [WHERE]
//   FRAME back
//   FRAME screenshot FILE
// Frames are whole numbers from 1 to kMaxFrame and never go back; several steps may share one.
ParsedInputScript ParseInputScript(std::string_view text, const std::string& name);
ParsedInputScript LoadInputScript(const std::string& path);

constexpr int kMaxFrame = 10'000'000;
constexpr size_t kMaxSteps = 1'000'000;

// Plays a script into a world: before each frame the frame's pointer and key events are
// queued for the engine's input, after it the frame's pictures are saved. Steps whose object
// cannot be found are skipped with a message.
class InputScriptPlayer {
public:
    explicit InputScriptPlayer(const InputScript& script) : script_(script) {}

    // Call before the world runs scene frame `frame` (1 first, counting up by one).
    void BeforeFrame(engine::World& world, int frame);
    // Call after it, with the picture of that frame (null when nothing is drawn).
    void AfterFrame(int frame, const engine::Image* picture);

    // What went wrong so far, one message a line ("FILE:LINE: why"), and the pictures saved.
    const std::vector<std::string>& problems() const { return problems_; }
    const std::vector<std::string>& saved() const { return saved_; }
    // Steps at frames the run never reached.
    size_t unplayed() const { return script_.steps.size() - next_; }

private:
    bool Resolve(engine::World& world, const InputStep& step, engine::Vector2& screen);
    void Problem(const InputStep& step, const std::string& why);

    const InputScript& script_;
    size_t next_ = 0;
    std::vector<InputStep> pending_;  // the let-go halves of taps and back presses, next frame
    engine::Vector2 pointer_;
    std::vector<std::string> problems_;
    std::vector<std::string> saved_;
};

}  // namespace wightmoor

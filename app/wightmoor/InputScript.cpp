/*
 * Turns a text script of timed pointer, back and screenshot steps into a list, then plays that
 * list into the engine's input frame by frame. Loading reads the file and hands its text to the
 * parser, which splits lines into words and stops at the first bad line with no steps kept. The
 * player works out places only when a step is due, so they follow the scene as it is then. For
 * each frame, BeforeFrame must run first to queue input and AfterFrame second to save pictures,
 * since both walk the same steps and only AfterFrame moves next_ past them.
 */
#include "app/wightmoor/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Image.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"

namespace wightmoor {

namespace {

// A script larger than this is not a script someone wrote.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

// The views point into the caller's line, so they are valid only while that text lives. No
// returned word is empty, which lets callers use front() on them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave start at the end of the line with nothing after it; without this
        // test they would add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The rest of the line after its first `skip` words, trimmed: a path may hold spaces.
std::string_view Rest(std::string_view line, size_t skip) {
    // Works on the raw line because the word list has lost the spacing. Skipping 2 words of "5
    // screenshot my shot.png" leaves "my shot.png"; a line with too few words gives an empty view,
    // which callers report as a missing name or path.
    size_t i = 0;
    for (size_t w = 0; w < skip; ++w) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t end = line.size();
    while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return line.substr(i, end - i);
}

bool ParseFrame(std::string_view s, int& out) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must fill the whole word, so "12x" fails, and one too large for int fails through
    // ec. out is written only on success.
    if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > kMaxFrame) return false;
    out = v;
    return true;
}

bool ParseCoordinate(std::string_view s, float& out) {
    float v = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also accepts "inf" and "nan", which would make a useless screen position, hence
    // the finite test. Negative and exponent forms such as "-2.5" or "1e3" pass.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

const char* kWhere = "scene X Y, screen X Y or object PATH";

// Reads WHERE from the words after the action (index `at`); "" when good, else why not.
std::string ParseWhere(std::string_view line, const std::vector<std::string_view>& words, size_t at, InputStep& step) {
    // Needs at least two words; ParseLine has checked that before it calls here.
    const std::string action(words[1]);
    if (words.size() <= at) return action + " needs a place: " + kWhere;
    const std::string_view kind = words[at];
    if (kind == "object") {
        step.where = InputStep::Where::Object;
        // For "5 tap object Root/My Button", at is 2, so three words are skipped and the path
        // keeps its inner space.
        step.text = std::string(Rest(line, at + 1));
        if (step.text.empty()) return "object needs the path of an object in the scene";
        return "";
    }
    if (kind != "scene" && kind != "screen") return "unknown place " + Quote(kind) + ": " + kWhere;
    step.where = kind == "scene" ? InputStep::Where::Scene : InputStep::Where::Screen;
    // With at as 2, "5 tap scene 1 2" has exactly the five words needed; a sixth is refused below.
    if (words.size() < at + 3) return std::string(kind) + " needs two numbers, X and Y";
    if (!ParseCoordinate(words[at + 1], step.point.x)) return Quote(words[at + 1]) + " is not a number";
    if (!ParseCoordinate(words[at + 2], step.point.y)) return Quote(words[at + 2]) + " is not a number";
    if (words.size() > at + 3) return "unexpected " + Quote(words[at + 3]) + " after the place";
    return "";
}

// Expects at least one word, so the caller drops blank lines first. On an error the step may be
// half filled and must be thrown away.
std::string ParseLine(std::string_view line, const std::vector<std::string_view>& words, InputStep& step) {
    if (!ParseFrame(words[0], step.frame)) {
        return "the frame must be a whole number from 1 to " + std::to_string(kMaxFrame) + ", not " + Quote(words[0]);
    }
    if (words.size() < 2) return "frame " + std::string(words[0]) + " has no action (press, drag, release, tap, back, screenshot)";
    const std::string_view action = words[1];
    if (action == "press" || action == "drag" || action == "tap") {
        step.action = action == "press" ? InputStep::Action::Press
                      : action == "drag" ? InputStep::Action::Drag
                                         : InputStep::Action::Tap;
        return ParseWhere(line, words, 2, step);
    }
    if (action == "release") {
        step.action = InputStep::Action::Release;
        if (words.size() == 2) return "";  // where the pointer is
        return ParseWhere(line, words, 2, step);
    }
    if (action == "back") {
        step.action = InputStep::Action::Back;
        if (words.size() > 2) return "unexpected " + Quote(words[2]) + " after back";
        return "";
    }
    if (action == "screenshot") {
        step.action = InputStep::Action::Screenshot;
        step.text = std::string(Rest(line, 2));
        if (step.text.empty()) return "screenshot needs a file name";
        return "";
    }
    return "unknown action " + Quote(action) + " (press, drag, release, tap, back, screenshot)";
}

}  // namespace

int InputScript::lastFrame() const {
    if (steps.empty()) return 0;
    const InputStep& last = steps.back();
    // A tap or back is let go by BeforeFrame on the following frame, so a script ending in a tap
    // at frame 30 needs frame 31 to finish.
    const bool letsGoNextFrame = last.action == InputStep::Action::Tap || last.action == InputStep::Action::Back;
    return last.frame + (letsGoNextFrame ? 1 : 0);
}

bool InputScript::hasScreenshots() const {
    for (const InputStep& s : steps) {
        if (s.action == InputStep::Action::Screenshot) return true;
    }
    return false;
}

// All or nothing: an error comes back with an empty step list, so half a script is never played.
ParsedInputScript ParseInputScript(std::string_view text, const std::string& name) {
    ParsedInputScript r;
    r.script.name = name;
    int lineNumber = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // After a last line without a newline this passes the end of the text and stops the loop.
        // Blank and comment lines are counted too, which keeps reported line numbers equal to
        // those in the file.
        pos = end + 1;
        ++lineNumber;
        // Files with CRLF endings would otherwise carry the '\r' into the last word, spoiling a
        // number or a path.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) {
            r.error = name + ":" + std::to_string(lineNumber) + ": the line holds a zero byte; an input script is text";
            r.script.steps.clear();
            return r;
        }
        const std::vector<std::string_view> words = Words(line);
        // A '#' starts a comment only as the first non-blank character; later in a line it is an
        // ordinary word or part of a path.
        if (words.empty() || words[0].front() == '#') continue;
        InputStep step;
        step.line = lineNumber;
        std::string why = ParseLine(line, words, step);
        // Equal frames are allowed and keep their file order. The player relies on this order,
        // because it stops at the first step that lies ahead of the current frame.
        if (why.empty() && !r.script.steps.empty() && step.frame < r.script.steps.back().frame) {
            why = "frame " + std::to_string(step.frame) + " comes after frame " + std::to_string(r.script.steps.back().frame) +
                  ": steps go in frame order";
        }
        // Tested before the push, so a script of exactly kMaxSteps steps is still accepted.
        if (why.empty() && r.script.steps.size() >= kMaxSteps) {
            why = "more than " + std::to_string(kMaxSteps) + " steps";
        }
        if (!why.empty()) {
            r.error = name + ":" + std::to_string(lineNumber) + ": " + why;
            r.script.steps.clear();
            return r;
        }
        r.script.steps.push_back(std::move(step));
    }
    return r;
}

ParsedInputScript LoadInputScript(const std::string& path) {
    ParsedInputScript r;
    r.script.name = path;
    std::error_code ec;
    // The error_code form reports failure through ec instead of throwing; the size means nothing
    // until ec has been checked.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) {
        r.error = path + ": cannot be read";
        return r;
    }
    // Checked before the contents are read, so an oversized file is not pulled into memory.
    if (size > kMaxScriptBytes) {
        r.error = path + ": larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB: not an input script";
        return r;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's fail bit, but str() is still an empty
    // string, which parses to a script without steps or error.
    text << in.rdbuf();
    return ParseInputScript(text.str(), path);
}

// ---- playing ----------------------------------------------------------------------------------

void InputScriptPlayer::Problem(const InputStep& step, const std::string& why) {
    // Problems are gathered rather than stopping playback; the step's line number points back into
    // the script.
    problems_.push_back(script_.name + ":" + std::to_string(step.line) + ": " + why);
}

// Writes screen only when it returns true; each false return from a case has already recorded its
// reason.
bool InputScriptPlayer::Resolve(engine::World& world, const InputStep& step, engine::Vector2& screen) {
    auto& rs = world.GetSystem<engine::RenderSystem>();
    switch (step.where) {
        case InputStep::Where::Here:
            screen = pointer_;
            return true;
        // In a picture 720 high, point (10, 20) becomes (10.5, 699.5).
        case InputStep::Where::Screen:
            // Pixel centres, from the picture's top-left to the engine's bottom-left.
            screen = {step.point.x + 0.5f, static_cast<float>(rs.screenHeight()) - step.point.y - 0.5f};
            return true;
        case InputStep::Where::Scene: {
            const engine::Camera* camera = engine::Camera::main(world);
            if (camera == nullptr) {
                Problem(step, "no camera shows the scene; step skipped");
                return false;
            }
            screen = camera->WorldToScreenPoint({step.point.x, step.point.y, 0.0f});
            return true;
        }
        case InputStep::Where::Object: {
            engine::GameObject* go = world.scene().Find(step.text, true);
            if (go == nullptr) {
                Problem(step, "no object '" + step.text + "' in the scene; step skipped");
                return false;
            }
            if (!go->activeInHierarchy()) {
                Problem(step, "the object '" + step.text + "' is not shown; step skipped");
                return false;
            }
            // A UI rectangle is already in screen units, so its centre is used directly and no
            // camera is needed; other objects are projected through the main camera.
            if (const auto* rt = go->GetComponent<engine::ui::RectTransform>()) {
                screen = rt->screenRect().center();
                return true;
            }
            const engine::Camera* camera = engine::Camera::main(world);
            if (camera == nullptr) {
                Problem(step, "no camera shows the scene; step skipped");
                return false;
            }
            screen = camera->WorldToScreenPoint(go->transform()->position());
            return true;
        }
    }
    return false;
}

// Order matters here: old taps are released before new steps are queued, so a tap on the next
// frame begins with the button up.
void InputScriptPlayer::BeforeFrame(engine::World& world, int frame) {
    engine::Input& input = world.GetSystem<engine::Input>();
    // Last frame's taps and back presses let go first.
    for (const InputStep& step : pending_) {
        if (step.action == InputStep::Action::Back) input.QueueKey(engine::KeyCode::Back, false);
        else input.QueueMouseButton(0, false, pointer_);
    }
    pending_.clear();
    // Walks a copy of next_ because AfterFrame still has to find this frame's screenshots. The <=
    // also picks up steps from frame numbers that were passed over.
    for (size_t i = next_; i < script_.steps.size() && script_.steps[i].frame <= frame; ++i) {
        const InputStep& step = script_.steps[i];
        if (step.action == InputStep::Action::Screenshot) continue;  // after the frame
        if (step.action == InputStep::Action::Back) {
            input.QueueKey(engine::KeyCode::Back, true);
            pending_.push_back(step);
            continue;
        }
        engine::Vector2 at;
        // A skipped step leaves pointer_ alone and queues nothing; a skipped tap therefore leaves
        // no release behind for the next frame.
        if (!Resolve(world, step, at)) continue;
        pointer_ = at;
        // The move goes in ahead of the button, so a press happens with the pointer already in
        // place.
        input.QueueMouseMove(at);
        switch (step.action) {
            case InputStep::Action::Press: input.QueueMouseButton(0, true, at); break;
            case InputStep::Action::Release: input.QueueMouseButton(0, false, at); break;
            case InputStep::Action::Tap:
                input.QueueMouseButton(0, true, at);
                // Holding the release until the next BeforeFrame keeps the button down for one
                // whole frame.
                pending_.push_back(step);
                break;
            // A drag ends here: the move queued above is all it needs.
            default: break;
        }
    }
}

// Steps of other kinds are passed over here, having been played by BeforeFrame; moving next_ past
// them keeps them from being played again.
void InputScriptPlayer::AfterFrame(int frame, const engine::Image* picture) {
    for (; next_ < script_.steps.size() && script_.steps[next_].frame <= frame; ++next_) {
        const InputStep& step = script_.steps[next_];
        if (step.action != InputStep::Action::Screenshot) continue;
        // Without a picture the screenshot is reported and passed, not retried on a later frame.
        if (picture == nullptr) {
            Problem(step, "nothing is drawn to save as '" + step.text + "'");
            continue;
        }
        std::string why;
        // saved_ lists only files that were written; a failed save goes to the problems with the
        // reason from the PNG writer.
        if (engine::png::Save(step.text, *picture, &why)) saved_.push_back(step.text);
        else Problem(step, why);
    }
}

}  // namespace wightmoor

/*
 * Records a run of the game as JSON lines, reads such lines back and plays them into a world. The
 * recorder stamps each input event and click with the frame and step last given to BeginFrame, so
 * BeginFrame has to come before that frame's input and AfterFrame after it. ParseReplay checks
 * ranges and frame order while it builds a Replay, and ReplayPlayer walks the actions with a
 * cursor that only moves forward. Recorder and player both word battle results through
 * BattleOutcomes, which lets SameOutcome compare them as plain strings.
 */
#include "game/bot/Replay.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/ui/Button.h"
#include "game/bot/BotHand.h"
#include "game/bot/ScenePath.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStats.h"
#include "game/waves/SO_EnemyBattleData.h"
#include "game/waves/WaveManager.h"

namespace game {

namespace {

using engine::InputEvent;
using engine::json::Value;

constexpr int kFormat = 1;
constexpr size_t kMaxReplayBytes = size_t{512} << 20;  // far beyond hours of play
constexpr double kMostSeconds = 86400.0;  // a replay lasts a day of play at most

struct EventName {
    InputEvent::Type type;
    const char* name;
};
constexpr EventName kEvents[] = {
    {InputEvent::Type::MouseButton, "mouse_button"}, {InputEvent::Type::MouseMove, "mouse_move"},
    {InputEvent::Type::MouseWheel, "mouse_wheel"},   {InputEvent::Type::TouchDown, "touch_down"},
    {InputEvent::Type::TouchMove, "touch_move"},     {InputEvent::Type::TouchUp, "touch_up"},
    {InputEvent::Type::TouchCancel, "touch_cancel"}, {InputEvent::Type::Key, "key"},
};

const char* NameOf(InputEvent::Type t) {
    // ParseEvent searches the same table by name, so one entry there makes a type both writable
    // and readable. A type without an entry is written as "mouse_move".
    for (const EventName& e : kEvents) {
        if (e.type == t) return e.name;
    }
    return "mouse_move";
}

std::string OneLine(const Value& v) {
    engine::json::WriteOptions o;
    // ParseReplay splits the text at newlines before it parses, so each value has to stay on a
    // single line.
    o.pretty = false;
    return engine::json::Write(v, o) + "\n";
}

// A whole number member within [min, max], or why not.
std::string WholeNumber(const Value& line, const char* key, double min, double max, double& out) {
    const Value* v = line.Find(key);
    if (v == nullptr) return std::string("no \"") + key + "\"";
    // Both bounds are inclusive, and out keeps its old value on failure. As in the other field
    // readers, an empty result means success and a text is the reason, ready to be shown.
    if (!v->isInteger() || v->asNumber() < min || v->asNumber() > max) {
        return std::string("\"") + key + "\" is not a whole number from " + engine::Format("{0:F0}", min) + " to " +
               engine::Format("{0:F0}", max);
    }
    out = v->asNumber();
    return "";
}

std::string Real(const Value& line, const char* key, float& out) {
    const Value* v = line.Find(key);
    if (v == nullptr || !v->isNumber()) return std::string("\"") + key + "\" is not a number";
    out = v->asFloat();
    return "";
}

std::string Text(const Value& line, const char* key, std::string& out) {
    const Value* v = line.Find(key);
    if (v == nullptr || !v->isString()) return std::string("\"") + key + "\" is not a text";
    out = v->asString();
    return "";
}

std::string ParseHeader(const Value& line, Replay& r) {
    const Value* format = line.Find("wightmoor_replay");
    if (format == nullptr) return "not a replay (the first line has no \"wightmoor_replay\")";
    if (!format->isInteger() || format->asInt() != kFormat) {
        return "a replay of another version (" + engine::json::Write(*format) + "; this game reads " +
               std::to_string(kFormat) + ")";
    }
    std::string seed;
    if (std::string why = Text(line, "seed", seed); !why.empty()) return why;
    char* end = nullptr;
    // strtoull reports overflow through errno and does not clear it on success, so a value left by
    // an earlier call would look like a failure here.
    errno = 0;
    r.seed = std::strtoull(seed.c_str(), &end, 10);
    // strtoull would turn "-1" into the largest 64-bit value instead of failing, so a leading
    // minus is refused by hand. The test on end refuses trailing characters, as in "42x".
    if (seed.empty() || seed[0] == '-' || errno != 0 || *end != '\0') return "\"seed\" is not a whole number";
    if (std::string why = Text(line, "content", r.content); !why.empty()) return why;
    float frame = 0;
    if (std::string why = Real(line, "frame_seconds", frame); !why.empty()) return why;
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too. The
    // lower bound also keeps the division by frameSeconds in ParseReplay away from zero.
    if (!(frame >= 0.001f && frame <= 1.0f)) return "\"frame_seconds\" is not between 0.001 and 1 second";
    // Read again as a double: the float above serves the range check, but a rounded frame length
    // would not be the one the run was recorded with.
    r.frameSeconds = line.Find("frame_seconds")->asNumber();
    // The save and the unlocks may be left out, and then stay empty, but when present they must be
    // texts.
    if (line.Has("save") && !Text(line, "save", r.save).empty()) return "\"save\" is not a text";
    if (line.Has("unlocks") && !Text(line, "unlocks", r.unlocks).empty()) return "\"unlocks\" is not a text";
    return "";
}

std::string ParseEvent(const Value& line, const std::string& type, InputEvent& e) {
    const EventName* name = std::find_if(std::begin(kEvents), std::end(kEvents),
                                         [&](const EventName& n) { return type == n.name; });
    if (name == std::end(kEvents)) return "unknown event '" + type + "'";
    e.type = name->type;
    double n = 0;
    if (e.type == InputEvent::Type::Key) {
        // Count is one past the last key code, so the highest number accepted is Count - 1 and the
        // cast below stays within the enum.
        if (std::string why = WholeNumber(line, "key", 0, static_cast<double>(engine::KeyCode::Count) - 1, n); !why.empty()) return why;
        e.key = static_cast<engine::KeyCode>(static_cast<int>(n));
        const Value* down = line.Find("down");
        if (down == nullptr || !down->isBool()) return "\"down\" is not true or false";
        e.down = down->asBool();
        return "";
    }
    float x = 0, y = 0;
    if (std::string why = Real(line, "x", x); !why.empty()) return why;
    if (std::string why = Real(line, "y", y); !why.empty()) return why;
    // A wheel event has no position of its own in the file: its x and y hold the scroll delta,
    // just as ReplayActionLine writes them.
    if (e.type == InputEvent::Type::MouseWheel) e.delta = {x, y};
    else e.position = {x, y};
    if (e.type == InputEvent::Type::MouseButton) {
        if (std::string why = WholeNumber(line, "button", 0, 2, n); !why.empty()) return why;
        e.button = static_cast<int>(n);
        const Value* down = line.Find("down");
        if (down == nullptr || !down->isBool()) return "\"down\" is not true or false";
        e.down = down->asBool();
    }
    if (type.starts_with("touch_")) {
        // The limits lie inside 2^53 (about 9.007e15), up to which a double holds every whole
        // number exactly, so the finger id survives the trip through n.
        if (std::string why = WholeNumber(line, "finger", -9.0e15, 9.0e15, n); !why.empty()) return why;
        e.fingerId = static_cast<int64_t>(n);
    }
    return "";
}

}  // namespace

// ---- writing ----------------------------------------------------------------------------------

std::string ReplayHeaderLine(const Replay& r) {
    Value v = Value::MakeObject();
    v.Set("wightmoor_replay", Value(kFormat));
    // Written as text because a seed can use all 64 bits, and a JSON number read as a double is
    // exact only up to 2^53.
    v.Set("seed", Value(std::to_string(r.seed)));
    v.Set("content", Value(r.content));
    v.Set("frame_seconds", Value(r.frameSeconds));
    v.Set("save", Value(r.save));
    v.Set("unlocks", Value(r.unlocks));
    return OneLine(v);
}

std::string ReplayActionLine(const ReplayAction& a) {
    Value v = Value::MakeObject();
    v.Set("frame", Value(a.frame));
    v.Set("step", Value(static_cast<int64_t>(a.step)));
    if (a.click) {
        v.Set("click", Value(a.path));
        return OneLine(v);
    }
    const InputEvent& e = a.event;
    v.Set("event", Value(NameOf(e.type)));
    if (e.type == InputEvent::Type::Key) {
        v.Set("key", Value(static_cast<int>(e.key)));
        v.Set("down", Value(e.down));
        return OneLine(v);
    }
    if (e.type == InputEvent::Type::MouseButton) v.Set("button", Value(e.button));
    if (e.type == InputEvent::Type::MouseButton) v.Set("down", Value(e.down));
    // What remains after the key's early return and these three mouse types is the touch family,
    // which needs its finger id to be read back.
    if (e.type != InputEvent::Type::MouseButton && e.type != InputEvent::Type::MouseMove &&
        e.type != InputEvent::Type::MouseWheel) {
        v.Set("finger", Value(e.fingerId));
    }
    const engine::Vector2 at = e.type == InputEvent::Type::MouseWheel ? e.delta : e.position;
    v.Set("x", Value(at.x));
    v.Set("y", Value(at.y));
    return OneLine(v);
}

std::string ReplayOutcomeLine(int64_t frame, const std::string& outcome) {
    Value v = Value::MakeObject();
    v.Set("frame", Value(frame));
    v.Set("outcome", Value(outcome));
    return OneLine(v);
}

std::string ReplayEndLine(int64_t frames) {
    Value v = Value::MakeObject();
    v.Set("end", Value(frames));
    return OneLine(v);
}

std::string WriteReplay(const Replay& r) {
    std::string out = ReplayHeaderLine(r);
    for (const ReplayAction& a : r.actions) out += ReplayActionLine(a);
    // Outcomes keep no frame of their own here, so they all take the run's last one. That holds
    // the order ParseReplay demands as long as r.frames is not below the last action's frame.
    for (const std::string& o : r.outcomes) out += ReplayOutcomeLine(r.frames, o);
    out += ReplayEndLine(r.frames);
    return out;
}

// ---- reading ----------------------------------------------------------------------------------

ParsedReplay ParseReplay(std::string_view text, const std::string& name) {
    ParsedReplay p;
    Replay& r = p.replay;
    int lineNumber = 0;
    bool header = false, ended = false;
    int64_t lastFrame = 0;
    double mostFrames = 0;  // a day of play
    size_t at = 0;
    // Drops whatever was read so far, so a caller never gets half a replay along with an error.
    // Since r refers to p.replay, it is emptied too.
    auto fail = [&](const std::string& why) {
        p.error = name + ":" + std::to_string(lineNumber) + ": " + why;
        p.replay = Replay{};
        return p;
    };
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack its newline. It then runs to the end of the text, and at lands
        // one past the size, which ends the loop.
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // Blank lines are skipped after the count went up, so the line number in an error still
        // matches the file. Counting '\r' as blank covers files with Windows line ends.
        if (raw.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (ended) return fail("lines after the end line");
        engine::json::ParseError error;
        const std::optional<Value> line = engine::json::Parse(raw, &error);
        if (!line) return fail("not JSON (" + error.ToString() + ")");
        if (!line->isObject()) return fail("not a JSON object");
        if (!header) {
            if (std::string why = ParseHeader(*line, r); !why.empty()) return fail(why);
            header = true;
            // Bounds every later frame number by the header's frame length: at 0.5 seconds a
            // frame, 86400 / 0.5 allows 172800 frames.
            mostFrames = std::floor(kMostSeconds / r.frameSeconds);
            continue;
        }
        double n = 0;
        if (line->Has("end")) {
            if (std::string why = WholeNumber(*line, "end", 0, mostFrames, n); !why.empty()) return fail(why);
            r.frames = static_cast<int64_t>(n);
            if (r.frames < lastFrame) return fail("the end comes before the last action's frame");
            ended = true;
            continue;
        }
        if (std::string why = WholeNumber(*line, "frame", 1, mostFrames, n); !why.empty()) return fail(why);
        const auto frame = static_cast<int64_t>(n);
        // Equal frames are fine, since several actions can come before one frame. Going backwards
        // is not: ReplayPlayer stops at the first action of a later frame, so one out of order
        // behind it would be held back.
        if (frame < lastFrame) return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
        lastFrame = frame;
        if (const Value* outcome = line->Find("outcome")) {
            if (!outcome->isString()) return fail("\"outcome\" is not a text");
            r.outcomes.push_back(outcome->asString());
            continue;
        }
        ReplayAction a;
        a.frame = frame;
        if (std::string why = WholeNumber(*line, "step", 0, 9.0e15, n); !why.empty()) return fail(why);
        a.step = static_cast<uint64_t>(n);
        if (line->Has("click")) {
            if (std::string why = Text(*line, "click", a.path); !why.empty()) return fail(why);
            a.click = true;
        } else {
            std::string type;
            if (std::string why = Text(*line, "event", type); !why.empty()) return fail("neither a click nor an event");
            if (std::string why = ParseEvent(*line, type, a.event); !why.empty()) return fail(why);
        }
        r.actions.push_back(std::move(a));
    }
    if (!header) {
        p.error = name + ": empty: not a replay";
        return p;
    }
    if (!ended) {
        // A recording cut short (the game was closed hard): what it holds still plays.
        r.frames = lastFrame;
    }
    return p;
}

ParsedReplay LoadReplay(const std::string& path) {
    std::string why;
    const std::optional<std::string> text = engine::io::ReadTextFile(path, &why, kMaxReplayBytes);
    if (!text) {
        ParsedReplay p;
        p.error = path + ": cannot be read (" + why + ")";
        return p;
    }
    return ParseReplay(*text, path);
}

std::string ContentFingerprint(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Paths are taken relative to dir and with '/' separators, so the same content gives the
        // same names wherever the folder stands and on any platform.
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir, ec).generic_string());
    }
    // Directory iteration has no guaranteed order, and the hash depends on order, so the names are
    // sorted first.
    std::sort(files.begin(), files.end());
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            // Without the cast, a byte such as 0xE9 would be negative where char is signed and
            // would flip the upper bits of h as well, giving different hashes on different
            // platforms.
            h ^= static_cast<unsigned char>(p[i]);
            h *= 1099511628211ull;
        }
    };
    std::vector<char> buffer(1 << 16);
    for (const std::string& f : files) {
        mix(f.c_str(), f.size() + 1);  // the name with its end, so names and bytes never run together
        std::ifstream in(fs::path(dir) / f, std::ios::binary);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read usually fills only part of the buffer and fails the stream; gcount
            // limits the mix to the bytes that arrived, and the loop then ends.
            mix(buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
    return hex;
}

// ---- outcomes ---------------------------------------------------------------------------------

bool BattleOutcomes::AfterFrame() {
    const GameManager* gm = GameManager::Instance.get();
    if (gm == nullptr) return false;
    const GameState state = gm->GetGameState();
    if (state == GameState::GameStart) {
        // The battle's name is taken once, on the first frame seen running, and kept until the end
        // line is written.
        if (!running_) {
            const WaveManager* waves = WaveManager::Instance.get();
            battle_ = waves != nullptr && waves->currBattleData() != nullptr ? waves->currBattleData()->id() : "a battle";
        }
        running_ = true;
        return false;
    }
    if (!running_) return false;
    // Cleared before the result is looked at, so a battle is reported once even though the win or
    // lose state may last many frames, and one that is left yields no line.
    running_ = false;
    if (state != GameState::GameEndWin && state != GameState::GameEndLose) return false;  // left for the title
    const GameStats* stats = GameStats::Instance.get();
    list_.push_back(engine::Format("{0} {1} in {2:F2} s", state == GameState::GameEndWin ? "won" : "lost", battle_,
                                   stats != nullptr ? stats->BattleDuration : 0.0f));
    return true;
}

// ---- recording --------------------------------------------------------------------------------

bool ReplayRecorder::Open(const std::string& path, const Replay& header, std::string* why) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        if (why != nullptr) *why = path + ": cannot be written";
        return false;
    }
    Line(ReplayHeaderLine(header));
    return static_cast<bool>(out_);
}

void ReplayRecorder::Line(const std::string& line) {
    if (out_.is_open()) out_ << line;
}

void ReplayRecorder::Attach(engine::World& world) {
    // The observer holds this recorder's address, so the recorder must stay in place and alive
    // until Detach. Events seen between two BeginFrame calls share one stamp, which is how
    // playback knows which frame to queue them before.
    world.GetSystem<engine::Input>().SetObserver([this](const engine::InputEvent& e) {
        ReplayAction a;
        a.frame = frame_;
        a.step = step_;
        a.event = e;
        Line(ReplayActionLine(a));
    });
}

void ReplayRecorder::Detach(engine::World& world) { world.GetSystem<engine::Input>().SetObserver(nullptr); }

void ReplayRecorder::BeginFrame(int64_t frame, uint64_t step) {
    frame_ = frame;
    step_ = step;
}

void ReplayRecorder::Click(const std::string& path) {
    ReplayAction a;
    a.frame = frame_;
    a.step = step_;
    a.click = true;
    a.path = path;
    Line(ReplayActionLine(a));
}

void ReplayRecorder::AfterFrame() {
    if (outcomes_.AfterFrame()) {
        // The outcome just added is the last in the list, and AfterFrame returned true, so back()
        // is never called on an empty list.
        Line(ReplayOutcomeLine(frame_, outcomes_.list().back()));
        out_.flush();  // a battle's end survives the game being closed hard
    }
}

void ReplayRecorder::Close() {
    // A second Close does nothing, so there is only one end line; ParseReplay refuses any line
    // after it. The number written is the last frame begun.
    if (!out_.is_open()) return;
    Line(ReplayEndLine(frame_));
    out_.close();
}

// ---- playing ----------------------------------------------------------------------------------

int64_t ReplayPlayer::lastFrame() const {
    // A Replay built by hand may leave frames at 0, so the last action's frame serves as a lower
    // limit and no action is cut off.
    int64_t last = replay_.frames;
    if (!replay_.actions.empty()) last = std::max(last, replay_.actions.back().frame);
    return last;
}

void ReplayPlayer::BeforeFrame(engine::World& world, int64_t frame) {
    // Plays everything due up to this frame, so an action whose frame was passed over is late but
    // not lost. next_ never goes back: call this with rising frame numbers and use a new player
    // for another run.
    for (; next_ < replay_.actions.size() && replay_.actions[next_].frame <= frame; ++next_) {
        const ReplayAction& a = replay_.actions[next_];
        // Noted once only, because a run whose fixed steps have shifted tends to stay shifted, and
        // each further action would repeat the message. The action is still played.
        if (a.step != world.time().fixedStepCount && !stepsDiffer_) {
            stepsDiffer_ = true;
            problems_.push_back("frame " + std::to_string(frame) + ": the game stands at fixed step " +
                                std::to_string(world.time().fixedStepCount) + ", the recording at " + std::to_string(a.step));
        }
        if (!a.click) {
            world.GetSystem<engine::Input>().Queue(a.event);
            continue;
        }
        // Looked up at the moment of the click, after the earlier clicks of this frame have taken
        // effect, so a button which one of them brought up can be found. A failed click is noted
        // and the run goes on.
        engine::GameObject* go = FindByScenePath(world.scene(), a.path);
        auto* button = go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
        if (!BotHand::CanClick(button)) {
            problems_.push_back("frame " + std::to_string(frame) + ": no button '" + a.path + "' to press");
            continue;
        }
        button->PointerClick();
    }
}

}  // namespace game

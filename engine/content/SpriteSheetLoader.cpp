/*
 * Turns pictures written as rows of characters into one image strip, with sprites and animations
 * that refer to parts of it. Load reads the palette first, since ReadRows looks each character up
 * in it, then the pictures, and builds the sheet only when all frames are good and of one size.
 * Animations come last because they point to the sheet's sprites. A bad picture or border side
 * gives no sheet, while problems with the pivot, the pixels per unit or an animation are reported
 * and the sheet is still returned. FindSprite later resolves ids such as "units/zombie#2" to these
 * sprites.
 */
#include "engine/content/SpriteSheetLoader.h"

#include <array>
#include <charconv>

#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonPath.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {


// Both arrays are indexed by character code and cover ASCII only, so a code must be checked
// against 128 before it is used here. The defined flag tells a usable character from an entry
// nobody set, which a colour alone could not.
struct Palette {
    std::array<Pixel, 128> colours{};
    std::array<bool, 128> defined{};
};

// Returns false only when the value is no object. A bad entry is reported and leaves its character
// as it was, so unless that is '.' or ' ', or has been defined already, rows using it are reported
// as well.
bool ReadPalette(const json::Value& v, ReadContext& ctx, Palette& palette) {
    if (!ctx.CheckObject(v, "$.palette")) return false;
    palette.defined['.'] = palette.defined[' '] = true;  // transparent unless the palette says otherwise
    for (const json::Member& m : v.asObject()) {
        std::string p = JsonPathKey("$.palette", m.first);
        // A key that is not exactly one byte long becomes 0, which the range check rejects
        // together with control characters. A character outside ASCII takes several bytes in UTF-8
        // and fails the same way. What passes lies in 0x20 to 0x7E and is a valid palette index.
        unsigned char c = m.first.size() == 1 ? static_cast<unsigned char>(m.first[0]) : 0;
        if (c < 0x20 || c > 0x7E) {
            ctx.Error(m.second, p, "palette keys are single plain characters, found " + Quoted(m.first));
            continue;
        }
        Color colour;
        // Read reports through ctx, so a raised error count is the sign that it failed; the colour
        // is then not stored.
        int before = ctx.errorCount();
        ColorValueType().Read(m.second, p, &colour, ctx);
        if (ctx.errorCount() != before) continue;
        palette.colours[c] = Pixel::FromColor(colour);
        palette.defined[c] = true;
    }
    return true;
}

// Pixels lie row by row, with (x, y) at y * width + x. Sizes and pixels may be relied on only
// after ReadRows has returned true.
struct Frame {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
};

// Reads one picture (an array of equal rows); false when it is unusable.
bool ReadRows(const json::Value& v, const std::string& path, ReadContext& ctx, const Palette& palette,
              std::array<bool, 128>& reported, Frame& out) {
    if (!v.isArray()) {
        ctx.Error(v, path, ExpectedFound("an array of rows", v));
        return false;
    }
    const json::Array& rows = v.asArray();
    if (rows.empty()) {
        ctx.Error(v, path, "a picture needs at least one row");
        return false;
    }
    if (rows.size() > static_cast<size_t>(SpriteSheetLoader::kMaxSize)) {
        ctx.Error(v, path, "a picture is at most " + std::to_string(SpriteSheetLoader::kMaxSize) + " rows high");
        return false;
    }
    // From here on a bad row mostly just clears ok, so the rows after it are still checked in the
    // same pass. Only a first row of unusable length ends the read, because the others are
    // measured against it.
    bool ok = true;
    out.height = static_cast<int>(rows.size());
    // -1 means that no row has set the width yet. The first row that is a string does so, which
    // need not be row 0.
    out.width = -1;
    for (size_t y = 0; y < rows.size(); ++y) {
        std::string p = JsonPathIndex(path, y);
        if (!rows[y].isString()) {
            ctx.Error(rows[y], p, ExpectedFound("a row of characters", rows[y]));
            ok = false;
            continue;
        }
        const std::string& row = rows[y].asString();
        if (out.width < 0) {
            out.width = static_cast<int>(row.size());
            if (row.empty() || row.size() > static_cast<size_t>(SpriteSheetLoader::kMaxSize)) {
                ctx.Error(rows[y], p, "a row holds 1 to " + std::to_string(SpriteSheetLoader::kMaxSize) + " characters");
                return false;
            }
            // Allocated after the length check, so a frame never asks for more than 1024 x 1024
            // pixels.
            out.pixels.assign(static_cast<size_t>(out.width) * out.height, Pixel{});
        } else if (static_cast<int>(row.size()) != out.width) {
            ctx.Error(rows[y], p, "row is " + std::to_string(row.size()) + " characters long, the first is " +
                                      std::to_string(out.width));
            ok = false;
            continue;
        }
        for (size_t x = 0; x < row.size(); ++x) {
            unsigned char c = static_cast<unsigned char>(row[x]);
            // The test against 128 must come first: it guards the index into the palette.
            if (c < 128 && palette.defined[c]) {
                out.pixels[y * out.width + x] = palette.colours[c];
                continue;
            }
            ok = false;
            if (c >= 128) {
                ctx.Error(rows[y], p, "only plain characters can stand for colours (column " + std::to_string(x + 1) + ")");
                // One problem per row is enough here, since a character outside ASCII takes
                // several bytes and each of them would be reported again.
                break;
            }
            // The flags are shared by all frames of a sheet, so a character missing from the
            // palette is reported where it first occurs and not for each pixel drawn with it.
            if (!reported[c]) {
                reported[c] = true;
                std::string message = "'?' (column ";
                // Replaces the '?' at index 1. A 'q' in the third place of a row gives "'q'
                // (column 3) is not in the palette".
                message[1] = static_cast<char>(c);
                message += std::to_string(x + 1);
                message += ") is not in the palette";
                ctx.Error(rows[y], p, std::move(message));
            }
        }
    }
    return ok;
}

// Needs sheet.frames to be filled already: frame numbers are checked against it, and the
// animations hold plain pointers to sprites that the sheet owns. An animation without a usable
// name or frame list is skipped and the others are kept; a bad "fps" or "loop" leaves the default
// of SpriteAnimation.
void ReadAnimations(const json::Value& v, ReadContext& ctx, SpriteSheet& sheet) {
    if (!ctx.CheckObject(v, "$.animations")) return;
    for (const json::Member& m : v.asObject()) {
        std::string p = JsonPathKey("$.animations", m.first);
        if (!ctx.CheckMembers(m.second, p, {"frames", "fps", "loop"})) continue;
        SpriteAnimation anim;
        anim.name = m.first;
        // '#' and '/' separate the parts of a sprite id. In "units/zombie#walk/1" FindSprite ends
        // the name at the slash, so a name holding one could not be looked up.
        if (m.first.empty() || m.first.find_first_of("#/") != std::string::npos) {
            ctx.Error(m.second, p, "animation names cannot be empty or hold '#' or '/'");
            continue;
        }
        const json::Value* frames = m.second.Find("frames");
        if (frames == nullptr) {
            ctx.Error(m.second, p, "missing member \"frames\"");
            continue;
        }
        std::string fp = JsonPathKey(p, "frames");
        if (!frames->isArray() || frames->size() == 0) {
            ctx.Error(*frames, fp, frames->isArray() ? "an animation needs at least one frame"
                                                     : ExpectedFound("an array of frame numbers", *frames));
            continue;
        }
        for (size_t i = 0; i < frames->size(); ++i) {
            const json::Value& f = frames->asArray()[i];
            std::string ip = JsonPathIndex(fp, i);
            int n = -1;
            if (f.isInteger()) n = f.asInt(-1);
            // With 4 frames the valid numbers are 0 to 3. A bad one is dropped and the rest of the
            // list kept, so an animation can end up shorter than written, or empty, which
            // FindSprite allows for.
            if (!f.isInteger() || n < 0 || n >= static_cast<int>(sheet.frames.size())) {
                ctx.Error(f, ip, f.isNumber() ? "no frame " + json::Write(f, {.pretty = false}) + " (the sprite has " +
                                                    std::to_string(sheet.frames.size()) + ")"
                                              : ExpectedFound("a frame number", f));
                continue;
            }
            anim.frames.push_back(sheet.frames[static_cast<size_t>(n)].get());
        }
        if (const json::Value* fps = m.second.Find("fps")) {
            std::string pp = JsonPathKey(p, "fps");
            // Exactly 0 is refused and exactly 1000 allowed. The range test is written as a
            // negation so that NaN, for which every comparison is false, would be refused too.
            if (!fps->isNumber()) ctx.Error(*fps, pp, ExpectedFound("a number", *fps));
            else if (!(fps->asNumber() > 0 && fps->asNumber() <= 1000)) ctx.Error(*fps, pp, "fps goes from above 0 to 1000");
            else anim.framesPerSecond = fps->asFloat();
        }
        if (const json::Value* loop = m.second.Find("loop")) {
            if (!loop->isBool()) ctx.Error(*loop, JsonPathKey(p, "loop"), ExpectedFound("a boolean", *loop));
            else anim.loop = loop->asBool();
        }
        sheet.animations.push_back(std::move(anim));
    }
}

// "border": {"left": L, "bottom": B, "right": R, "top": T}, whole pixels of one frame of
// w x h; sides not given are 0. The two borders of an axis together fit within the frame.
bool ReadBorder(const json::Value& v, ReadContext& ctx, int w, int h, SpriteBorder& out) {
    const std::string p = "$.border";
    if (!ctx.CheckObject(v, p) || !ctx.CheckMembers(v, p, {"left", "bottom", "right", "top"})) return false;
    SpriteBorder b;
    bool ok = true;
    // Checks one side against the frame's extent along its axis. A failure clears ok but lets the
    // other sides be checked. As no accepted side exceeds its limit, the sums below stay small.
    auto side = [&](const char* name, int& field, int limit) {
        const json::Value* n = v.Find(name);
        if (n == nullptr) return;
        const std::string sp = JsonPathKey(p, name);
        if (!n->isInteger() || n->asInt(-1) < 0 || n->asInt(-1) > limit) {
            ctx.Error(*n, sp, n->isNumber() ? std::string(name) + " goes from 0 to " + std::to_string(limit) + " pixels"
                                            : ExpectedFound("a whole number of pixels", *n));
            ok = false;
            return;
        }
        field = n->asInt(0);
    };
    side("left", b.left, w);
    side("right", b.right, w);
    side("bottom", b.bottom, h);
    side("top", b.top, h);
    // Sides that pass alone can still overlap: in a frame 16 pixels wide, left 10 and right 8 make
    // 18 and are refused, while 10 and 6 fill it exactly and pass. Skipped after a bad side, whose
    // value was never stored.
    if (ok && b.left + b.right > w) {
        ctx.Error(v, p, "left and right borders together are wider than the sprite (" + std::to_string(w) + " pixels)");
        ok = false;
    }
    if (ok && b.top + b.bottom > h) {
        ctx.Error(v, p, "top and bottom borders together are taller than the sprite (" + std::to_string(h) + " pixels)");
        ok = false;
    }
    // Written only when the whole border is good, so the caller never gets a partly read one.
    if (ok) out = b;
    return ok;
}

}  // namespace

// FindSprite leads from an id to a sprite, the lambda from a sprite back to its id. The ids that
// Load gives out therefore have to be ones that FindSprite understands.
void SpriteSheetLoader::Register(TypeRegistry& types) {
    types.RegisterAssetKind<SpriteSheet>("Sprite", &SpriteSheetLoader::Load);
    types.RegisterAssetLookup<Sprite>(&SpriteSheetLoader::FindSprite, [](const Sprite& s) { return s.id; });
}

std::unique_ptr<SpriteSheet> SpriteSheetLoader::Load(const std::string& id, const json::Value& root, ReadContext& ctx) {
    if (!ctx.CheckMembers(root, "$", {"type", "palette", "rows", "frames", "pivot", "pixelsPerUnit", "animations", "border"})) {
        return nullptr;
    }
    Palette palette;
    const json::Value* paletteValue = root.Find("palette");
    if (paletteValue == nullptr) {
        ctx.Error(root, "$", "missing member \"palette\"");
        return nullptr;
    }
    if (!ReadPalette(*paletteValue, ctx, palette)) return nullptr;

    const json::Value* rows = root.Find("rows");
    const json::Value* framesValue = root.Find("frames");
    // Equal null tests mean that both members or neither were given; the value of rows then tells
    // which message fits.
    if ((rows == nullptr) == (framesValue == nullptr)) {
        ctx.Error(root, "$", rows == nullptr ? "give either \"rows\" (one picture) or \"frames\" (several)"
                                             : "give \"rows\" or \"frames\", not both");
        return nullptr;
    }
    std::array<bool, 128> reported{};
    std::vector<Frame> frames;
    bool ok = true;
    if (rows != nullptr) {
        // A single picture is handled as a list of one frame, so all the steps below serve both
        // forms.
        frames.emplace_back();
        ok = ReadRows(*rows, "$.rows", ctx, palette, reported, frames.back());
    } else if (!framesValue->isArray() || framesValue->size() == 0) {
        ctx.Error(*framesValue, "$.frames",
                  framesValue->isArray() ? "a sprite needs at least one frame" : ExpectedFound("an array of frames", *framesValue));
        return nullptr;
    } else if (framesValue->size() > static_cast<size_t>(kMaxSize)) {
        ctx.Error(*framesValue, "$.frames", "a sprite has at most " + std::to_string(kMaxSize) + " frames");
        return nullptr;
    } else {
        for (size_t i = 0; i < framesValue->size(); ++i) {
            frames.emplace_back();
            std::string p = JsonPathIndex("$.frames", i);
            if (!ReadRows(framesValue->asArray()[i], p, ctx, palette, reported, frames.back())) {
                ok = false;
                continue;
            }
            const Frame& first = frames.front();
            // Frame 0 sets the size for all. If no width could be read for it, the comparison is
            // left out, as it would only blame each later frame for the fault of the first.
            if (i > 0 && first.width > 0 && (frames.back().width != first.width || frames.back().height != first.height)) {
                ctx.Error(framesValue->asArray()[i], p,
                          "frame is " + std::to_string(frames.back().width) + "x" + std::to_string(frames.back().height) +
                              ", frame 0 is " + std::to_string(first.width) + "x" + std::to_string(first.height));
                ok = false;
            }
        }
    }
    // Read before a failed picture ends the load, so these problems show up in the same pass.
    // Without the members the pivot is (0.5, 0.5) and a unit is 16 pixels.
    Vector2 pivot{0.5f, 0.5f};
    if (const json::Value* p = root.Find("pivot")) Vector2ValueType().Read(*p, "$.pivot", &pivot, ctx);
    float ppu = 16.0f;
    if (const json::Value* p = root.Find("pixelsPerUnit")) {
        if (!p->isNumber()) ctx.Error(*p, "$.pixelsPerUnit", ExpectedFound("a number", *p));
        else if (!(p->asNumber() >= 1 && p->asNumber() <= 1024)) ctx.Error(*p, "$.pixelsPerUnit", "pixelsPerUnit goes from 1 to 1024");
        else ppu = p->asFloat();
    }
    if (!ok) return nullptr;
    // The limits on sides and frame count alone would let through 1024 frames of 1024 x 1024. This
    // caps the sum: 4 such frames just fit, a fifth does not. It has to follow the ok test, since
    // a failed frame can have a width of -1.
    if (static_cast<long long>(frames.front().width) * frames.front().height * static_cast<long long>(frames.size()) >
        4LL * 1024 * 1024) {
        ctx.Error(*(rows != nullptr ? rows : framesValue), rows != nullptr ? "$.rows" : "$.frames",
                  "the sprite is too large (at most 4,194,304 pixels in all)");
        return nullptr;
    }

    const int w = frames.front().width, h = frames.front().height;
    SpriteBorder border;
    if (const json::Value* b = root.Find("border"); b != nullptr && !ReadBorder(*b, ctx, w, h, border)) return nullptr;

    auto sheet = std::make_unique<SpriteSheet>();
    sheet->id = id;
    // Three frames of 16 x 8 make an image of 48 x 8, in which pixel (2, 1) of frame 1 lands at
    // (18, 1).
    auto image = std::make_shared<Image>(w * static_cast<int>(frames.size()), h);
    for (size_t i = 0; i < frames.size(); ++i) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) image->at(static_cast<int>(i) * w + x, y) = frames[i].pixels[static_cast<size_t>(y) * w + x];
        }
    }
    sheet->image = image;
    for (size_t i = 0; i < frames.size(); ++i) {
        auto s = std::make_unique<Sprite>();
        // A lone frame carries the plain id of the sheet; with several, they are "id#0", "id#1"
        // and so on, the numbered form that FindSprite reads.
        s->id = frames.size() == 1 ? id : id + "#" + std::to_string(i);
        s->image = image;
        s->x = static_cast<int>(i) * w;
        s->y = 0;
        s->width = w;
        s->height = h;
        s->pivot = pivot;
        s->pixelsPerUnit = ppu;
        s->border = border;
        sheet->frames.push_back(std::move(s));
    }
    if (const json::Value* anims = root.Find("animations")) ReadAnimations(*anims, ctx, *sheet);
    return sheet;
}

// Splits the id at the first '#' and reads what follows as a frame number or as an animation name
// with an optional position in that animation. If "walk" lists frames 2 and 3, "units/zombie#walk"
// gives frame 2 and "units/zombie#walk/1" gives frame 3. Whatever does not resolve gives nullptr.
// The sprite stays owned by its sheet.
const Sprite* SpriteSheetLoader::FindSprite(const AssetDatabase& db, std::string_view id) {
    size_t hash = id.find('#');
    const SpriteSheet* sheet = db.Get<SpriteSheet>(id.substr(0, hash));
    if (sheet == nullptr) return nullptr;
    if (hash == std::string_view::npos) return sheet->firstFrame();
    std::string_view part = id.substr(hash + 1);
    // from_chars stops at the first character that is no digit, so the test of ptr is what rejects
    // "2x". Empty text, a sign and a value too big for size_t fail as well.
    auto number = [](std::string_view s, size_t& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    size_t n = 0;
    // Numbers are tried before names, so a part made only of digits means a frame of the sheet.
    if (number(part, n)) return n < sheet->frames.size() ? sheet->frames[n].get() : nullptr;
    size_t slash = part.find('/');
    const SpriteAnimation* anim = sheet->FindAnimation(std::string(part.substr(0, slash)));
    if (anim == nullptr) return nullptr;
    if (slash == std::string_view::npos) return anim->frames.empty() ? nullptr : anim->frames.front();
    if (!number(part.substr(slash + 1), n)) return nullptr;
    return n < anim->frames.size() ? anim->frames[n] : nullptr;
}

}  // namespace engine

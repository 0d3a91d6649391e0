/*
 * Turns the character grids below into sprite sheets in memory. Each picture is a list of rows
 * whose characters a matching palette maps to colours; MakeSheet paints the frames of one subject
 * into a single strip, cuts the strip into sprites and builds the named animations on them.
 * ShowcaseArt::Make does this for six sheets and gathers complaints about bad rows or characters
 * in one list, so a mistake in a grid is reported while the rest is still drawn.
 */
#include "app/wightmoor/ShowcaseArt.h"

#include <unordered_map>

namespace wightmoor {

namespace {

using engine::Pixel;
using Palette = std::unordered_map<char, Pixel>;

// Splits a 0xRRGGBB number into bytes: each cast keeps only the lowest eight bits, so 0x8CC063
// becomes 140, 192, 99. The fixed 255 makes every palette colour opaque.
Pixel Hex(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

// The showcase's pixel art, 16 pixels per world unit: each picture is rows of palette
// characters, '.' is transparent. These move to content/ once sprite files load from there.

// Frames in sheet order: idle0 idle1 walk0 walk1 attack0 attack1.
const std::vector<std::vector<std::string>> kZombie = {
    {  // idle0
        "................",
        "......kkkkk.....",
        ".....kgggggk....",
        ".....kgwgwgk....",
        ".....kgggggk....",
        ".....kgkkkgk....",
        "......kgggk.....",
        "....kkpppppkkkk.",
        "...kgpPpppPgggk.",
        "...kgkpPppkkkk..",
        "...kk.kpppk.....",
        "......kPpPk.....",
        "......kp.pk.....",
        "......kp.pk.....",
        ".....kkg.gkk....",
        ".....kkk.kkk....",
    },
    {  // idle1
        "................",
        "................",
        "......kkkkk.....",
        ".....kgggggk....",
        ".....kgwgwgk....",
        ".....kgggggk....",
        ".....kgkkkgk....",
        "....kkpppppkkkk.",
        "...kgpPpppPgggk.",
        "...kgkpPppkkkk..",
        "...kk.kpppk.....",
        "......kPpPk.....",
        "......kp.pk.....",
        "......kp.pk.....",
        ".....kkg.gkk....",
        ".....kkk.kkk....",
    },
    {  // walk0
        "................",
        "......kkkkk.....",
        ".....kgggggk....",
        ".....kgwgwgk....",
        ".....kgggggk....",
        ".....kgkkkgk....",
        "......kgggk.....",
        "....kkpppppkkkk.",
        "...kgpPpppPgggk.",
        "...kgkpPppkkkk..",
        "...kk.kpppk.....",
        "......kPpPk.....",
        ".....kp...pk....",
        "....kp.....pk...",
        "...kkg.....gkk..",
        "...kkk.....kkk..",
    },
    {  // walk1
        "................",
        "................",
        "......kkkkk.....",
        ".....kgggggk....",
        ".....kgwgwgk....",
        ".....kgggggk....",
        ".....kgkkkgk....",
        "....kkpppppkkkk.",
        "...kgpPpppPgggk.",
        "...kgkpPppkkkk..",
        "...kk.kpppk.....",
        "......kPpPk.....",
        "......kp.pk.....",
        ".....kp..kp.....",
        "....kkg..kgk....",
        "....kkk..kkk....",
    },
    {  // attack0
        "................",
        "......kkkkk.....",
        ".....kgggggk....",
        ".....kgwgwgk....",
        ".....kgggggk....",
        ".....kgkkkgk....",
        "......kgggk.....",
        "....kkpppppk.kk.",
        "...kgpPpppPkkgk.",
        "...kgkpPppkgggk.",
        "...kk.kpppkkkk..",
        "......kPpPk.....",
        "......kp.pk.....",
        "......kp.pk.....",
        ".....kkg.gkk....",
        ".....kkk.kkk....",
    },
    {  // attack1
        "................",
        "......kkkkk.....",
        ".....kgggggk....",
        ".....kgwgwgk....",
        ".....kgggggk....",
        ".....kgkkkgk....",
        "......kgggk.....",
        "....kkpppppkkkkk",
        "...kgpPpppPggwgk",
        "...kgkpPppkkkkk.",
        "...kk.kpppk.....",
        "......kPpPk.....",
        "......kp.pk.....",
        "......kp.pk.....",
        ".....kkg.gkk....",
        ".....kkk.kkk....",
    },
};

// Frames in sheet order: idle0 idle1 walk0 walk1 attack0 attack1.
const std::vector<std::vector<std::string>> kKnight = {
    {  // idle0
        "......kkkk......",
        ".....kssssk.....",
        "....ksSSSSsk....",
        "....kskffkSk....",
        "....ksssssk.....",
        ".....kkkkk......",
        "...kkrrrrrkk..y.",
        "..ksrryrrrrsk.k.",
        "..ksrrrrrrrskyk.",
        "..kskrrrrrksk.k.",
        "...k.kSSSk.k..k.",
        ".....kS.Sk....k.",
        ".....kS.Sk....k.",
        ".....kS.Sk......",
        "....kkS.Skk.....",
        "....kkk.kkk.....",
    },
    {  // idle1
        "................",
        "......kkkk......",
        ".....kssssk.....",
        "....ksSSSSsk....",
        "....kskffkSk....",
        "....ksssssk.....",
        "...kkrrrrrkk..y.",
        "..ksrryrrrrsk.k.",
        "..ksrrrrrrrskyk.",
        "..kskrrrrrksk.k.",
        "...k.kSSSk.k..k.",
        ".....kS.Sk....k.",
        ".....kS.Sk....k.",
        ".....kS.Sk......",
        "....kkS.Skk.....",
        "....kkk.kkk.....",
    },
    {  // walk0
        "......kkkk......",
        ".....kssssk.....",
        "....ksSSSSsk....",
        "....kskffkSk....",
        "....ksssssk.....",
        ".....kkkkk......",
        "...kkrrrrrkk..y.",
        "..ksrryrrrrsk.k.",
        "..ksrrrrrrrskyk.",
        "..kskrrrrrksk.k.",
        "...k.kSSSk.k..k.",
        "....kS...Sk...k.",
        "....kS...Sk...k.",
        "...kS.....Sk....",
        "..kkS.....Skk...",
        "..kkk.....kkk...",
    },
    {  // walk1
        "................",
        "......kkkk......",
        ".....kssssk.....",
        "....ksSSSSsk....",
        "....kskffkSk....",
        "....ksssssk.....",
        "...kkrrrrrkk..y.",
        "..ksrryrrrrsk.k.",
        "..ksrrrrrrrskyk.",
        "..kskrrrrrksk.k.",
        "...k.kSSSk.k..k.",
        ".....kS.Sk....k.",
        ".....kS.Sk....k.",
        ".....kS.Sk......",
        "....kkS.Skk.....",
        "....kkk.kkk.....",
    },
    {  // attack0
        "......kkkk......",
        ".....kssssk.....",
        "....ksSSSSsk....",
        "....kskffkSk....",
        "....ksssssk.....",
        ".....kkkkk......",
        "...kkrrrrrkk..y.",
        "..ksrryrrrrsk.k.",
        "..ksrrrrrrrskyk.",
        "..kskrrrrrksk.k.",
        "...k.kSSSk.k..k.",
        ".....kS.Sk....k.",
        ".....kS.Sk....k.",
        ".....kS.Sk......",
        "....kkS.Skk.....",
        "....kkk.kkk.....",
    },
    {  // attack1
        "......kkkk......",
        ".....kssssk.....",
        "....ksSSSSsk....",
        "....kskffkSk....",
        "....ksssssk.....",
        ".....kkkkk......",
        "...kkrrrrrkkkk..",
        "..ksrryrrrrskkkk",
        "..ksrrrrrrrsssky",
        "..kskrrrrrkskkkk",
        "...k.kSSSk.k....",
        ".....kS.Sk....k.",
        ".....kS.Sk....k.",
        ".....kS.Sk......",
        "....kkS.Skk.....",
        "....kkk.kkk.....",
    },
};

const std::vector<std::string> kGrave = {
    "................",
    "................",
    "......kkkk......",
    ".....kssssk.....",
    "....kssSSssk....",
    "...kssSkkSssk...",
    "...ksskkkkssk...",
    "...kssSkkSssk...",
    "...kssSkkSssk...",
    "...ksssssssSk...",
    "...kssSssssSk...",
    "...ksssssSsSk...",
    "..kkSSSSSSSSkk..",
    ".kddddddddddddk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

const std::vector<std::string> kGrass = {
    "gggggggggggggggg",
    "gghgggggggggdggg",
    "ggggggggghgggggg",
    "ggggdggggggggggg",
    "gggggggggggggghg",
    "ghgggggdgggggggg",
    "gggggggggggggggg",
    "ggggggghgggdgggg",
    "gdgggggggggggggg",
    "gggggggggggghggg",
    "gggghggggggggggg",
    "ggggggggdggggggd",
    "gggggggggggggggg",
    "ghggggggggghgggg",
    "gggggdgggggggggg",
    "gggggggggggggggg",
};

// In the shifted courses the joints stand at columns 3 and 12, so the brick cut off at columns 13
// to 15 goes on at columns 0 to 2 of the next tile, six pixels wide in all. Change both side edges
// together or the bond breaks.
const std::vector<std::string> kWall = {
    "kkkkkkkkkkkkkkkk",
    "sssssssksssssssk",
    "sSSSSSSksSSSSSSk",
    "sSSSSSSksSSSSSSk",
    "kkkkkkkkkkkkkkkk",
    "ssskssssssssksss",
    "SSSksSSSSSSSksSS",
    "SSSksSSSSSSSksSS",
    "kkkkkkkkkkkkkkkk",
    "sssssssksssssssk",
    "sSSSSSSksSSSSSSk",
    "sSSSSSSksSSSSSSk",
    "kkkkkkkkkkkkkkkk",
    "ssskssssssssksss",
    "SSSksSSSSSSSksSS",
    "kkkkkkkkkkkkkkkk",
};

// Eight by eight cells, which works because MakeSheet takes the size from the first frame instead
// of assuming 16.
const std::vector<std::string> kSkull = {
    ".kkkkkk.",
    "kwwwwwwk",
    "kwkwwkwk",
    "kwkwwkwk",
    "kwwwwwwk",
    ".kwkkwk.",
    ".kwwwwk.",
    "..kkkk..",
};

// Stands before the palettes because they copy it while the file's globals are initialised, which
// happens from top to bottom.
const Pixel kOutline = Hex(0x1A1020);

// Keys are case sensitive, and a capital is the darker shade of its small letter: 'p' is 0x6B3F8F,
// 'P' is 0x4A2A66.
const Palette kZombiePalette = {{'k', kOutline}, {'g', Hex(0x8CC063)}, {'G', Hex(0x5A8F3E)},
                                {'w', Hex(0xEFE9D2)}, {'p', Hex(0x6B3F8F)}, {'P', Hex(0x4A2A66)}};
const Palette kKnightPalette = {{'k', kOutline},        {'s', Hex(0xB9C2CF)}, {'S', Hex(0x6F7889)},
                                {'f', Hex(0xE3AD7F)}, {'r', Hex(0xC0392B)}, {'y', Hex(0xE6B84A)}};
// Letters change meaning between palettes: 's' is 0x9A9AA8 here but 0xB9C2CF for the knight. A
// picture passed with the wrong palette raises no problem for the letters both share, only wrong
// colours.
const Palette kGravePalette = {{'k', kOutline}, {'s', Hex(0x9A9AA8)}, {'S', Hex(0x6B6B7A)}, {'d', Hex(0x3A2C24)}};
const Palette kGrassPalette = {{'g', Hex(0x33502F)}, {'h', Hex(0x3F6139)}, {'d', Hex(0x2A4226)}};
const Palette kWallPalette = {{'k', kOutline}, {'s', Hex(0x7D7F8E)}, {'S', Hex(0x5F6170)}};
const Palette kSkullPalette = {{'k', kOutline}, {'w', Hex(0xEFE9D2)}};

struct AnimationSpec {
    const char* name;
    std::vector<int> frames;
    float fps;
};

// Frames side by side in one image; every frame must have the first frame's size.
std::shared_ptr<engine::SpriteSheet> MakeSheet(const std::string& id, const Palette& palette,
                                               const std::vector<std::vector<std::string>>& frames,
                                               const std::vector<AnimationSpec>& animations,
                                               std::vector<std::string>& problems) {
    // Works in three passes whose order matters: paint the pixels, cut the sprites that share the
    // finished image, then turn animation indices into pointers to those sprites.
    auto sheet = std::make_shared<engine::SpriteSheet>();
    sheet->id = id;
    // The first picture sets the cell size for the whole strip. There must be at least one frame
    // with at least one row, since front() on an empty vector is undefined.
    const int h = static_cast<int>(frames.front().size());
    const int w = static_cast<int>(frames.front().front().size());
    // Six frames of 16 by 16 give an image 96 wide and 16 high. Cells skipped below keep the pixel
    // value the new image starts with.
    engine::Image img(w * static_cast<int>(frames.size()), h);
    for (size_t f = 0; f < frames.size(); ++f) {
        // A wrong height is noted and painting goes on: the loop below stops at the smaller
        // height, so surplus rows are dropped and absent ones stay unpainted.
        if (static_cast<int>(frames[f].size()) != h) problems.push_back(id + ": frame " + std::to_string(f) + " has the wrong height");
        for (int y = 0; y < h && y < static_cast<int>(frames[f].size()); ++y) {
            const std::string& row = frames[f][static_cast<size_t>(y)];
            // A row that is too long is cut at w, which keeps it out of the next frame's cell; a
            // short one leaves its right end unpainted.
            if (static_cast<int>(row.size()) != w) problems.push_back(id + ": row " + std::to_string(y) + " has the wrong width");
            for (int x = 0; x < w && x < static_cast<int>(row.size()); ++x) {
                char c = row[static_cast<size_t>(x)];
                // Must come before the lookup: no palette has '.', so each transparent cell would
                // otherwise be reported as an unknown colour.
                if (c == '.') continue;
                auto it = palette.find(c);
                if (it == palette.end()) {
                    problems.push_back(id + ": unknown colour '" + std::string(1, c) + "'");
                    continue;
                }
                // Shifts the column past the frames before it: column 5 of frame 2 lands at 2 * 16
                // + 5 = 37.
                img.at(static_cast<int>(f) * w + x, y) = it->second;
            }
        }
    }
    // The image is read-only and shared from here on. img has been moved from, so all painting
    // must be done before this line.
    sheet->image = std::make_shared<const engine::Image>(std::move(img));
    for (size_t f = 0; f < frames.size(); ++f) {
        // Each sprite is its own heap object, so its address stays the same while sheet->frames
        // grows; the animations below rely on that.
        auto s = std::make_unique<engine::Sprite>();
        s->id = id + "/" + std::to_string(f);
        s->image = sheet->image;
        s->x = static_cast<int>(f) * w;
        s->y = 0;
        s->width = w;
        s->height = h;
        sheet->frames.push_back(std::move(s));
    }
    for (const AnimationSpec& a : animations) {
        engine::SpriteAnimation anim;
        anim.name = a.name;
        anim.framesPerSecond = a.fps;
        for (int f : a.frames) {
            // An index out of range is left out without an entry in problems, so the animation
            // just gets shorter. The stored pointers do not own their sprites: the sheet does, and
            // must outlive their use.
            if (f >= 0 && f < static_cast<int>(sheet->frames.size())) anim.frames.push_back(sheet->frames[static_cast<size_t>(f)].get());
        }
        sheet->animations.push_back(std::move(anim));
    }
    return sheet;
}

// The indices fit the frame order of both kZombie and kKnight, so moving a frame in either list
// means changing them here. One pass through two frames takes 1 s for idle, a third of a second
// for walk and 0.4 s for attack.
const std::vector<AnimationSpec> kUnitAnimations = {{"idle", {0, 1}, 2.0f}, {"walk", {2, 3}, 6.0f}, {"attack", {4, 5}, 5.0f}};

}  // namespace

// Builds new sheets on every call. It reads the tables above, which are filled during static
// initialisation, so it must not be called from another file's global initialiser.
ShowcaseArt ShowcaseArt::Make() {
    ShowcaseArt art;
    // The calls below all append to this one list, in call order; the sheet id that starts each
    // entry tells which picture it came from.
    auto& p = art.problems;
    art.zombie = MakeSheet("showcase/zombie", kZombiePalette, kZombie, kUnitAnimations, p);
    art.knight = MakeSheet("showcase/knight", kKnightPalette, kKnight, kUnitAnimations, p);
    // The braces around kGrave make a list of one frame, and the empty list gives a sheet without
    // animations.
    art.grave = MakeSheet("showcase/grave", kGravePalette, {kGrave}, {}, p);
    art.grass = MakeSheet("showcase/grass", kGrassPalette, {kGrass}, {}, p);
    art.wall = MakeSheet("showcase/wall", kWallPalette, {kWall}, {}, p);
    art.skull = MakeSheet("showcase/skull", kSkullPalette, {kSkull}, {}, p);
    return art;
}

}  // namespace wightmoor

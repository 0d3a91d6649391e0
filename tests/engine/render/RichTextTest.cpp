/*
 * Feeds marked-up strings to the rich text parser and compares the runs that come back. Each run
 * carries its complete style, so the cases show how tags build on the base style passed in and how
 * closing one brings back the style around it. Malformed or unknown tags are expected to come
 * through as ordinary text.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

using engine::Color;
using engine::ParseRichText;
using engine::TextRun;
using engine::TextStyle;

namespace {

// Relative sizes at the top level count from this 40, so 120% gives 48.
const TextStyle kBase{Color::white(), 40.0f, false};
TextStyle With(Color c, float size = 40.0f, bool bold = false) { return {c, size, bold}; }
// The result is dereferenced unchecked, so pass only strings that FromHex accepts.
Color Hex(const char* h) { return *Color::FromHex(h); }

// A run is written as text, style and sprite name; an inline sprite has empty text and its name in
// the third place.
struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> expected;
};

}  // namespace

TEST(RichText, ParsesTheTagsTheGameWrites) {
    const Color lime = Hex("#B6FF00"), red = Hex("#FF0000"), yellow = Hex("#FFFF00"), purple = Hex("#D354ED");
    // Text that ends up in the same style is expected as one run: dropping the stray tag in
    // a</color>b leaves a single "ab", not two pieces.
    const std::vector<RichCase> cases = {
        {"plain text is one run", "Horde", {{"Horde", kBase, {}}}},
        {"named colour", "<color=red>LOW FPS!</color> Summons will stop temporarily!",
         {{"LOW FPS!", With(red), {}}, {" Summons will stop temporarily!", kBase, {}}}},
        {"quoted colour name", "<color=\"yellow\">Advance", {{"Advance", With(yellow), {}}}},
        {"hex colour", "Not enough <color=#D354ED>essence!</color>",
         {{"Not enough ", kBase, {}}, {"essence!", With(purple), {}}}},
        {"hex colour with alpha", "<color=#FF000080>x", {{"x", With(Color::FromBytes(255, 0, 0, 128)), {}}}},
        {"an unclosed tag colours the rest", "<color=#B6FF00>Evolution and more", {{"Evolution and more", With(lime), {}}}},
        {"absolute and relative sizes", "a<size=20>b</size><size=120%>c</size>",
         {{"a", kBase, {}}, {"b", With(Color::white(), 20), {}}, {"c", With(Color::white(), 48), {}}}},
        {"percent of the size around it", "<size=50><size=50%>x</size></size>", {{"x", With(Color::white(), 25), {}}}},
        {"bold", "<b>12</b> x", {{"12", With(Color::white(), 40, true), {}}, {" x", kBase, {}}}},
        {"closing a colour leaves bold open", "<b><color=red>a</color>b</b>c",
         {{"a", With(red, 40, true), {}}, {"b", With(Color::white(), 40, true), {}}, {"c", kBase, {}}}},
        {"nested colours unwind one at a time", "<color=red>a<color=#B6FF00>b</color>c</color>d",
         {{"a", With(red), {}}, {"b", With(lime), {}}, {"c", With(red), {}}, {"d", kBase, {}}}},
        {"inline sprite by value and by name", "x<sprite=skull>y<sprite name=\"bone\">",
         {{"x", kBase, {}}, {"", kBase, "skull"}, {"y", kBase, {}}, {"", kBase, "bone"}}},
        {"unknown tags stay as text", "<i>x</i>", {{"<i>x</i>", kBase, {}}}},
        {"a colour that is none stays as text", "<color=nope>x", {{"<color=nope>x", kBase, {}}}},
        {"a size that is no number stays as text", "<size=big>x", {{"<size=big>x", kBase, {}}}},
        {"a stray closing tag is dropped", "a</color>b", {{"ab", kBase, {}}}},
        {"lone angle brackets are text", "1 < 2 > 0 <", {{"1 < 2 > 0 <", kBase, {}}}},
        {"an unfinished tag is text", "<color=red", {{"<color=red", kBase, {}}}},
    };
    for (const RichCase& c : cases) {
        // The name tells which row failed; the remaining rows still run.
        EXPECT_EQ(ParseRichText(c.text, kBase), c.expected) << c.name;
    }
}

TEST(RichText, StripKeepsWhatThePlayerReads) {
    // The two spaces between the tagged parts must survive: stripping removes tags but does not
    // collapse whitespace.
    EXPECT_EQ(engine::StripRichText("<b><color=#B6FF00>12</color></b>  <size=120%><color=red>Spearman</color></size> every 3s"),
              "12  Spearman every 3s");
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// The look of a run of text.
struct TextStyle {
    Color color = Color::white();
    float size = 36.0f;  // font size (canvas units)
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// A piece of rich text: either text in one style, or an inline sprite (sprite names it; the
// sprite is drawn as tall as the style's size).
struct TextRun {
    std::string text;
    TextStyle style;
    std::string sprite;
    bool operator==(const TextRun&) const = default;
};

// Splits rich text into runs. Tags:
//   <color=name> <color="name"> <color=#RRGGBB> <color=#RRGGBBAA> ... </color>
//   <size=N> (font size N) <size=N%> (N percent of the size around it) ... </size>
//   <b> ... </b>
//   <sprite=name> <sprite name=name> <sprite name="name">   (an inline sprite, no closing tag)
// Tags nest; a closing tag ends the innermost open tag of its kind, and a tag never closed
// lasts to the end of the text. A stray closing tag is dropped. Anything else in angle brackets
// (an unknown tag, a colour that is not one, a size that is not a number) stays as text.
// Adjacent text of one style is merged into one run.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

// The text without any tag (what the player reads, minus sprites).
std::string StripRichText(std::string_view text);

}  // namespace engine

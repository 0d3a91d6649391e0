/*
 * Turns styled runs into placed pieces of text and sprites, and can paint the text ones into an
 * image. Build works in passes: it cuts the runs into measured tokens, deals the tokens out to
 * lines, merges neighbours of one look into pieces with a baseline, and last shifts each line for
 * alignment. Line breaking and merging must agree on what counts as one look, since both measure
 * such a stretch as a whole. Rasterize uses only the finished pieces, and should be given the same
 * font so that the glyphs match the measured widths.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

enum class TokenKind { Word, Space, Newline, Sprite };

// The smallest unit that is placed on a line. For a sprite, text holds its name. The style pointer
// refers into the caller's runs, so tokens must not outlive them.
struct Token {
    TokenKind kind;
    std::string text;
    const TextStyle* style;
    int px;
    float width;
    float spriteHeight;
};

// Bytes in the UTF-8 character that starts with this byte, for instance 2 for 0xC3. A byte that
// cannot start a character counts as 1, so a loop over broken text still moves forward.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

TextLayout TextLayout::Build(FontFace& font, const std::vector<TextRun>& runs, const TextLayoutOptions& o) {
    TextLayout out;
    const bool wrap = o.maxWidth > 0.0f;
    // Font size in whole pixels, at least 1: size 36 at scale 0.5 gives 18.
    auto pxOf = [&](const TextStyle& s) { return std::max(1, Mathf::RoundToInt(s.size * o.scale)); };
    auto measure = [&](const std::string& t, int px, bool bold) { return static_cast<float>(font.MeasureWidth(t, px, bold)); };

    // 1. Tokens: words, runs of spaces, line breaks and sprites, each measured.
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        const int px = pxOf(run.style);
        if (!run.sprite.empty()) {
            FontMetrics m = font.Metrics(px, run.style.bold);
            float h = static_cast<float>(m.ascent + m.descent);
            float aspect = o.spriteAspect ? o.spriteAspect(run.sprite) : 0.0f;
            // A sprite is as tall as the font's ascent plus descent and keeps its ratio: height 40
            // and ratio 1.5 give width 60. Without a usable ratio it is left out and takes no
            // room.
            if (aspect > 0.0f) tokens.push_back({TokenKind::Sprite, run.sprite, &run.style, px, h * aspect, h});
            continue;
        }
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                tokens.push_back({TokenKind::Newline, {}, &run.style, px, 0, 0});
                ++i;
                continue;
            }
            // Only the plain space separates words; a tab, for example, is part of a word.
            bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space) ++j;
            std::string piece = t.substr(i, j - i);
            tokens.push_back({space ? TokenKind::Space : TokenKind::Word, piece, &run.style, px,
                              measure(piece, px, run.style.bold), 0});
            i = j;
        }
    }

    // 2. Lines.
    struct Placed {
        Token token;
        float x;
    };
    // There is one line from the start, so lines.back() is valid and even empty text gets a line
    // with a height.
    std::vector<std::vector<Placed>> lines(1);
    float x = 0;
    bool wrapped = false;  // the current line began at a wrap
    // The line's last stretch of text of one look, as step 3 draws it: in one go, measured as a
    // whole (separately measured words add up to less than the whole at small sizes, and a
    // line wrapped by their sum would run past the width).
    std::string runText;
    // Points into tokens, which no longer grows at this stage, so the pointer stays valid. Null
    // means that the next text starts a new stretch.
    const Token* runLook = nullptr;
    float runStart = 0;
    // Must match the test that merges pieces in step 3, or lines would be broken by widths other
    // than the drawn ones.
    auto sameLook = [](const Token& a, const Token& b) {
        return a.px == b.px && a.style->bold == b.style->bold && a.style->color == b.style->color;
    };
    // Where the line would end with the token added to it.
    auto endWith = [&](const Token& tk) {
        if (tk.kind != TokenKind::Word && tk.kind != TokenKind::Space) return x + tk.width;
        if (runLook == nullptr || !sameLook(*runLook, tk)) return x + tk.width;
        // Measures the stretch with the new text joined on, from where the stretch began, instead
        // of adding the token's own width to x.
        return runStart + measure(runText + tk.text, tk.px, tk.style->bold);
    };
    auto place = [&](const Token& tk) {
        // Has to come first: endWith reads the stretch as it was before this token joins it.
        const float end = endWith(tk);
        if (tk.kind == TokenKind::Word || tk.kind == TokenKind::Space) {
            if (runLook == nullptr || !sameLook(*runLook, tk)) {
                runLook = &tk;
                runStart = x;
                runText.clear();
            }
            runText += tk.text;
        } else {
            // A sprite interrupts the text, so words on either side of it are measured apart.
            runLook = nullptr;
        }
        x = end;
    };
    // Gives a height to a line with no tokens, such as the one after a final line break.
    const TextStyle* lastStyle = runs.empty() ? nullptr : &runs.back().style;
    auto newLine = [&](bool byWrap) {
        // Trailing spaces take no room.
        auto& cur = lines.back();
        while (!cur.empty() && cur.back().token.kind == TokenKind::Space) cur.pop_back();
        lines.emplace_back();
        x = 0;
        runLook = nullptr;
        wrapped = byWrap;
    };
    // Keeps a word from wrapping away from a line that holds only spaces, which would leave a
    // blank line behind.
    auto lineHasInk = [&] {
        for (const Placed& p : lines.back()) {
            if (p.token.kind != TokenKind::Space) return true;
        }
        return false;
    };
    for (Token& tk : tokens) {
        switch (tk.kind) {
            case TokenKind::Newline:
                // An empty line still needs its height: remember the style it was typed in.
                lines.back().push_back({tk, x});
                newLine(false);
                break;
            case TokenKind::Space:
                // Spaces that would open a wrapped line are dropped, while those after a typed
                // line break stay as an indent.
                if (wrapped && lines.back().empty()) break;
                lines.back().push_back({tk, x});
                place(tk);
                break;
            case TokenKind::Sprite:
            case TokenKind::Word: {
                // With a width of 100, a word that would end at 110 moves to the next line, unless
                // nothing but spaces stands before it.
                if (wrap && endWith(tk) > o.maxWidth && lineHasInk()) newLine(true);
                if (wrap && tk.kind == TokenKind::Word && tk.width > o.maxWidth) {
                    // Cut a word too long for any line between its letters.
                    std::string rest = tk.text;
                    while (!rest.empty()) {
                        size_t take = 0, next = 0;
                        while (next < rest.size()) {
                            // A character cut short at the end of the text can put n past the end;
                            // substr and erase both stop at the end.
                            size_t n = next + Utf8Length(static_cast<unsigned char>(rest[next]));
                            // The test on take lets at least one character through per line, so
                            // the loop ends even when the width is narrower than a single letter.
                            if (take > 0 && x + measure(rest.substr(0, n), tk.px, tk.style->bold) > o.maxWidth) break;
                            take = next = n;
                        }
                        Token part = tk;
                        part.text = rest.substr(0, take);
                        part.width = measure(part.text, tk.px, tk.style->bold);
                        lines.back().push_back({part, x});
                        x += part.width;
                        // The part is a local copy that bypassed place, so text after it starts a
                        // new stretch at x.
                        runLook = nullptr;
                        rest.erase(0, take);
                        // No new line after the last part: the text that follows goes on beside
                        // it.
                        if (!rest.empty()) newLine(true);
                    }
                    break;
                }
                lines.back().push_back({tk, x});
                place(tk);
                break;
            }
        }
    }
    {
        // The last line never goes through newLine, so its trailing spaces are removed here.
        auto& cur = lines.back();
        while (!cur.empty() && cur.back().token.kind == TokenKind::Space) cur.pop_back();
    }

    float top = 0;
    // 3. Pieces, heights and baselines. Neighbouring text of one look is drawn in one go, and
    // re-measured as a whole: separately measured words do not add up to the whole's width.
    TextStyle fallback;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        float ascent = 0, descent = 0, skip = 0;
        // Raises the line's measures to fit one more style, so the largest font on a line sets its
        // height and baseline. Newline tokens count too, which gives a blank line its height.
        auto account = [&](const TextStyle& s, int px) {
            FontMetrics m = font.Metrics(px, s.bold);
            ascent = std::max(ascent, static_cast<float>(m.ascent));
            descent = std::max(descent, static_cast<float>(m.descent));
            skip = std::max(skip, static_cast<float>(m.lineSkip));
        };
        for (const Placed& p : line) account(*p.token.style, p.token.px);
        if (line.empty()) {
            const TextStyle& s = lastStyle ? *lastStyle : fallback;
            account(s, pxOf(s));
        }
        skip = std::max(skip, ascent + descent);
        Line L{top, skip * o.lineSpacing, top + ascent, 0};
        // Marks where this line's pieces begin, so that its first piece is not merged into the end
        // of the line above.
        const size_t firstPiece = out.pieces_.size();
        for (const Placed& p : line) {
            if (p.token.kind == TokenKind::Newline) continue;
            Piece piece;
            piece.baseline = L.baseline;
            piece.width = p.token.width;
            piece.pixelSize = p.token.px;
            piece.bold = p.token.style->bold;
            piece.color = p.token.style->color;
            piece.line = static_cast<int>(li);
            if (p.token.kind == TokenKind::Sprite) {
                piece.sprite = p.token.text;
                piece.spriteHeight = p.token.spriteHeight;
            } else {
                piece.text = p.token.text;
            }
            Piece* prev = out.pieces_.size() > firstPiece ? &out.pieces_.back() : nullptr;
            if (prev && prev->sprite.empty() && piece.sprite.empty() && prev->pixelSize == piece.pixelSize &&
                prev->bold == piece.bold && prev->color == piece.color) {
                prev->text += piece.text;
            } else {
                out.pieces_.push_back(std::move(piece));
            }
        }
        // Positions are set only now, because merging has changed the widths.
        float cursor = 0;
        for (size_t i = firstPiece; i < out.pieces_.size(); ++i) {
            Piece& p = out.pieces_[i];
            if (p.sprite.empty()) p.width = measure(p.text, p.pixelSize, p.bold);
            p.x = cursor;
            cursor += p.width;
        }
        L.width = cursor;
        out.lines_.push_back(L);
        top += L.height;
    }

    // 4. Alignment within the width (or within the widest line when nothing wraps).
    float widest = 0;
    for (const Line& L : out.lines_) widest = std::max(widest, L.width);
    const float box = wrap ? o.maxWidth : widest;
    const float alignFactor = o.align == HorizontalAlign::Left ? 0.0f : (o.align == HorizontalAlign::Center ? 0.5f : 1.0f);
    for (Piece& p : out.pieces_) {
        p.x += std::floor((box - out.lines_[static_cast<size_t>(p.line)].width) * alignFactor);
    }
    out.width_ = widest;
    out.height_ = top;
    return out;
}

// Pieces may reach outside the image: each pixel is checked against its bounds, and what falls
// beyond is cut off.
Image TextLayout::Rasterize(FontFace& font, int imageWidth, int imageHeight) const {
    Image img(std::max(imageWidth, 1), std::max(imageHeight, 1));
    for (const Piece& p : pieces_) {
        if (p.text.empty()) continue;
        CoverageBitmap bm = font.Rasterize(p.text, p.pixelSize, p.bold);
        const int ox = static_cast<int>(std::lround(p.x));
        // Lifts the bitmap by its ascent so that its baseline falls on the piece's baseline,
        // whatever its font size.
        const int oy = static_cast<int>(std::lround(p.baseline)) - bm.ascent;
        Pixel c = Pixel::FromColor(p.color);
        for (int y = 0; y < bm.height; ++y) {
            int ty = oy + y;
            if (ty < 0 || ty >= img.height) continue;
            for (int x = 0; x < bm.width; ++x) {
                int tx = ox + x;
                if (tx < 0 || tx >= img.width) continue;
                unsigned cov = bm.alpha[static_cast<size_t>(y) * bm.width + x];
                if (cov == 0) continue;
                // Glyph coverage scaled by the colour's own alpha, so half-transparent text stays
                // so inside its letters.
                unsigned sa = (cov * c.a + 127) / 255;
                Pixel& d = img.at(tx, ty);
                // Straight-alpha "over" onto a transparent image.
                unsigned da = d.a * (255 - sa) / 255;
                // Where glyphs overlap, both shares count: 128 over an alpha of 128 leaves da = 63
                // and gives 191. The colours are weighted by these shares and divided by the
                // total, which keeps them free of the alpha.
                unsigned oa = sa + da;
                if (oa == 0) continue;
                d.r = static_cast<uint8_t>((c.r * sa + d.r * da) / oa);
                d.g = static_cast<uint8_t>((c.g * sa + d.g * da) / oa);
                d.b = static_cast<uint8_t>((c.b * sa + d.b * da) / oa);
                d.a = static_cast<uint8_t>(oa);
            }
        }
    }
    return img;
}

}  // namespace engine

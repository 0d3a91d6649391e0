/*
 * Measures text and turns it into coverage bitmaps through SDL_ttf. Open starts the library and
 * proves that the regular face loads; after that each query gets its font from FontAt, which opens
 * a size and weight once and keeps it in fonts_. When a font is missing the queries fall back to
 * estimated metrics, zero width or an empty bitmap. The destructor closes the fonts and then gives
 * back the library start made in Open.
 */
#include "engine/render/sdl/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

namespace engine {

std::string TtfFont::DefaultPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::unique_ptr<TtfFont> TtfFont::Open(const std::string& regularPath, const std::string& boldPath, std::string* error) {
    if (TTF_Init() != 0) {
        if (error) *error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<TtfFont> f(new TtfFont(regularPath, boldPath));
    // Open one size now so a missing file is reported here, not at the first text.
    if (f->FontAt(16, false) == nullptr) {
        // The SDL_ttf message is read before the return destroys f, whose destructor calls into
        // the library again.
        if (error) *error = "cannot open the font " + regularPath + ": " + TTF_GetError();
        return nullptr;  // the destructor balances TTF_Init
    }
    if (std::FILE* b = std::fopen(boldPath.c_str(), "rb")) {
        std::fclose(b);
    } else {
        // Changing the path here is in time, because only a regular size has been opened so far
        // and no bold entry is cached.
        f->bold_ = regularPath;  // no bold face: bold text uses the regular one
    }
    return f;
}

TtfFont::~TtfFont() {
    for (auto& [key, font] : fonts_) {
        // FontAt stores failed opens as null, hence the test. Fonts have to be closed before
        // TTF_Quit.
        if (font) TTF_CloseFont(font);
    }
    TTF_Quit();
}

TTF_Font* TtfFont::FontAt(int pixelSize, bool bold) {
    // Clamping comes before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), pixelSize);
    if (f != nullptr) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // A null result is kept too, so a font that fails to open is not tried again at that size and
    // weight.
    fonts_[key] = f;
    return f;
}

FontMetrics TtfFont::Metrics(int pixelSize, bool bold) {
    TTF_Font* f = FontAt(pixelSize, bold);
    if (f == nullptr) return {pixelSize, pixelSize / 4, pixelSize + pixelSize / 4};
    // SDL_ttf gives the descent as a negative number below the baseline; the sign is turned so
    // that -5 is passed on as 5.
    return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int TtfFont::MeasureWidth(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* f = FontAt(pixelSize, bold);
    if (f == nullptr || text.empty()) return 0;
    // A string_view need not end in a zero byte, which the C call relies on, so the text is
    // copied.
    std::string s(text);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

CoverageBitmap TtfFont::Rasterize(std::string_view text, int pixelSize, bool bold) {
    CoverageBitmap out;
    TTF_Font* f = FontAt(pixelSize, bold);
    if (f == nullptr || text.empty()) return out;
    std::string s(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (surf == nullptr) return out;  // only blanks: nothing to draw
    // This format puts alpha in the top eight bits of each 32-bit pixel, which is what the shift
    // by 24 below reads.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (argb == nullptr) return out;
    out.width = argb->w;
    out.height = argb->h;
    out.ascent = TTF_FontAscent(f);
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    if (SDL_MUSTLOCK(argb)) SDL_LockSurface(argb);
    for (int y = 0; y < out.height; ++y) {
        // Rows are found by pitch, in bytes, since a surface row may be longer than its pixels;
        // out.alpha is packed without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = static_cast<uint8_t>(row[x] >> 24);
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return out;
}

}  // namespace engine

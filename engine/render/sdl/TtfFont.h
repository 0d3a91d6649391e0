#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/FontFace.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// A TrueType font through SDL_ttf: a regular and a bold face, opened at each pixel size on
// first use. Needs no display, so headless screenshots have real text.
class TtfFont final : public FontFace {
public:
    // DejaVu Sans (Debian's fonts-dejavu-core).
    static std::string DefaultPath(bool bold);
    static std::unique_ptr<TtfFont> Open(const std::string& regularPath, const std::string& boldPath,
                                         std::string* error = nullptr);
    static std::unique_ptr<TtfFont> OpenDefault(std::string* error = nullptr) {
        return Open(DefaultPath(false), DefaultPath(true), error);
    }
    ~TtfFont() override;
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    FontMetrics Metrics(int pixelSize, bool bold) override;
    int MeasureWidth(std::string_view text, int pixelSize, bool bold) override;
    CoverageBitmap Rasterize(std::string_view text, int pixelSize, bool bold) override;

private:
    TtfFont(std::string regular, std::string bold) : regular_(std::move(regular)), bold_(std::move(bold)) {}
    TTF_Font* FontAt(int pixelSize, bool bold);

    std::string regular_;
    std::string bold_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace engine

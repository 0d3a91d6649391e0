/*
 * Turns a frame's batches of quads into pixels of the target image, one quad at a time and in
 * frame order, so later quads lie over earlier ones. Render clears the target, converts each
 * batch's clip and each quad's corners from y-up to rows counted from the top, then picks a
 * rasteriser by the quad's shape and colour. Both rasterisers test pixel centres, pick one texel,
 * tint it and hand it to the blend helpers. These rely on the target being opaque, which the clear
 * at the start of Render sets up. The column table is scratch memory shared between quads,
 * refilled before each use.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Divides by 255 with rounding to nearest, without a division, for products of two bytes (0 to
// 65025). For example 100 * 50 = 5000 becomes 5128, then (5128 + 20) >> 8 = 20, where 5000 / 255
// is 19.6.
inline unsigned Div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Multiplies channel by channel with 255 as one, so a white opaque tint changes nothing and a tint
// alpha of 128 halves the texel's alpha.
inline Pixel Tint(Pixel t, Pixel tint) {
    return {static_cast<uint8_t>(Div255(t.r * tint.r)), static_cast<uint8_t>(Div255(t.g * tint.g)),
            static_cast<uint8_t>(Div255(t.b * tint.b)), static_cast<uint8_t>(Div255(t.a * tint.a))};
}

// "Over" onto an opaque target: the target keeps alpha 255.
inline void BlendOver(Pixel& d, Pixel s) {
    // The two shortcuts give what the full formula would for alpha 0 and 255, and spare the
    // arithmetic for the clear and solid parts of a texture.
    if (s.a == 0) return;
    if (s.a == 255) {
        d = s;
        return;
    }
    unsigned a = s.a, ia = 255u - a;
    d.r = static_cast<uint8_t>(Div255(s.r * a + d.r * ia));
    d.g = static_cast<uint8_t>(Div255(s.g * a + d.g * ia));
    d.b = static_cast<uint8_t>(Div255(s.b * a + d.b * ia));
    d.a = 255;
}

// One colour over a run of pixels, as BlendOver would put it on each: copied when opaque, and
// otherwise with its share of each channel worked out once for the run.
inline void FillSpan(Pixel* dst, int n, Pixel s) {
    if (s.a == 0) return;
    if (s.a == 255) {
        std::fill(dst, dst + n, s);
        return;
    }
    // Every sum stays below 65536 (255 * 255 + 128 + 255), so 16-bit lanes hold it exactly and
    // the loop vectorises twice as wide as in 32 bits.
    const uint16_t a = s.a, ia = static_cast<uint16_t>(255u - a);
    const uint16_t r = static_cast<uint16_t>(s.r * a + 128), g = static_cast<uint16_t>(s.g * a + 128),
                   b = static_cast<uint16_t>(s.b * a + 128);
    // The same sum as Div255, with the 128 for rounding already inside share. With s.r = 200, a =
    // 128 and d.r = 100: share is 25728, x is 25728 + 100 * 127 = 38428, and the result is 150.
    auto mix = [ia](uint16_t share, uint8_t d) {
        const uint16_t x = static_cast<uint16_t>(share + d * ia);
        return static_cast<uint8_t>(static_cast<uint16_t>(x + (x >> 8)) >> 8);
    };
    for (int i = 0; i < n; ++i) {
        Pixel& d = dst[i];
        d.r = mix(r, d.r);
        d.g = mix(g, d.g);
        d.b = mix(b, d.b);
        d.a = 255;
    }
}

// Pixels px (centres at px + 0.5) where value = a + (px + 0.5) * d lies in [0, 1), narrowed
// into [lo, hi).
inline void NarrowSpan(float a, float d, int& lo, int& hi) {
    // The value is the same for the whole row, so the span is either kept as it is or emptied.
    // This also keeps the divisions below from dividing by zero.
    if (d == 0.0f) {
        if (!(a >= 0.0f && a < 1.0f)) hi = lo;
        return;
    }
    float e0 = (0.0f - a) / d - 0.5f;  // where value crosses 0
    float e1 = (1.0f - a) / d - 0.5f;  // where value crosses 1
    int from, to;
    if (d > 0.0f) {
        // Rising value: the first pixel at or above 0 starts the span and the first at or above 1
        // ends it. With a = 0 and d = 0.25, e0 = -0.5 and e1 = 3.5 give pixels 0 to 3, whose
        // values run from 0.125 to 0.875.
        from = static_cast<int>(std::ceil(e0));
        to = static_cast<int>(std::ceil(e1));
    } else {
        // Falling value: the crossings swap roles, and floor + 1 in place of ceil leaves out a
        // pixel at exactly 1 and keeps one at exactly 0. The range stays [0, 1) in both
        // directions, so neighbouring quads meet without overlap.
        from = static_cast<int>(std::floor(e1)) + 1;
        to = static_cast<int>(std::floor(e0)) + 1;
    }
    lo = std::max(lo, from);
    hi = std::min(hi, to);
}

bool SameColor(const DrawQuad& q) {
    return q.v[0].color == q.v[1].color && q.v[0].color == q.v[2].color && q.v[0].color == q.v[3].color;
}

// The diagonals of a parallelogram share their midpoint, so opposite corners have equal sums. The
// texture coordinates must pass the same test, because the span loop steps through the texture by
// a constant amount per pixel.
bool IsParallelogram(const DrawQuad& q) {
    auto near = [](Vector2 x, Vector2 y) { return std::fabs(x.x - y.x) < 1e-3f && std::fabs(x.y - y.y) < 1e-3f; };
    return near(q.v[0].position + q.v[2].position, q.v[1].position + q.v[3].position) &&
           near(q.v[0].uv + q.v[2].uv, q.v[1].uv + q.v[3].uv);
}

}  // namespace

// At least one pixel each way, so the target is never empty.
SoftwareRenderer::SoftwareRenderer(int width, int height) : target_(std::max(width, 1), std::max(height, 1)) {}

void SoftwareRenderer::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The image is replaced, and its pixels lost, only when the size really changes.
    if (width != target_.width || height != target_.height) target_ = Image(width, height);
}

void SoftwareRenderer::Render(const RenderFrame& frame) {
    // A frame without a size is drawn at the target's current size.
    if (frame.width > 0 && frame.height > 0) Resize(frame.width, frame.height);
    Pixel clear = frame.clearColor;
    // BlendOver and FillSpan treat the target as opaque, so the clear colour's own alpha is
    // overridden.
    clear.a = 255;
    std::fill(target_.pixels.begin(), target_.pixels.end(), clear);

    const int H = target_.height;
    for (const DrawBatch& batch : frame.batches) {
        if (!batch.texture || batch.texture->empty()) continue;
        Clip clip{0, 0, target_.width, H};
        if (batch.clip) {
            // Screen rects count rows from the bottom; the raster counts them from the top.
            clip.x0 = std::max(0, batch.clip->x);
            clip.x1 = std::min(target_.width, batch.clip->x + batch.clip->width);
            // The top edge of the y-up rect becomes the first row. With H = 100, y = 10 and height
            // = 20, the rows are 70 up to but not including 90.
            clip.y0 = std::max(0, H - (batch.clip->y + batch.clip->height));
            clip.y1 = std::min(H, H - batch.clip->y);
            if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) continue;
        }
        const Image& tex = *batch.texture;
        // The second bound stops a batch whose range runs past the end of the frame's quads.
        for (uint32_t i = batch.first; i < batch.first + batch.count && i < frame.quads.size(); ++i) {
            DrawQuad q = frame.quads[i];
            // Works on the copy q, so the frame stays untouched. Flipping y also reverses the
            // winding of the corners, which DrawTriangle accepts either way round.
            for (DrawVertex& v : q.v) v.position.y = static_cast<float>(H) - v.position.y;
            if (SameColor(q) && IsParallelogram(q)) {
                DrawParallelogram(tex, q, clip);
            } else {
                // Both triangles contain the diagonal from corner 0 to corner 2; the ownership
                // rule in DrawTriangle decides which of them draws pixels exactly on it.
                DrawTriangle(tex, &q.v[0], &q.v[1], &q.v[2], clip);
                DrawTriangle(tex, &q.v[0], &q.v[2], &q.v[3], clip);
            }
        }
    }
}

// Takes corner 0 as origin and the sides to corners 1 and 3 as axes, and inverts that basis to get
// each pixel's (s, t) in the quad. A pixel is inside when both lie in [0, 1).
void SoftwareRenderer::DrawParallelogram(const Image& tex, const DrawQuad& q, const Clip& clip) {
    const Vector2 O = q.v[0].position;
    const Vector2 U = q.v[1].position - O;
    const Vector2 V = q.v[3].position - O;
    const float det = U.x * V.y - U.y * V.x;
    // A quad squashed to a line or point covers no area, and det is the divisor below.
    if (std::fabs(det) < 1e-6f) return;

    float minX = std::min({q.v[0].position.x, q.v[1].position.x, q.v[2].position.x, q.v[3].position.x});
    float maxX = std::max({q.v[0].position.x, q.v[1].position.x, q.v[2].position.x, q.v[3].position.x});
    float minY = std::min({q.v[0].position.y, q.v[1].position.y, q.v[2].position.y, q.v[3].position.y});
    float maxY = std::max({q.v[0].position.y, q.v[1].position.y, q.v[2].position.y, q.v[3].position.y});
    // This box is only a generous outer bound, cut to the clip; the exact edges come from the
    // tests on s and t.
    int x0 = std::max(clip.x0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(clip.x1, static_cast<int>(std::ceil(maxX)) + 1);
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(maxY)) + 1);
    if (x0 >= x1 || y0 >= y1) return;

    // s runs along U, t along V; both are linear in the pixel centre.
    const float dsdx = V.y / det, dtdx = -U.y / det;
    const float dsdy = -V.x / det, dtdy = U.x / det;
    // s and t at the raster's corner (0, 0), from which each row and pixel is reached by adding
    // the slopes.
    const float s00 = (-O.x * V.y + O.y * V.x) / det;
    const float t00 = (-U.x * O.y + U.y * O.x) / det;

    const float W = static_cast<float>(tex.width), Ht = static_cast<float>(tex.height);
    const Vector2 uv0 = q.v[0].uv, uvU = q.v[1].uv - uv0, uvV = q.v[3].uv - uv0;
    // Texel coordinate = T0 + s * Ts + t * Tt.
    const float TX0 = uv0.x * W, TXs = uvU.x * W, TXt = uvV.x * W;
    const float TY0 = uv0.y * Ht, TYs = uvU.y * Ht, TYt = uvV.y * Ht;
    // How far the texel coordinate moves for one pixel to the right.
    const float dTX = dsdx * TXs + dtdx * TXt;
    const float dTY = dsdx * TYs + dtdx * TYt;

    const Pixel tint = q.v[0].color;
    const bool white = tint == Pixel{255, 255, 255, 255};
    const int tw = tex.width, th = tex.height;
    const Pixel* texels = tex.pixels.data();

    // Upright quads (every unrotated sprite): the span is the same on every row and the
    // texture column of each pixel is looked up once for the whole quad.
    if (dsdy == 0.0f && dtdx == 0.0f && dTY == 0.0f) {
        int lo = x0, hi = x1;
        NarrowSpan(s00, dsdx, lo, hi);
        if (lo >= hi) return;
        if (tw == 1 && th == 1) {
            // A colour fill (panels, page backgrounds): one tinted texel for every pixel.
            const Pixel colour = white ? texels[0] : Tint(texels[0], tint);
            for (int py = y0; py < y1; ++py) {
                const float t = t00 + (static_cast<float>(py) + 0.5f) * dtdy;
                // Half-open like NarrowSpan, so of two quads stacked edge to edge only one fills
                // the row between them.
                if (t >= 0.0f && t < 1.0f) FillSpan(&target_.at(lo, py), hi - lo, colour);
            }
            return;
        }
        // Being a member, the vector keeps its capacity from quad to quad and seldom allocates.
        columns_.resize(static_cast<size_t>(hi - lo));
        {
            const float cx = static_cast<float>(lo) + 0.5f;
            float tx = TX0 + (s00 + cx * dsdx) * TXs;
            const float step = dsdx * TXs;
            // The running sum gathers small float errors, so the clamp holds the last pixels
            // inside the texture.
            for (int i = 0; i < hi - lo; ++i, tx += step) columns_[static_cast<size_t>(i)] = std::clamp(static_cast<int>(tx), 0, tw - 1);
        }
        const int* cols = columns_.data();
        const int n = hi - lo;
        for (int py = y0; py < y1; ++py) {
            const float t = t00 + (static_cast<float>(py) + 0.5f) * dtdy;
            if (!(t >= 0.0f && t < 1.0f)) continue;
            const int iy = std::clamp(static_cast<int>(TY0 + t * TYt), 0, th - 1);
            const Pixel* row = texels + static_cast<size_t>(iy) * tw;
            Pixel* dst = &target_.at(lo, py);
            if (white) {
                for (int i = 0; i < n; ++i) {
                    const Pixel p = row[cols[i]];
                    // Opaque texels are copied straight away and clear ones skipped; only partly
                    // transparent ones, such as soft edges, need blending.
                    if (p.a == 255) dst[i] = p;
                    else if (p.a != 0) BlendOver(dst[i], p);
                }
            } else {
                for (int i = 0; i < n; ++i) {
                    const Pixel p = row[cols[i]];
                    if (p.a != 0) BlendOver(dst[i], Tint(p, tint));
                }
            }
        }
        return;
    }

    for (int py = y0; py < y1; ++py) {
        const float cy = static_cast<float>(py) + 0.5f;
        const float sRow = s00 + cy * dsdy;  // s at x = 0
        const float tRow = t00 + cy * dtdy;
        int lo = x0, hi = x1;
        // Each call can only shrink the span, so what remains is where s and t are both in range.
        NarrowSpan(sRow, dsdx, lo, hi);
        NarrowSpan(tRow, dtdx, lo, hi);
        if (lo >= hi) continue;
        const float cx = static_cast<float>(lo) + 0.5f;
        const float s = sRow + cx * dsdx, t = tRow + cx * dtdx;
        // Computed afresh at the start of each span, so rounding errors of the stepping do not
        // carry over from row to row.
        float tx = TX0 + s * TXs + t * TXt;
        float ty = TY0 + s * TYs + t * TYt;
        Pixel* dst = &target_.at(lo, py);
        for (int px = lo; px < hi; ++px, tx += dTX, ty += dTY, ++dst) {
            // The cast cuts toward zero, so a coordinate just below 0 gives column 0, and one that
            // reaches tw is pulled back to the last column.
            const int ix = std::clamp(static_cast<int>(tx), 0, tw - 1);
            const int iy = std::clamp(static_cast<int>(ty), 0, th - 1);
            Pixel p = texels[static_cast<size_t>(iy) * tw + ix];
            if (p.a == 0) continue;
            BlendOver(*dst, white ? p : Tint(p, tint));
        }
    }
}

// Tests every pixel centre of the bounding box against the three edges and uses the same edge
// values as weights for texture coordinates and tint.
void SoftwareRenderer::DrawTriangle(const Image& tex, const DrawVertex* a, const DrawVertex* b,
                                    const DrawVertex* c, const Clip& clip) {
    // Twice the signed area of the triangle p, q, (x, y): its sign tells the side of the edge, and
    // zero means exactly on it.
    auto edge = [](Vector2 p, Vector2 q, float x, float y) { return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x); };
    float area = edge(a->position, b->position, c->position.x, c->position.y);
    if (std::fabs(area) < 1e-6f) return;
    // Swapping two corners turns the winding round, so that inside always means three values of
    // zero or more.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    const Vector2 pa = a->position, pb = b->position, pc = c->position;
    // A pixel exactly on an edge belongs to one of the two triangles that share it: the rule
    // flips with the edge's direction, and the shared edge runs opposite ways in the two.
    auto owns = [](Vector2 p, Vector2 q) { return (q.y > p.y) || (q.y == p.y && q.x < p.x); };
    // Each flag, like each weight below, is named after the corner opposite its edge. An edge from
    // (0, 0) to (4, 4) is owned; the neighbour sees it from (4, 4) to (0, 0) and does not own it.
    const bool ownA = owns(pb, pc), ownB = owns(pc, pa), ownC = owns(pa, pb);

    int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x}))));
    int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))) + 1);
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y}))));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))) + 1);
    const int tw = tex.width, th = tex.height;
    for (int py = y0; py < y1; ++py) {
        const float cy = static_cast<float>(py) + 0.5f;
        for (int px = x0; px < x1; ++px) {
            const float cx = static_cast<float>(px) + 0.5f;
            float wa = edge(pb, pc, cx, cy), wb = edge(pc, pa, cx, cy), wc = edge(pa, pb, cx, cy);
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if ((wa == 0 && !ownA) || (wb == 0 && !ownB) || (wc == 0 && !ownC)) continue;
            // The three edge values add up to the whole area, so after the division they are
            // weights that sum to 1, and a corner's weight is 1 at that corner.
            wa /= area;
            wb /= area;
            wc /= area;
            const float u = a->uv.x * wa + b->uv.x * wb + c->uv.x * wc;
            const float v = a->uv.y * wa + b->uv.y * wb + c->uv.y * wc;
            const int ix = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
            const int iy = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
            // Blends one channel of the three corner colours; the member pointer lets one lambda
            // serve all four.
            auto mix = [&](uint8_t Pixel::*ch) {
                return static_cast<uint8_t>(std::lround(a->color.*ch * wa + b->color.*ch * wb + c->color.*ch * wc));
            };
            Pixel tint{mix(&Pixel::r), mix(&Pixel::g), mix(&Pixel::b), mix(&Pixel::a)};
            Pixel p = tex.pixels[static_cast<size_t>(iy) * tw + ix];
            BlendOver(target_.at(px, py), Tint(p, tint));
        }
    }
}

}  // namespace engine

#pragma once

// Reads back the PNGs our encoder writes (8-bit RGBA, filter 0,
// deflate blocks stored or with fixed codes), so tests can check a saved screenshot.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace testsupport {

class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& d, size_t pos) : d_(d), pos_(pos) {}
    int Bit() {
        if (pos_ >= d_.size()) {
            bad = true;
            return 0;
        }
        int b = (d_[pos_] >> bit_) & 1;
        if (++bit_ == 8) {
            bit_ = 0;
            ++pos_;
        }
        return b;
    }
    uint32_t Bits(int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(Bit()) << i;
        return v;
    }
    void Align() {
        if (bit_ != 0) {
            bit_ = 0;
            ++pos_;
        }
    }
    size_t pos() const { return pos_; }
    void Skip(size_t n) { pos_ += n; }
    bool bad = false;

private:
    const std::vector<uint8_t>& d_;
    size_t pos_;
    int bit_ = 0;
};

inline int FixedLiteral(BitReader& r) {
    uint32_t code = 0;
    for (int len = 1; len <= 9; ++len) {
        code = (code << 1) | static_cast<uint32_t>(r.Bit());
        if (len == 7 && code <= 0x17) return static_cast<int>(256 + code);
        if (len == 8 && code >= 0x30 && code <= 0xBF) return static_cast<int>(code - 0x30);
        if (len == 8 && code >= 0xC0 && code <= 0xC7) return static_cast<int>(280 + code - 0xC0);
        if (len == 9 && code >= 0x190) return static_cast<int>(144 + code - 0x190);
    }
    return -1;
}

inline std::optional<std::vector<uint8_t>> Inflate(const std::vector<uint8_t>& z) {
    static const int lbase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static const int lextra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static const int dbase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static const int dextra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    std::vector<uint8_t> out;
    BitReader r(z, 2);
    for (;;) {
        int last = r.Bit();
        int type = static_cast<int>(r.Bits(2));
        if (type == 0) {
            r.Align();
            size_t p = r.pos();
            if (p + 4 > z.size()) return std::nullopt;
            size_t len = z[p] | (z[p + 1] << 8);
            if (p + 4 + len > z.size()) return std::nullopt;
            out.insert(out.end(), z.begin() + static_cast<long>(p + 4), z.begin() + static_cast<long>(p + 4 + len));
            r.Skip(4 + len);
        } else if (type == 1) {
            for (;;) {
                int sym = FixedLiteral(r);
                if (sym < 0 || r.bad) return std::nullopt;
                if (sym < 256) {
                    out.push_back(static_cast<uint8_t>(sym));
                } else if (sym == 256) {
                    break;
                } else {
                    int li = sym - 257;
                    if (li > 28) return std::nullopt;
                    int len = lbase[li] + static_cast<int>(r.Bits(lextra[li]));
                    uint32_t dcode = 0;
                    for (int i = 0; i < 5; ++i) dcode = (dcode << 1) | static_cast<uint32_t>(r.Bit());
                    if (dcode > 29) return std::nullopt;
                    size_t dist = static_cast<size_t>(dbase[dcode]) + r.Bits(dextra[dcode]);
                    if (dist > out.size()) return std::nullopt;
                    for (int i = 0; i < len; ++i) out.push_back(out[out.size() - dist]);
                }
            }
        } else {
            return std::nullopt;  // dynamic codes: our encoder never writes them
        }
        if (last) break;
    }
    return out;
}

inline std::optional<engine::Image> DecodePng(const std::vector<uint8_t>& f) {
    auto be32 = [&](size_t p) { return (uint32_t{f[p]} << 24) | (uint32_t{f[p + 1]} << 16) | (uint32_t{f[p + 2]} << 8) | f[p + 3]; };
    if (f.size() < 8 || f[0] != 0x89 || f[1] != 'P') return std::nullopt;
    size_t p = 8;
    int w = 0, h = 0;
    std::vector<uint8_t> idat;
    while (p + 12 <= f.size()) {
        uint32_t len = be32(p);
        std::string type(f.begin() + static_cast<long>(p + 4), f.begin() + static_cast<long>(p + 8));
        if (p + 12 + len > f.size()) return std::nullopt;
        if (type == "IHDR") {
            w = static_cast<int>(be32(p + 8));
            h = static_cast<int>(be32(p + 12));
            if (f[p + 16] != 8 || f[p + 17] != 6) return std::nullopt;
        } else if (type == "IDAT") {
            idat.insert(idat.end(), f.begin() + static_cast<long>(p + 8), f.begin() + static_cast<long>(p + 8 + len));
        }
        p += 12 + len;
    }
    auto raw = Inflate(idat);
    if (!raw || raw->size() != static_cast<size_t>(h) * (static_cast<size_t>(w) * 4 + 1)) return std::nullopt;
    engine::Image img(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = raw->data() + static_cast<size_t>(y) * (static_cast<size_t>(w) * 4 + 1);
        if (row[0] != 0) return std::nullopt;
        for (int x = 0; x < w; ++x) img.at(x, y) = {row[1 + x * 4], row[2 + x * 4], row[3 + x * 4], row[4 + x * 4]};
    }
    return img;
}

inline std::optional<engine::Image> ReadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes);
}

}  // namespace testsupport

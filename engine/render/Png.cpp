#include "engine/render/Png.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace engine::png {

namespace {

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Deflate writes bits from the least significant end of each byte.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
    void Bits(uint32_t value, int count) {
        acc_ |= static_cast<uint64_t>(value) << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<uint8_t>(acc_));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void Code(uint32_t code, int length) {
        uint32_t rev = 0;
        for (int i = 0; i < length; ++i) rev |= ((code >> i) & 1u) << (length - 1 - i);
        Bits(rev, length);
    }
    void Flush() {
        if (used_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }

private:
    std::vector<uint8_t>& out_;
    uint64_t acc_ = 0;
    int used_ = 0;
};

constexpr uint16_t kLengthBase[29] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void Literal(BitWriter& w, uint32_t v) {
    if (v < 144) w.Code(0x30 + v, 8);
    else if (v < 256) w.Code(0x190 + (v - 144), 9);
    else if (v < 280) w.Code(v - 256, 7);
    else w.Code(0xC0 + (v - 280), 8);
}

void Match(BitWriter& w, int length, int distance) {
    int li = 28;
    while (kLengthBase[li] > length) --li;
    Literal(w, 257 + static_cast<uint32_t>(li));
    if (kLengthExtra[li]) w.Bits(static_cast<uint32_t>(length - kLengthBase[li]), kLengthExtra[li]);
    int di = 29;
    while (kDistBase[di] > distance) --di;
    w.Code(static_cast<uint32_t>(di), 5);
    if (kDistExtra[di]) w.Bits(static_cast<uint32_t>(distance - kDistBase[di]), kDistExtra[di]);
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    auto be32 = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
    };
    be32(static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(Crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& t = CrcTable();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = t[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    while (size > 0) {
        size_t n = size < 5552 ? size : 5552;  // the longest run before the sums can overflow
        size -= n;
        while (n-- > 0) {
            a += *data++;
            b += a;
        }
        a %= 65521u;
        b %= 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> ZlibCompress(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size / 4 + 64);
    out.push_back(0x78);
    out.push_back(0x01);
    BitWriter w(out);
    w.Bits(1, 1);  // the only block, and the last
    w.Bits(1, 2);  // fixed Huffman codes

    constexpr int kHashBits = 15;
    constexpr size_t kWindow = 32768;
    std::vector<int64_t> head(size_t{1} << kHashBits, -1);
    auto hash = [&](size_t i) {
        uint32_t v = data[i] | (uint32_t{data[i + 1]} << 8) | (uint32_t{data[i + 2]} << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    };
    size_t i = 0;
    while (i < size) {
        int bestLen = 0;
        size_t bestDist = 0;
        if (i + 3 <= size) {
            uint32_t h = hash(i);
            int64_t cand = head[h];
            head[h] = static_cast<int64_t>(i);
            if (cand >= 0 && i - static_cast<size_t>(cand) <= kWindow) {
                size_t c = static_cast<size_t>(cand);
                size_t maxLen = std::min<size_t>(258, size - i);
                size_t len = 0;
                while (len < maxLen && data[c + len] == data[i + len]) ++len;
                if (len >= 3) {
                    bestLen = static_cast<int>(len);
                    bestDist = i - c;
                }
            }
        }
        if (bestLen >= 3) {
            Match(w, bestLen, static_cast<int>(bestDist));
            // Index the skipped positions sparsely: enough to keep finding runs.
            for (size_t k = i + 1; k < i + static_cast<size_t>(bestLen) && k + 3 <= size; k += 4) head[hash(k)] = static_cast<int64_t>(k);
            i += static_cast<size_t>(bestLen);
        } else {
            Literal(w, data[i]);
            ++i;
        }
    }
    Literal(w, 256);
    w.Flush();
    uint32_t adler = Adler32(data, size);
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(adler >> s));
    return out;
}

std::vector<uint8_t> Encode(const Image& image) {
    const int w = image.width, h = image.height;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(h) * (static_cast<size_t>(w) * 4 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < w; ++x) {
            const Pixel& p = image.at(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    for (uint32_t v : {static_cast<uint32_t>(w), static_cast<uint32_t>(h)}) {
        for (int s = 24; s >= 0; s -= 8) ihdr.push_back(static_cast<uint8_t>(v >> s));
    }
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", ihdr);
    Chunk(out, "IDAT", ZlibCompress(raw.data(), raw.size()));
    Chunk(out, "IEND", {});
    return out;
}

bool Save(const std::string& path, const Image& image, std::string* error) {
    if (image.empty()) {
        if (error) *error = "the image is empty";
        return false;
    }
    std::vector<uint8_t> bytes = Encode(image);
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (f == nullptr) {
        if (error) *error = "cannot write " + tmp;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine::png

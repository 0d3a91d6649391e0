/*
 * Fills numbered placeholders in a pattern and turns numbers into text. FormatArgs scans the
 * pattern once from left to right and passes whatever follows a colon to FormatArg::ToString,
 * which picks the output form by the style's first letter. Inserted text is not scanned again, so
 * braces inside an argument come out unchanged.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    // With two decimals, -0.001 prints as "-0.00", which holds nothing but '-', '0' and '.', so
    // the sign goes; "-0.05" keeps it.
    if (s == "-0" || (s.rfind("-0.", 0) == 0 && s.find_first_not_of("-0.") == std::string::npos)) {
        s.erase(0, 1);  // no "-0" for a value that rounds to zero
    }
    return s;
}

std::string Grouped(const std::string& fixed) {
    size_t start = fixed[0] == '-' ? 1 : 0;
    size_t dot = fixed.find('.');
    size_t intEnd = dot == std::string::npos ? fixed.size() : dot;
    std::string out = fixed.substr(0, start);
    for (size_t i = start; i < intEnd; ++i) {
        out += fixed[i];
        size_t remaining = intEnd - i - 1;
        // A comma follows a digit when a multiple of three digits is left before the point:
        // "-1234567.50" becomes "-1,234,567.50".
        if (remaining > 0 && remaining % 3 == 0) out += ',';
    }
    out += fixed.substr(intEnd);
    return out;
}

std::string DoubleToString(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    std::string s(buf, r.ptr);
    size_t e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

}  // namespace

std::string FloatToString(float v) {
    // Handled before to_chars, which would write "nan" and "inf" instead.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminator, so the end comes from r.ptr.
    std::string s(buf, r.ptr);
    size_t e = s.find('e');
    if (e != std::string::npos) s[e] = 'E';
    return s;
}

std::string FormatArg::ToString(std::string_view style) const {
    // Text ignores its style.
    if (kind_ == Kind::Text) return s_;
    double value = kind_ == Kind::Int ? static_cast<double>(i_) : kind_ == Kind::Float ? f_ : d_;
    if (!style.empty()) {
        char code = style[0];
        // -1 means no digit count was given; F, N and P then use two decimals, and D adds no
        // padding.
        int digits = -1;
        if (style.size() > 1) digits = std::atoi(std::string(style.substr(1)).c_str());
        switch (code) {
            case 'F': case 'f': return Fixed(value, digits < 0 ? 2 : digits);
            case 'N': case 'n': return Grouped(Fixed(value, digits < 0 ? 2 : digits));
            case 'P': case 'p': return Fixed(value * 100.0, digits < 0 ? 2 : digits) + " %";
            case 'D': case 'd': {
                // An integer is taken from i_ because value, being a double, is exact only up to
                // 2^53. A fraction is cut off, not rounded: 3.9 with "D3" gives "003".
                long long n = kind_ == Kind::Int ? i_ : static_cast<long long>(value);
                std::string s = std::to_string(n < 0 ? -n : n);
                size_t width = digits > 0 ? static_cast<size_t>(digits) : 0;
                std::string out = n < 0 ? "-" : "";
                // The width counts digits without the sign, so -7 with "D3" gives "-007".
                if (s.size() < width) out.append(width - s.size(), '0');
                return out + s;
            }
            default: break;
        }
    }
    // Reached with an empty style or an unknown letter.
    switch (kind_) {
        case Kind::Int: return std::to_string(i_);
        case Kind::Float: return FloatToString(f_);
        case Kind::Double: return DoubleToString(d_);
        case Kind::Text: break;
    }
    return s_;
}

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}" prints "{0}" and uses no
        // argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                std::string_view inner = pattern.substr(i + 1, close - i - 1);
                std::string_view style;
                size_t colon = inner.find(':');
                std::string_view index = inner;
                if (colon != std::string_view::npos) {
                    index = inner.substr(0, colon);
                    style = inner.substr(colon + 1);
                }
                // Signs, spaces and an empty index are refused here, so atoi sees nothing but
                // digits.
                bool digitsOnly = !index.empty() && index.find_first_not_of("0123456789") == std::string_view::npos;
                if (digitsOnly) {
                    size_t n = static_cast<size_t>(std::atoi(std::string(index).c_str()));
                    if (n < args.size()) {
                        out += args[n].ToString(style);
                        // Leaves i on the closing brace; the loop's own step moves past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        // A '{' that starts no usable placeholder also lands here, so "{5}" with two arguments is
        // copied out character by character.
        out += c;
    }
    return out;
}

}  // namespace engine

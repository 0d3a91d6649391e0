#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Text formatting with numbered placeholders, as the game's texts are written:
// "{0} / {1}", "{0:F0}" (fixed, no decimals), "{1:F2}", "{0:N0}" (thousands separators),
// "{0:D3}" (zero-padded whole number). A float without a format prints in its shortest exact
// form ("1.5", "2"). "{{" and "}}" print braces. A placeholder with no argument stays as is.
class FormatArg {
public:
    FormatArg(int v) : kind_(Kind::Int), i_(v) {}                       // NOLINT
    FormatArg(long v) : kind_(Kind::Int), i_(v) {}                      // NOLINT
    FormatArg(long long v) : kind_(Kind::Int), i_(v) {}                 // NOLINT
    FormatArg(unsigned v) : kind_(Kind::Int), i_(v) {}                  // NOLINT
    FormatArg(unsigned long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}       // NOLINT
    FormatArg(unsigned long long v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}  // NOLINT
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}                  // NOLINT
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}                // NOLINT
    FormatArg(bool v) : kind_(Kind::Text), s_(v ? "True" : "False") {}  // NOLINT
    FormatArg(const char* v) : kind_(Kind::Text), s_(v) {}              // NOLINT
    FormatArg(std::string v) : kind_(Kind::Text), s_(std::move(v)) {}   // NOLINT
    FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}         // NOLINT

    std::string ToString(std::string_view style) const;

private:
    enum class Kind { Int, Float, Double, Text };
    Kind kind_;
    long long i_ = 0;
    float f_ = 0;
    double d_ = 0;
    std::string s_;
};

std::string FormatArgs(std::string_view pattern, const std::vector<FormatArg>& args);

template <class... A>
std::string Format(std::string_view pattern, A&&... args) {
    return FormatArgs(pattern, std::vector<FormatArg>{FormatArg(std::forward<A>(args))...});
}

// The shortest text that reads back as the same float ("0.1", "2", "1E+20").
std::string FloatToString(float v);

}  // namespace engine

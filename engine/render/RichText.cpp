/*
 * Splits text with colour, size, bold and sprite tags into runs of one style each. ParseRichText
 * looks for '<', lets ReadTag break up what is inside, then pushes or pops style state; the text
 * between tags goes through emit. A malformed or unknown tag stays in the output as text.
 * StripRichText uses the same parse, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

struct Tag {
    bool closing = false;
    std::string name;
    std::string value;   // after '='
    std::string nameAttr;  // the name="..." attribute of a sprite
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string Unquote(std::string_view s) {
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return std::string(s);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The inside of <...>, or nothing when it is not shaped like a tag.
std::optional<Tag> ReadTag(std::string_view inner) {
    Tag t;
    inner = Trim(inner);
    if (!inner.empty() && inner.front() == '/') {
        t.closing = true;
        inner.remove_prefix(1);
        t.name = Lower(Trim(inner));
        return t.name.empty() ? std::nullopt : std::optional<Tag>(t);
    }
    // The name ends at the first '=' or space: color=red gives the name color and the value red,
    // while sprite name="coin" leaves the attribute to be read below.
    size_t cut = inner.find_first_of("= ");
    t.name = Lower(inner.substr(0, cut));
    if (t.name.empty()) return std::nullopt;
    if (cut == std::string_view::npos) return t;
    std::string_view rest = inner.substr(cut);
    if (rest.front() == '=') {
        t.value = Unquote(rest.substr(1));
        return t;
    }
    rest = Trim(rest);
    constexpr std::string_view kName = "name=";
    if (rest.substr(0, kName.size()) == kName) {
        t.nameAttr = Unquote(rest.substr(kName.size()));
        return t;
    }
    // Other text after the space rejects the tag, so color =red, with a space before the '=', ends
    // here.
    return std::nullopt;
}

std::optional<Color> ReadColor(const std::string& v) {
    if (!v.empty() && v.front() == '#') return Color::FromHex(v);
    return Color::FromName(Lower(v));
}

// A percentage scales the size in force: 150% at 20 gives 30, and 50% nested inside that gives 15.
// The whole string must be a number, so 12px or an empty value is rejected.
std::optional<float> ReadSize(const std::string& v, float current) {
    std::string_view s = v;
    bool percent = !s.empty() && s.back() == '%';
    if (percent) s.remove_suffix(1);
    float n = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size() || n < 0) return std::nullopt;
    return percent ? current * n / 100.0f : n;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    // Each kind of tag has its own stack: closing </color> leaves an open <b> alone.
    std::vector<Color> colors{base.color};
    std::vector<float> sizes{base.size};
    int boldDepth = 0;
    // The base colour and size are never popped, so back() is valid. Bold is a count, so nested
    // tags need as many closers, and base.bold stays on whatever is closed.
    auto style = [&] { return TextStyle{colors.back(), sizes.back(), base.bold || boldDepth > 0}; };

    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        TextStyle st = style();
        // Text joins the previous run when the style matches, so a stray '<' does not split a run;
        // a sprite run is never extended.
        if (!runs.empty() && runs.back().sprite.empty() && runs.back().style == st) {
            runs.back().text += s;
        } else {
            runs.push_back({std::string(s), st, {}});
        }
    };

    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            emit(text.substr(i));
            break;
        }
        emit(text.substr(i, lt - i));
        size_t gt = text.find('>', lt + 1);
        size_t nextLt = text.find('<', lt + 1);
        // This '<' has no '>' before the next '<', so it is plain text. Scanning resumes right
        // after it, so a real tag that follows is still found.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            emit(text.substr(lt, 1));
            i = lt + 1;
            continue;
        }
        std::string_view whole = text.substr(lt, gt - lt + 1);
        std::optional<Tag> tag = ReadTag(text.substr(lt + 1, gt - lt - 1));
        bool used = false;
        if (tag) {
            const std::string& n = tag->name;
            if (tag->closing) {
                // A closer with nothing open is dropped.
                if (n == "color") {
                    if (colors.size() > 1) colors.pop_back();
                    used = true;
                } else if (n == "size") {
                    if (sizes.size() > 1) sizes.pop_back();
                    used = true;
                } else if (n == "b") {
                    if (boldDepth > 0) --boldDepth;
                    used = true;
                }
            } else if (n == "color") {
                if (auto c = ReadColor(tag->value)) {
                    colors.push_back(*c);
                    used = true;
                }
            } else if (n == "size") {
                if (auto sz = ReadSize(tag->value, sizes.back())) {
                    sizes.push_back(*sz);
                    used = true;
                }
            } else if (n == "b" && tag->value.empty()) {
                ++boldDepth;
                used = true;
            } else if (n == "sprite") {
                std::string name = !tag->value.empty() ? tag->value : tag->nameAttr;
                if (!name.empty()) {
                    // A sprite run has a name and empty text, which is how emit tells it from a
                    // text run and why stripping drops it.
                    runs.push_back({{}, style(), name});
                    used = true;
                }
            }
        }
        // Unknown names and unreadable values leave used false, so the tag appears as typed.
        if (!used) emit(whole);
        i = gt + 1;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& r : ParseRichText(text, TextStyle{})) out += r.text;
    return out;
}

}  // namespace engine

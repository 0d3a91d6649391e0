/*
 * Builds a path one step at a time: each call copies the base and appends one member or index, so
 * a reader can extend it as it descends.
 */
#include "engine/content/JsonPath.h"

#include "engine/io/Json.h"

namespace engine {

namespace {
// Plain ASCII names only, with no leading digit: "Speed" passes, "8" does not and is written as
// ["8"].
bool IsIdentifier(std::string_view key) {
    if (key.empty()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}
}  // namespace

std::string JsonPathKey(std::string_view base, std::string_view key) {
    std::string out(base);
    if (IsIdentifier(key)) {
        out += '.';
        out += key;
    } else {
        out += '[';
        // Writing the key as JSON adds the quotes and escapes any inside it.
        out += json::Write(json::Value(key), {.pretty = false});
        out += ']';
    }
    return out;
}

std::string JsonPathIndex(std::string_view base, size_t index) {
    std::string out(base);
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

}  // namespace engine

/*
 * Reads typed fields from a JSON object and collects problems as text instead of stopping at the
 * first. A reader is made for one value and asked for its fields, then Finish reports those nobody
 * asked for. The getters go through Get, which notes the key in read_, the list Finish compares
 * against. A bad field yields the caller's fallback, so callers must look at errors to learn that
 * something was wrong.
 */
#include "engine/audio/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>


namespace engine {

namespace {
// Values without a line number, such as those not positive, get no suffix.
std::string Where(const json::Value& v) {
    return v.line() > 0 ? " (line " + std::to_string(v.line()) + ")" : std::string();
}
std::string NumberText(double n) {
    // Whole numbers are printed in full, since %g would turn 1234567 into 1.23457e+06.
    if (std::floor(n) == n && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
    char text[32];
    std::snprintf(text, sizeof text, "%g", n);  // limits are floats: no 0.05000000074505806
    return text;
}
}  // namespace

std::string ExpectedMessage(std::string_view what, const json::Value& found) {
    return "expected " + std::string(what) + ", found " + json::TypeName(found.type());
}

JsonFieldReader::JsonFieldReader(const json::Value& value, std::string path, std::vector<std::string>& errors)
    : value_(value), path_(std::move(path)), errors_(errors) {
    // A value that isn't an object is reported here once; RequiredObject and Finish then stay
    // silent about it.
    if (!value_.isObject()) ErrorAt(value_, path_, ExpectedMessage("an object", value_));
}

std::string JsonFieldReader::PathOf(std::string_view key) const { return path_ + "." + std::string(key); }

// Marks the key as read even if its value later proves wrong, so Finish doesn't report the same
// field again as unknown.
const json::Value* JsonFieldReader::Get(std::string_view key) {
    const json::Value* v = value_.Find(key);
    if (v != nullptr) {
        for (const auto& m : value_.asObject()) {
            if (m.first == key) read_.push_back(m.first);
        }
    }
    return v;
}

void JsonFieldReader::ErrorAt(const json::Value& at, const std::string& path, std::string_view message) {
    errors_.push_back(path + ": " + std::string(message) + Where(at));
}

void JsonFieldReader::Error(std::string_view key, std::string_view message) {
    if (key.empty()) {
        ErrorAt(value_, path_, message);
        return;
    }
    // Uses Find rather than Get, so reporting a problem doesn't mark the key as read. A missing
    // field takes its line from the enclosing value.
    const json::Value* v = value_.Find(key);
    ErrorAt(v != nullptr ? *v : value_, PathOf(key), message);
}

float JsonFieldReader::Number(std::string_view key, float fallback, float min, float max) {
    const json::Value* v = Get(key);
    if (v == nullptr) return fallback;
    if (!v->isNumber()) {
        Error(key, ExpectedMessage("a number", *v));
        return fallback;
    }
    double n = v->asNumber();
    if (!(n >= min && n <= max)) {
        Error(key, "must be between " + NumberText(min) + " and " + NumberText(max) + " (found " +
                       NumberText(n) + ")");
        return fallback;
    }
    return static_cast<float>(n);
}

int JsonFieldReader::Integer(std::string_view key, int fallback, int min, int max) {
    const json::Value* v = Get(key);
    if (v == nullptr) return fallback;
    // Judged by value, so 3.0 passes as 3 while 2.5 is refused.
    if (!v->isNumber() || std::floor(v->asNumber()) != v->asNumber()) {
        Error(key, ExpectedMessage("a whole number", *v));
        return fallback;
    }
    double n = v->asNumber();
    // Must come before the cast, because converting a double outside int's range is undefined.
    if (!(n >= min && n <= max)) {
        Error(key, "must be between " + std::to_string(min) + " and " + std::to_string(max) + " (found " +
                       NumberText(n) + ")");
        return fallback;
    }
    return static_cast<int>(n);
}

bool JsonFieldReader::Bool(std::string_view key, bool fallback) {
    const json::Value* v = Get(key);
    if (v == nullptr) return fallback;
    // Numbers are not converted: 0 or 1 is an error here.
    if (!v->isBool()) {
        Error(key, ExpectedMessage("true or false", *v));
        return fallback;
    }
    return v->asBool();
}

std::string JsonFieldReader::String(std::string_view key, std::string fallback) {
    const json::Value* v = Get(key);
    if (v == nullptr) return fallback;
    if (!v->isString()) {
        Error(key, ExpectedMessage("a string", *v));
        return fallback;
    }
    return v->asString();
}

const json::Value* JsonFieldReader::RequiredObject(std::string_view key) {
    const json::Value* v = Get(key);
    if (v == nullptr) {
        if (value_.isObject()) Error(key, "missing");
        return nullptr;
    }
    if (!v->isObject()) {
        Error(key, ExpectedMessage("an object", *v));
        return nullptr;
    }
    return v;
}

// Call it after the last read; a field not yet asked for would be reported as unknown.
void JsonFieldReader::Finish() {
    if (!value_.isObject()) return;
    for (const auto& m : value_.asObject()) {
        if (std::find(read_.begin(), read_.end(), std::string_view(m.first)) == read_.end()) {
            ErrorAt(m.second, PathOf(m.first), "unknown field");
        }
    }
}

}  // namespace engine

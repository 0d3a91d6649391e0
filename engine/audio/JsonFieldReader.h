#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace engine {

// Reads the members of one JSON object for a loader, and collects every problem as a message
// naming the JSON path of the bad field ("$.envelope.attack: expected a number, found a
// string (line 7)"), so a designer sees all mistakes of a file at once. Members it was never
// asked for are reported as unknown by Finish(), which catches misspelt field names.
class JsonFieldReader {
public:
    // `value` should be an object; when it is not, that is reported and every read gives its
    // fallback.
    JsonFieldReader(const json::Value& value, std::string path, std::vector<std::string>& errors);

    const std::string& path() const { return path_; }
    bool isObject() const { return value_.isObject(); }
    std::string PathOf(std::string_view key) const;

    // The member, marked as read; nullptr when absent.
    const json::Value* Get(std::string_view key);
    // Optional numbers, checked against a range (both ends included).
    float Number(std::string_view key, float fallback, float min, float max);
    int Integer(std::string_view key, int fallback, int min, int max);
    bool Bool(std::string_view key, bool fallback);
    std::string String(std::string_view key, std::string fallback);
    // A member that must be present and be an object (nullptr and a message otherwise).
    const json::Value* RequiredObject(std::string_view key);

    // Reports a problem with a member (`key` empty: with this object itself).
    void Error(std::string_view key, std::string_view message);
    // Reports a problem with any value, at a full path.
    void ErrorAt(const json::Value& at, const std::string& path, std::string_view message);

    // Reports every member that was never read.
    void Finish();

    std::vector<std::string>& errors() { return errors_; }

private:
    const json::Value& value_;
    std::string path_;
    std::vector<std::string>& errors_;
    std::vector<std::string_view> read_;
};

// "<what>, found <type>" for a value of the wrong type.
std::string ExpectedMessage(std::string_view what, const json::Value& found);

}  // namespace engine

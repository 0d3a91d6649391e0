#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::json {

class Value;
using Array = std::vector<Value>;
using Member = std::pair<std::string, Value>;
using Object = std::vector<Member>;  // members keep the order of the text (and of insertion)

enum class Type { Null, Bool, Number, String, Array, Object };

const char* TypeName(Type t);  // "null", "a boolean", "a number", ...

// A JSON value. Objects keep their members in order, so a file written from a Value reads the
// way it was built, and messages can point at the line and column a value came from.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}                                         // NOLINT
    Value(bool b) : type_(Type::Bool), bool_(b) {}                   // NOLINT
    Value(int n) : type_(Type::Number), number_(n), integer_(true) {}  // NOLINT
    Value(int64_t n) : type_(Type::Number), number_(static_cast<double>(n)), integer_(true) {}  // NOLINT
    Value(double n) : type_(Type::Number), number_(n) {}             // NOLINT
    Value(float n) : type_(Type::Number), number_(n) {}              // NOLINT
    Value(const char* s) : type_(Type::String), string_(s) {}        // NOLINT
    Value(std::string s) : type_(Type::String), string_(std::move(s)) {}  // NOLINT
    Value(std::string_view s) : type_(Type::String), string_(s) {}   // NOLINT
    Value(Array a) : type_(Type::Array), array_(std::move(a)) {}     // NOLINT
    Value(Object o) : type_(Type::Object), object_(std::move(o)) {}  // NOLINT

    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isNumber() const { return type_ == Type::Number; }
    // A number written without a fraction or exponent (or built from a whole number).
    bool isInteger() const { return type_ == Type::Number && integer_; }
    bool isString() const { return type_ == Type::String; }
    bool isArray() const { return type_ == Type::Array; }
    bool isObject() const { return type_ == Type::Object; }

    // Accessors return a fallback when the value has another type.
    bool asBool(bool fallback = false) const { return isBool() ? bool_ : fallback; }
    double asNumber(double fallback = 0.0) const { return isNumber() ? number_ : fallback; }
    float asFloat(float fallback = 0.0f) const { return isNumber() ? static_cast<float>(number_) : fallback; }
    int asInt(int fallback = 0) const;
    const std::string& asString() const;
    const Array& asArray() const;
    const Object& asObject() const;
    Array& mutableArray();    // makes the value an array if it is not one
    Object& mutableObject();  // makes the value an object if it is not one

    // The member with the key, or nullptr (also when this is not an object).
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // Sets a member, replacing one with the same key in its place or adding it at the end.
    Value& Set(std::string key, Value v);
    void Append(Value v) { mutableArray().push_back(std::move(v)); }
    size_t size() const;

    // Where the value began in the text it was parsed from (1-based; 0 when built in code).
    int line() const { return line_; }
    int column() const { return column_; }
    void SetPosition(int line, int column) { line_ = line; column_ = column; }

    bool operator==(const Value& o) const;

private:
    Type type_ = Type::Null;
    bool bool_ = false;
    double number_ = 0.0;
    bool integer_ = false;
    std::string string_;
    Array array_;
    Object object_;
    int line_ = 0;
    int column_ = 0;
};

struct ParseError {
    std::string message;
    int line = 0;
    int column = 0;
    std::string ToString() const;  // "line 3, column 7: expected ',' or '}'"
};

// Parses one JSON document (RFC 8259; no comments, no trailing commas). Nesting deeper than
// 256 levels is refused. On failure returns nothing and fills the error.
std::optional<Value> Parse(std::string_view text, ParseError* error = nullptr);

struct WriteOptions {
    bool pretty = true;
    int indent = 4;
};
// Writes JSON text. Whole numbers print without a fraction; other numbers print in the
// shortest form that reads back exactly. Non-finite numbers print as null.
std::string Write(const Value& v, WriteOptions options = {});

}  // namespace engine::json

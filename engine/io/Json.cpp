/*
 * Turns JSON text into a tree of Value objects and back. Parse runs a recursive-descent Parser
 * over the text: ParseValue picks a method by the first character, and arrays and objects call it
 * again for their contents, all sharing one position, pos_. The first failure is recorded with its
 * line and column, and false travels up through the callers until Document returns nothing. Write
 * walks the tree in the same recursive way and appends to one string. The Value accessors read
 * with fallbacks instead of failing, while the mutable ones turn the value into the type they
 * need.
 */
#include "engine/io/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine::json {

const char* TypeName(Type t) {
    switch (t) {
        case Type::Null: return "null";
        case Type::Bool: return "a boolean";
        case Type::Number: return "a number";
        case Type::String: return "a string";
        case Type::Array: return "an array";
        case Type::Object: return "an object";
    }
    return "?";
}

// Cuts the fraction off toward zero, so 2.9 gives 2 and -2.9 gives -2. Values past the int range
// are clamped before the cast, because converting an out-of-range double to int is undefined; 3e9
// gives 2147483647. NaN and infinities give the fallback.
int Value::asInt(int fallback) const {
    if (!isNumber() || !std::isfinite(number_)) return fallback;
    if (number_ >= 2147483647.0) return 2147483647;
    if (number_ <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(number_);
}

// The empty string is a static so that a reference can be returned for any other type; asArray and
// asObject do the same.
const std::string& Value::asString() const {
    static const std::string kEmpty;
    return isString() ? string_ : kEmpty;
}

const Array& Value::asArray() const {
    static const Array kEmpty;
    return isArray() ? array_ : kEmpty;
}

const Object& Value::asObject() const {
    static const Object kEmpty;
    return isObject() ? object_ : kEmpty;
}

// Assigning a fresh Value drops the old content and also the line and column, which go back to 0.
Array& Value::mutableArray() {
    if (!isArray()) *this = Value(Array{});
    return array_;
}

Object& Value::mutableObject() {
    if (!isObject()) *this = Value(Object{});
    return object_;
}

// Scans the members in order, so the cost grows with their number. The pointer goes into the
// object's vector and is no longer valid once an added member makes that vector reallocate.
const Value* Value::Find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const Member& m : object_) {
        if (m.first == key) return &m.second;
    }
    return nullptr;
}

Value* Value::Find(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->Find(key));
}

// Replacing keeps the member's place in the order but takes over the new value's line and column.
// The returned reference lasts until the object's vector reallocates, for instance through a later
// Set with a new key.
Value& Value::Set(std::string key, Value v) {
    Object& o = mutableObject();
    for (Member& m : o) {
        if (m.first == key) {
            m.second = std::move(v);
            return m.second;
        }
    }
    o.emplace_back(std::move(key), std::move(v));
    return o.back().second;
}

size_t Value::size() const {
    if (isArray()) return array_.size();
    if (isObject()) return object_.size();
    return 0;
}

// Compares content only: line, column and the integer flag are left out, so 1 equals 1.0. Objects
// compare as ordered lists, so the same members in another order are not equal.
bool Value::operator==(const Value& o) const {
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null: return true;
        case Type::Bool: return bool_ == o.bool_;
        case Type::Number: return number_ == o.number_;
        case Type::String: return string_ == o.string_;
        case Type::Array: return array_ == o.array_;
        case Type::Object: return object_ == o.object_;
    }
    return false;
}

std::string ParseError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

// ---- parser ------------------------------------------------------------------------------

namespace {

// Bounds the recursion of ParseValue, and so the stack that a text of many opening brackets can
// use. The outermost value has depth 0.
constexpr int kMaxDepth = 256;

// Holds the state of one parse. s_ only views the caller's text, which has to stay alive until
// Document returns. The parse methods return false on failure with the reason in error_, and their
// output is then not to be used.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    std::optional<Value> Document(ParseError* error) {
        SkipSpace();
        Value v;
        if (!ParseValue(v, 0)) return Fail(error);
        SkipSpace();
        if (pos_ != s_.size()) {
            Error("unexpected text after the end of the document");
            return Fail(error);
        }
        return v;
    }

private:
    std::optional<Value> Fail(ParseError* error) {
        if (error != nullptr) *error = error_;
        return std::nullopt;
    }

    // Keeps the first error and returns false, so that callers can write return Error(...). The
    // column counts bytes from lineStart_, starting at 1; a multi-byte character earlier in the
    // line moves it by more than one.
    bool Error(std::string message) {
        if (error_.message.empty()) {
            error_.message = std::move(message);
            error_.line = line_;
            error_.column = static_cast<int>(pos_ - lineStart_) + 1;
        }
        return false;
    }

    // Line breaks are counted here alone. That is enough because ParseString refuses a raw line
    // break, and no other token can contain one.
    void SkipSpace() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == '\n') {
                ++line_;
                lineStart_ = ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else {
                break;
            }
        }
    }

    // Expects pos_ on the first character of the value, so callers skip space first.
    bool ParseValue(Value& out, int depth) {
        if (depth > kMaxDepth) return Error("nesting is too deep");
        if (pos_ >= s_.size()) return Error("unexpected end of text, expected a value");
        int line = line_, column = static_cast<int>(pos_ - lineStart_) + 1;
        char c = s_[pos_];
        bool ok;
        switch (c) {
            case '{': ok = ParseObject(out, depth); break;
            case '[': ok = ParseArray(out, depth); break;
            case '"': {
                std::string str;
                ok = ParseString(str);
                if (ok) out = Value(std::move(str));
                break;
            }
            case 't':
                ok = Literal("true");
                if (ok) out = Value(true);
                break;
            case 'f':
                ok = Literal("false");
                if (ok) out = Value(false);
                break;
            case 'n':
                ok = Literal("null");
                if (ok) out = Value(nullptr);
                break;
            default:
                if (c == '-' || (c >= '0' && c <= '9')) {
                    ok = ParseNumber(out);
                } else {
                    ok = Error(std::string("unexpected character '") + c + "', expected a value");
                }
        }
        // Set last, because each assignment to out above replaces the whole Value, position
        // included.
        if (ok) out.SetPosition(line, column);
        return ok;
    }

    bool Literal(const char* word) {
        size_t n = std::strlen(word);
        if (s_.substr(pos_, n) != word) return Error(std::string("invalid literal, expected ") + word);
        pos_ += n;
        return true;
    }

    // Walks the JSON grammar first and converts afterwards, since from_chars alone would also take
    // forms that JSON refuses, such as "1." or ".5". A leading zero ends the whole part: in 01 the
    // 1 is left over and the caller reports it.
    bool ParseNumber(Value& out) {
        size_t start = pos_;
        bool integer = true;
        if (s_[pos_] == '-') ++pos_;
        if (pos_ >= s_.size()) return Error("incomplete number");
        if (s_[pos_] == '0') {
            ++pos_;
        } else if (s_[pos_] >= '1' && s_[pos_] <= '9') {
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        } else {
            return Error("invalid number");
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            integer = false;
            ++pos_;
            if (pos_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                return Error("invalid number: expected digits after '.'");
            }
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            integer = false;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (pos_ >= s_.size() || !std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                return Error("invalid number: expected digits in the exponent");
            }
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        }
        double v = 0.0;
        auto r = std::from_chars(s_.data() + start, s_.data() + pos_, v);
        if (r.ec == std::errc::result_out_of_range) {
            return Error("number out of range");
        }
        if (r.ec != std::errc() || r.ptr != s_.data() + pos_) return Error("invalid number");
        out = Value(v);
        // 9.007199254740992e15 is 2^53. Below it in magnitude a double holds whole numbers
        // exactly, so the value becomes an integer; from there on it stays a plain double and
        // isInteger() is false.
        if (integer) out = std::fabs(v) < 9.007199254740992e15 ? Value(static_cast<int64_t>(v)) : Value(v);
        return true;
    }

    // Splits the code point into groups of six bits, lowest group last, under a lead byte that
    // tells the length. U+20AC gives 0x20AC >> 12 = 2, then 0x02 and 0x2C, so the bytes are E2 82
    // AC.
    static void AppendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Builds the number four bits at a time: 00e9 becomes 0xE9. The length is checked once up
    // front, so the loop can index without a test of its own.
    bool Hex4(uint32_t& out) {
        if (pos_ + 4 > s_.size()) return Error("incomplete \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
            else return Error("invalid \\u escape");
        }
        return true;
    }

    bool ParseString(std::string& out) {
        ++pos_;  // opening quote
        for (;;) {
            if (pos_ >= s_.size()) return Error("unterminated string");
            char c = s_[pos_++];
            if (c == '"') return true;
            // Without the cast, bytes from 0x80 up would be negative where char is signed and be
            // refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                if (c == '\n') return Error("unterminated string (line break inside)");
                return Error("control character inside a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) return Error("unterminated string");
            char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t cp;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t lo;
                        if (s_.substr(pos_, 2) != "\\u") return Error("unpaired surrogate in \\u escape");
                        pos_ += 2;
                        if (!Hex4(lo)) return false;
                        if (lo < 0xDC00 || lo > 0xDFFF) return Error("unpaired surrogate in \\u escape");
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return Error("unpaired surrogate in \\u escape");
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: return Error(std::string("invalid escape '\\") + e + "'");
            }
        }
    }

    bool ParseArray(Value& out, int depth) {
        ++pos_;
        Array items;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            out = Value(std::move(items));
            return true;
        }
        for (;;) {
            SkipSpace();
            Value v;
            // After a comma a value has to follow, so [1,] fails here on the closing bracket.
            if (!ParseValue(v, depth + 1)) return false;
            items.push_back(std::move(v));
            SkipSpace();
            if (pos_ >= s_.size()) return Error("unterminated array, expected ',' or ']'");
            char c = s_[pos_++];
            if (c == ']') break;
            if (c != ',') {
                --pos_;
                return Error("expected ',' or ']' in an array");
            }
        }
        out = Value(std::move(items));
        return true;
    }

    bool ParseObject(Value& out, int depth) {
        ++pos_;
        Object members;
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            out = Value(std::move(members));
            return true;
        }
        for (;;) {
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != '"') return Error("expected a member name in quotes");
            std::string key;
            size_t keyStart = pos_;
            if (!ParseString(key)) return false;
            for (const Member& m : members) {
                if (m.first == key) {
                    // Back to the opening quote, so the error points at the repeated name and not
                    // past it.
                    pos_ = keyStart;
                    return Error("duplicate member \"" + key + "\"");
                }
            }
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') return Error("expected ':' after a member name");
            ++pos_;
            SkipSpace();
            Value v;
            if (!ParseValue(v, depth + 1)) return false;
            members.emplace_back(std::move(key), std::move(v));
            SkipSpace();
            if (pos_ >= s_.size()) return Error("unterminated object, expected ',' or '}'");
            char c = s_[pos_++];
            if (c == '}') break;
            if (c != ',') {
                --pos_;
                return Error("expected ',' or '}' in an object");
            }
        }
        out = Value(std::move(members));
        return true;
    }

    std::string_view s_;
    size_t pos_ = 0;
    int line_ = 1;
    size_t lineStart_ = 0;
    ParseError error_;
};

// ---- writer ------------------------------------------------------------------------------

void WriteString(std::string& out, const std::string& s) {
    out += '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void WriteNumber(std::string& out, double v, bool integer) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[64];
    // Below 2^53 the cast to int64_t is exact, so 3.0 prints as 3. Larger whole numbers take the
    // shortest form below, which may carry an exponent.
    if ((integer || v == std::floor(v)) && std::fabs(v) < 9.007199254740992e15) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v));
        out.append(buf, r.ptr);
        return;
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// depth is the level of v itself: contents are indented one level deeper and the closing bracket
// returns to depth. With an indent of 4, the 1 in {"a":[1]} gets eight spaces. Empty arrays and
// objects stay on one line as [] or {}.
void WriteValue(std::string& out, const Value& v, const WriteOptions& o, int depth) {
    auto newline = [&](int d) {
        if (!o.pretty) return;
        out += '\n';
        out.append(static_cast<size_t>(d * o.indent), ' ');
    };
    switch (v.type()) {
        case Type::Null: out += "null"; break;
        case Type::Bool: out += v.asBool() ? "true" : "false"; break;
        case Type::Number: WriteNumber(out, v.asNumber(), v.isInteger()); break;
        case Type::String: WriteString(out, v.asString()); break;
        case Type::Array: {
            const Array& a = v.asArray();
            if (a.empty()) {
                out += "[]";
                break;
            }
            out += '[';
            for (size_t i = 0; i < a.size(); ++i) {
                if (i > 0) out += ',';
                newline(depth + 1);
                WriteValue(out, a[i], o, depth + 1);
            }
            newline(depth);
            out += ']';
            break;
        }
        case Type::Object: {
            const Object& obj = v.asObject();
            if (obj.empty()) {
                out += "{}";
                break;
            }
            out += '{';
            for (size_t i = 0; i < obj.size(); ++i) {
                if (i > 0) out += ',';
                newline(depth + 1);
                WriteString(out, obj[i].first);
                out += o.pretty ? ": " : ":";
                WriteValue(out, obj[i].second, o, depth + 1);
            }
            newline(depth);
            out += '}';
            break;
        }
    }
}

}  // namespace

// Each call uses a new Parser, and the returned tree owns its strings, so text may go away
// afterwards.
std::optional<Value> Parse(std::string_view text, ParseError* error) {
    Parser p(text);
    return p.Document(error);
}

std::string Write(const Value& v, WriteOptions options) {
    std::string out;
    WriteValue(out, v, options, 0);
    return out;
}

}  // namespace engine::json

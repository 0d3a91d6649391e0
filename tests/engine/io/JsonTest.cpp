/*
 * Checks the JSON reader and writer against each other and against fixed text. Parse turns text
 * into a Value tree, Write turns the tree back into text, and parsing that again must give an
 * equal tree. Failed parses are judged by the message, line and column left in ParseError.
 */
#include <gtest/gtest.h>

#include "engine/io/Json.h"

using namespace engine::json;

TEST(Json, RoundTripKeepsMemberOrderAndTypes) {
    const char* text = R"({"b": 1, "a": [true, null, -2.5, "x\n\"y\""], "c": {"z": 1e3, "big": 12345678901}})";
    auto v = Parse(text);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->asObject()[0].first, "b");
    EXPECT_TRUE(v->Find("b")->isInteger());
    // A number written with an exponent does not count as an integer, even when its value, here
    // 1000, is whole.
    EXPECT_FALSE(v->Find("c")->Find("z")->isInteger());
    EXPECT_EQ(v->Find("a")->asArray()[3].asString(), "x\n\"y\"");
    std::string out = Write(*v);
    auto again = Parse(out);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *v);
    EXPECT_EQ(Write(*v, {false, 0}), R"({"b":1,"a":[true,null,-2.5,"x\n\"y\""],"c":{"z":1000,"big":12345678901}})");
}

TEST(Json, PrettyPrintIsIndented) {
    Value v = Value::MakeObject();
    v.Set("Name", "Wisp");
    v.Set("List", Array{1, 2});
    v.Set("Empty", Array{});
    EXPECT_EQ(Write(v), "{\n    \"Name\": \"Wisp\",\n    \"List\": [\n        1,\n        2\n    ],\n    \"Empty\": []\n}");
}

TEST(Json, ShortestFloatsReadBackExactly) {
    // The sum 0.02f + 0.0 is a double that carries a float's rounding, so it needs more digits
    // than plain 0.02.
    for (double d : {0.1, 1.0 / 3.0, 1e-7, 123456.789, 0.02f + 0.0}) {
        auto v = Parse(Write(Value(d)));
        ASSERT_TRUE(v);
        EXPECT_EQ(v->asNumber(), d);
    }
    EXPECT_EQ(Write(Value(0.1f)), "0.10000000149011612");  // a float widens exactly
}

TEST(Json, ErrorsSayWhereAndWhat) {
    struct Case { const char* text; const char* message; int line, column; };
    // Lines and columns count from 1. A duplicate member is reported at the opening quote of the
    // second name, column 10, but an out-of-range number just past its last character: 1e999 has
    // five, so column 6.
    const std::vector<Case> cases = {
        {"", "unexpected end of text, expected a value", 1, 1},
        {"{\"a\": 1,}", "expected a member name in quotes", 1, 9},
        {"[1 2]", "expected ',' or ']' in an array", 1, 4},
        {"{\"a\": 1}\n x", "unexpected text after the end of the document", 2, 2},
        {"{\"a\": tru}", "invalid literal, expected true", 1, 7},
        {"\"abc", "unterminated string", 1, 5},
        {"{\"a\": 1, \"a\": 2}", "duplicate member \"a\"", 1, 10},
        {"[01]", "expected ',' or ']' in an array", 1, 3},
        {"1e999", "number out of range", 1, 6},
        {"\"\\ud800\"", "unpaired surrogate in \\u escape", 1, 8},
    };
    for (const auto& c : cases) {
        ParseError e;
        EXPECT_FALSE(Parse(c.text, &e)) << c.text;
        EXPECT_EQ(e.message, c.message) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.column, c.column) << c.text;
    }
    // All 300 brackets stay open, so the depth limit must be reported before the missing end of
    // the text is.
    std::string deep(300, '[');
    ParseError e;
    EXPECT_FALSE(Parse(deep, &e));
    EXPECT_EQ(e.message, "nesting is too deep");
}

TEST(Json, PositionsOfValues) {
    auto v = Parse("{\n  \"a\": [1,\n    2]\n}");
    ASSERT_TRUE(v);
    const Value& two = v->Find("a")->asArray()[1];
    EXPECT_EQ(two.line(), 3);
    EXPECT_EQ(two.column(), 5);
}

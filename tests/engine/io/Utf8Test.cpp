#include <gtest/gtest.h>

#include <string>

#include "engine/io/Utf8.h"

TEST(Utf8, WellFormedTextPassesAndTheFirstBadByteIsNamed) {
    struct Case {
        std::string text;
        bool valid;
        size_t badAt;
    };
    const Case cases[] = {
        {"", true, 0},
        {"Ghoul \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x92\x80", true, 0},  // two, three and four bytes
        {"\xF4\x8F\xBF\xBF", true, 0},                              // U+10FFFF, the last
        {"ab\x80", false, 2},                                       // a stray continuation byte
        {"a\xC3", false, 1},                                        // cut short
        {"\xC0\xAF", false, 0},                                     // an overlong '/'
        {"\xE0\x80\xAF", false, 0},                                 // overlong in three bytes
        {"x\xED\xA0\x80", false, 1},                                // a surrogate
        {"\xF4\x90\x80\x80", false, 0},                             // above U+10FFFF
        {"\xE2\x82" "A", false, 0},                                 // a third byte that is no continuation
        {"ok \xFF", false, 3},
    };
    for (const Case& c : cases) {
        size_t at = 99;
        EXPECT_EQ(engine::io::IsValidUtf8(c.text, &at), c.valid) << c.text;
        if (!c.valid) {
            EXPECT_EQ(at, c.badAt) << c.text;
        }
    }
}

/*
 * Checks the number, rotation, rectangle, colour and text helpers against results worked out by
 * hand. Each test calls functions on plain values and shares no state with the others, so their
 * order does not matter. Exact comparison guards results that must hit a value precisely, such as
 * a rounded integer or a formatted string, while computed angles and rotated vectors get a small
 * tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Color.h"
#include "engine/core/Format.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"

using namespace engine;

TEST(Math, NormaliseTreatsTinyVectorsAsZero) {
    // Lengths of 1e-6 and 9e-6 must give exactly zero, while 2e-5 below still gives a unit vector,
    // so the cut-off lies between 9e-6 and 2e-5.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector3(0, 0, 9e-6f).normalized(), Vector3::zero());
    Vector2 n = Vector2(3, 4).normalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    EXPECT_FLOAT_EQ(Vector2(2e-5f, 0).normalized().x, 1.0f);
}

TEST(Math, RoundingHalvesGoToEven) {
    struct Case { float in; int out; };
    // Adding a half and truncating would turn 0.5 into 1 and 2.5 into 3; the even rule gives 0 and
    // 2. The last two cases show that only an exact half is special.
    for (Case c : {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{-0.5f, 0}, Case{-1.5f, -2},
                   Case{2.4999f, 2}, Case{2.5001f, 3}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
    }
}

TEST(Math, InterpolationAndClamping) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 3), Vector2(3, 0));
    // The target is nearer than the step of 3, so the move must land on it and not overshoot.
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {1, 0}, 3), Vector2(1, 0));
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    // The result is signed and takes the short way: from 350 up through 0 to 10 is +20, not -340.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_EQ(Rect(0, 0, 2, 2).ClampPoint({3, -1}), Vector2(2, 0));
}

TEST(Math, QuaternionAboutTheScreenAxis) {
    Quaternion q = Quaternion::AngleZ(90);
    Vector3 v = q * Vector3(1, 0, 0);
    EXPECT_NEAR(v.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.y, 1.0f, 1e-6f);
    EXPECT_NEAR(q.eulerAngles().z, 90.0f, 1e-3f);
    // The same turn has two readings: eulerAngles stays in the 0 to 360 range and gives 270, while
    // zAngle is signed and gives -90.
    EXPECT_NEAR(Quaternion::AngleZ(-90).eulerAngles().z, 270.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::AngleZ(-90).zAngle(), -90.0f, 1e-3f);
    Quaternion half = Quaternion::Slerp(Quaternion::AngleZ(10), Quaternion::AngleZ(50), 0.5f);
    EXPECT_NEAR(half.zAngle(), 30.0f, 1e-3f);
    // Slerp takes the short way round: 350 -> 10 passes through 0.
    EXPECT_NEAR(Quaternion::Slerp(Quaternion::AngleZ(350), Quaternion::AngleZ(10), 0.5f).zAngle(), 0.0f, 1e-3f);
    // Three different angles make a mismatch in axis order between Euler and eulerAngles visible,
    // which equal angles could hide.
    Vector3 e = Quaternion::Euler(30, 40, 50).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-2f);
    EXPECT_NEAR(e.y, 40, 1e-2f);
    EXPECT_NEAR(e.z, 50, 1e-2f);
    EXPECT_NEAR(Quaternion::FromToRotationZ({0, -1}).zAngle(), -90.0f, 1e-3f);
}

TEST(Math, ColourParsing) {
    EXPECT_EQ(Color::FromHex("#FF0000"), Color(1, 0, 0, 1));
    // The leading # is optional, and a fourth pair of digits is alpha: 80 in hex is 128 of 255.
    EXPECT_EQ(Color::FromHex("00FF0080")->a, 128 / 255.0f);
    EXPECT_FALSE(Color::FromHex("#12345"));
    EXPECT_FALSE(Color::FromHex("#GG0000"));
    EXPECT_EQ(Color::FromName("red"), Color(1, 0, 0, 1));
    EXPECT_FALSE(Color::FromName("nope"));
    // Half of 255 is 127.5, which must round up to 128, hex 80. Alpha is written even when it is
    // full.
    EXPECT_EQ(Color(1, 0.5f, 0, 1).ToHex(), "#FF8000FF");
}

TEST(Format, NumberedPlaceholders) {
    struct Case { std::string got, want; };
    // Besides plain substitution, the table fixes the edge cases: a placeholder with no argument
    // stays in the text, doubled braces print as single ones, and a negative number that rounds to
    // zero loses its sign.
    const std::vector<Case> cases = {
        {Format("SUMMONING {0}%", 42), "SUMMONING 42%"},
        {Format("{0} [+{1:F0}/s]", 120, 3.6f), "120 [+4/s]"},
        {Format("{1} / {0}", 1, 2), "2 / 1"},
        {Format("{0}", 1.5f), "1.5"},
        {Format("{0}", 2.0f), "2"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0:F2}", 3.14159), "3.14"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:D3}", 7), "007"},
        {Format("{0} {1}", "only"), "only {1}"},
        {Format("{{0}} {0}", "x"), "{0} x"},
        {Format("{0:F0}", -0.2f), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

/*
 * Checks the conversion between decibels and amplitude in both directions, with silence at -80 dB
 * and below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Decibel.h"

using namespace engine;

TEST(Decibel, MapsLevelsToAmplitude) {
    struct Case {
        float db;
        float linear;
    };
    const Case cases[] = {
        {0.0f, 1.0f},      {-6.0206f, 0.5f}, {-20.0f, 0.1f},  {-40.0f, 0.01f}, {6.0206f, 2.0f},
        {-80.0f, 0.0f},    {-79.9f, 1.0116e-4f}, {-200.0f, 0.0f}, {50.0f, 10.0f},  // +20 dB at most
        {NAN, 0.0f},
    };
    for (const Case& c : cases) {
        // The tolerance is a thousandth of the expected value, plus a tiny constant so that the
        // rows expecting 0 have some room.
        EXPECT_NEAR(DecibelsToLinear(c.db), c.linear, c.linear * 1e-3f + 1e-7f) << c.db << " dB";
    }
}

TEST(Decibel, RoundTripsAndFloorsAtSilence) {
    for (float db : {-79.0f, -48.0f, -12.5f, 0.0f, 12.0f}) EXPECT_NEAR(LinearToDecibels(DecibelsToLinear(db)), db, 1e-3f);
    EXPECT_EQ(LinearToDecibels(0.0f), -80.0f);
    EXPECT_EQ(LinearToDecibels(1e-9f), -80.0f);
    EXPECT_EQ(LinearToDecibels(-1.0f), -80.0f);
}

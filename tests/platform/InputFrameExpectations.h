#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/input/InputSource.h"

// Compares every field a frame carries, so a table of cases can spell out the frames it expects.
inline void ExpectFrame(const InputFrame& actual, const InputFrame& expected, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(actual.pointerDown, expected.pointerDown);
    EXPECT_EQ(actual.pointerPressed, expected.pointerPressed);
    EXPECT_EQ(actual.pointerReleased, expected.pointerReleased);
    EXPECT_FLOAT_EQ(actual.pointerPosition.x, expected.pointerPosition.x);
    EXPECT_FLOAT_EQ(actual.pointerPosition.y, expected.pointerPosition.y);
    EXPECT_EQ(actual.keysPressed, expected.keysPressed);
    EXPECT_EQ(actual.keysReleased, expected.keysReleased);
    EXPECT_EQ(actual.keysHeld, expected.keysHeld);
}

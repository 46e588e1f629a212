#pragma once

#include "platform/drawing/Bitmap.h"

#include <gtest/gtest.h>

#include <functional>

// Compares every pixel of a bitmap with a model of what it should hold and
// reports the first few that differ.
inline ::testing::AssertionResult pixelsMatch(const platform::Bitmap& bitmap, const std::function<platform::Pixel(int, int)>& expected)
{
    int wrong = 0;
    auto result = ::testing::AssertionFailure();
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const platform::Pixel want = expected(x, y);
            if (bitmap.pixel(x, y) != want && ++wrong <= 5)
                result << "pixel (" << x << ", " << y << ") is " << std::hex << bitmap.pixel(x, y) << ", expected " << want << std::dec << "; ";
        }
    }
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return result << wrong << " pixels differ";
}

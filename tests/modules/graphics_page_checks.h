// Checks for graphics pages run headless: the colour a text cell is drawn in, a striped
// test picture found at its place, and an expected screen line built column by column.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/modules/module_test_support.h"
#include "tests/support/module_harness.h"

namespace course::testing {

// The one colour a text cell (row, column from 1) is drawn in: 0 for a blank cell, -1
// when it holds more than one colour.
inline int inkColour(const ModuleRun& run, int row, int column) {
    const std::set<int> colours = inkColours(run, row, column);
    if (colours.empty())
        return 0;
    return colours.size() == 1 ? *colours.begin() : -1;
}

// A test picture in vertical stripes of two colours: every text cell it touches mixes
// colours, so it never reads as a character in the screen text.
struct StripedPicture {
    int width;
    int height;
    int evenColour;
    int oddColour;
};

template <int Even, int Odd>
int stripes(int x, int /*y*/) {
    return x % 2 == 0 ? Even : Odd;
}

using Painter = int (*)(int x, int y);

// The painter of the picture's stripes, for pictureFile and paintedAt; null, with a
// failure added, for a pair of colours that has none.
inline Painter stripePainter(const StripedPicture& picture) {
    const int pair = 10 * picture.evenColour + picture.oddColour;
    switch (pair) {
        case 12:
            return stripes<1, 2>;
        case 21:
            return stripes<2, 1>;
        case 13:
            return stripes<1, 3>;
        case 31:
            return stripes<3, 1>;
        case 23:
            return stripes<2, 3>;
        case 32:
            return stripes<3, 2>;
        default:
            ADD_FAILURE() << "no stripes for colours " << pair;
            return nullptr;
    }
}

inline std::vector<std::uint8_t> stripedPictureFile(const StripedPicture& picture) {
    const Painter paint = stripePainter(picture);
    if (paint == nullptr)
        return {};
    return pictureFile(picture.width, picture.height, paint);
}

// Whether the picture stands with its top-left pixel at (x, y), whole, with pixels of the
// ground colour just left of and below it.
inline ::testing::AssertionResult pictureAt(const ModuleRun& run, const StripedPicture& picture,
                                            int x, int y, int ground = 0) {
    const Painter paint = stripePainter(picture);
    if (paint == nullptr)
        return ::testing::AssertionFailure() << "the picture has no stripes to look for";
    if (const ::testing::AssertionResult whole =
            paintedAt(run, x, y, picture.width, picture.height, paint);
        !whole)
        return whole;
    if (x > 0 && run.pixel(x - 1, y) != ground)
        return ::testing::AssertionFailure()
               << "something stands left of (" << x << ", " << y << ")";
    if (run.pixel(x, y + picture.height) != ground)
        return ::testing::AssertionFailure() << "something stands below (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// Whether the rectangle of `width` by `height` pixels at (x, y) is blank.
inline ::testing::AssertionResult blankAt(const ModuleRun& run, int x, int y, int width,
                                          int height) {
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            if (run.pixel(x + dx, y + dy) != 0) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x + dx << ", " << y + dy << ") is not blank";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Whether the rectangle of the picture's size at (x, y) is blank.
inline ::testing::AssertionResult blankAt(const ModuleRun& run, const StripedPicture& picture,
                                          int x, int y) {
    return blankAt(run, x, y, picture.width, picture.height);
}

// A 40-column screen line put together from texts at their columns, compared as the
// screen text gives it (trailing blanks removed). Texts are plain ASCII.
class ExpectedLine {
  public:
    ExpectedLine& put(int column, std::string_view text) {
        for (std::size_t i = 0; i < text.size() && column - 1 + i < line_.size(); ++i) {
            line_[column - 1 + i] = text[i];
        }
        return *this;
    }
    std::string str() const { return line_.substr(0, line_.find_last_not_of(' ') + 1); }

  private:
    std::string line_ = std::string(40, ' ');
};

}  // namespace course::testing

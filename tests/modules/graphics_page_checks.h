// Checks for graphics pages run headless: the colour a text cell is drawn in, a striped
// test picture found at its place, and an expected screen line built column by column.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/module_harness.h"

namespace course::testing {

// The one colour a text cell (row, column from 1) is drawn in: 0 for a blank cell, -1
// when it holds more than one colour.
inline int inkColour(const ModuleRun& run, int row, int column) {
    int ink = 0;
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
        for (int x = 8 * (column - 1); x < 8 * column; ++x) {
            const int colour = run.pixel(x, y);
            if (colour == 0 || colour == ink)
                continue;
            if (ink != 0)
                return -1;
            ink = colour;
        }
    }
    return ink;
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

inline std::vector<std::uint8_t> stripedPictureFile(const StripedPicture& picture) {
    using Paint = int (*)(int, int);
    Paint paint = nullptr;
    const int pair = 10 * picture.evenColour + picture.oddColour;
    switch (pair) {
        case 12:
            paint = stripes<1, 2>;
            break;
        case 21:
            paint = stripes<2, 1>;
            break;
        case 13:
            paint = stripes<1, 3>;
            break;
        case 31:
            paint = stripes<3, 1>;
            break;
        case 23:
            paint = stripes<2, 3>;
            break;
        case 32:
            paint = stripes<3, 2>;
            break;
        default:
            ADD_FAILURE() << "no stripes for colours " << pair;
            return {};
    }
    return pictureFile(picture.width, picture.height, paint);
}

// Whether the picture stands with its top-left pixel at (x, y), whole, with pixels of the
// ground colour just left of and below it.
inline ::testing::AssertionResult pictureAt(const ModuleRun& run, const StripedPicture& picture,
                                            int x, int y, int ground = 0) {
    for (int dy = 0; dy < picture.height; ++dy) {
        for (int dx = 0; dx < picture.width; ++dx) {
            const int expected = dx % 2 == 0 ? picture.evenColour : picture.oddColour;
            if (run.pixel(x + dx, y + dy) != expected) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x + dx << ", " << y + dy << ") is "
                       << run.pixel(x + dx, y + dy) << ", expected " << expected;
            }
        }
    }
    if (x > 0 && run.pixel(x - 1, y) != ground)
        return ::testing::AssertionFailure()
               << "something stands left of (" << x << ", " << y << ")";
    if (run.pixel(x, y + picture.height) != ground)
        return ::testing::AssertionFailure() << "something stands below (" << x << ", " << y << ")";
    return ::testing::AssertionSuccess();
}

// Whether the rectangle of the picture's size at (x, y) is blank.
inline ::testing::AssertionResult blankAt(const ModuleRun& run, const StripedPicture& picture,
                                          int x, int y) {
    for (int dy = 0; dy < picture.height; ++dy) {
        for (int dx = 0; dx < picture.width; ++dx) {
            if (run.pixel(x + dx, y + dy) != 0) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x + dx << ", " << y + dy << ") is not blank";
            }
        }
    }
    return ::testing::AssertionSuccess();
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

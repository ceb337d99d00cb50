// Reading a module run the way the module tests check it: screen rows and text cells,
// ink colours, beeps, the hand-back after a quit at the page pause, and painted pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "framework/course_state.h"
#include "tests/support/module_harness.h"

namespace course::testing {

// Screen row r (from 1) as the screen text gives it, trailing blanks removed.
inline std::string row(const ModuleRun& run, int r) {
    return run.screenText.at(r - 1);
}

// `length` characters of the text screen from (row, column), blanks included.
inline std::string textAt(const ModuleRun& run, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) {
        text += static_cast<char>(run.character(row, c));
    }
    return text;
}

// A text attribute as the screen holds it: foreground in the low nibble.
inline std::uint8_t attr(int foreground, int background) {
    return static_cast<std::uint8_t>(foreground | background << 4);
}

// The colours other than the background in one 8 by 8 text cell of the graphics screen.
inline std::set<int> inkColours(const ModuleRun& run, int row, int column) {
    std::set<int> colours;
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
        for (int x = (column - 1) * 8; x < column * 8; ++x) {
            if (run.pixel(x, y) != 0) {
                colours.insert(run.pixel(x, y));
            }
        }
    }
    return colours;
}

// Every tone is a beep on these pages.
inline int beepCount(const ModuleRun& run) {
    return static_cast<int>(run.tones.size());
}

// Whether the module, quit at its page pause, handed back to the driver with the quit
// flag TRUE, the pause cleared and the prompt position it was given.
inline ::testing::AssertionResult handedBackAfterQuit(const ModuleRun& run,
                                                      std::string_view promptPos) {
    if (run.handedOffTo != "driver")
        return ::testing::AssertionFailure() << "handed off to \"" << run.handedOffTo << "\"";
    if (run.state.quitRequested != run.state.valTrue)
        return ::testing::AssertionFailure() << "quitRequested is " << run.state.quitRequested;
    if (run.state.pauseMode != 0)
        return ::testing::AssertionFailure() << "pauseMode is " << run.state.pauseMode;
    if (run.state.promptPos != promptPos)
        return ::testing::AssertionFailure() << "promptPos is \"" << run.state.promptPos << "\"";
    return ::testing::AssertionSuccess();
}

// Whether the screen text holds nothing.
inline ::testing::AssertionResult blankScreen(const ModuleRun& run) {
    for (std::size_t r = 0; r < run.screenText.size(); ++r) {
        if (!run.screenText[r].empty())
            return ::testing::AssertionFailure()
                   << "row " << r + 1 << " holds \"" << run.screenText[r] << "\"";
    }
    return ::testing::AssertionSuccess();
}

// Whether the rectangle of `width` by `height` pixels at (x, y) shows colourAt(dx, dy) at
// each of its pixels, as a picture made by pictureFile with the same painter.
inline ::testing::AssertionResult paintedAt(const ModuleRun& run, int x, int y, int width,
                                            int height, int (*colourAt)(int x, int y)) {
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            if (run.pixel(x + dx, y + dy) != colourAt(dx, dy)) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x + dx << ", " << y + dy << ") is "
                       << run.pixel(x + dx, y + dy) << ", expected " << colourAt(dx, dy);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace course::testing

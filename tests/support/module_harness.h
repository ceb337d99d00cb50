// Runs one lesson module headless, the way a learner meets it: a course state, course
// text records, picture files and a key script in; the screen, the sound log and the
// state as the module left it out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/course_state.h"
#include "framework/module.h"
#include "pc/speaker.h"

namespace course::testing {

struct ModuleFixture {
    // Starts as a driver would leave it: valTrue -1, valFalse 0, nextProgram "driver",
    // textColourCell 3; the test changes what it needs.
    CourseState state = driverState();
    // Course text records, padded with blanks to 40 bytes; record 1 is records[0].
    std::vector<std::string> records;
    // Picture files by name ("TENT.SCR", or "PICS/TENT.SCR" in a sub-folder), as bytes of
    // the file.
    std::map<std::string, std::vector<std::uint8_t>> pictures;
    // Key script, in the syntax of `course module --keys`.
    std::string keys;

    static CourseState driverState();
};

struct ModuleRun {
    CourseState state;        // as the module left it (at its hand-off or when keys ran out)
    std::string handedOffTo;  // empty when the keys ran out first
    bool keysRanOut = false;
    std::vector<std::string> screenText;  // 25 lines, UTF-8, trailing blanks removed
    std::vector<std::uint8_t> dump;       // the raw screen dump
    std::vector<pc::ToneSegment> tones;   // everything the speaker played
    int screenMode = 0;
    int textWidth = 40;
    int background = 0;  // the graphics screen's colour 0, as a colour of the 16

    // Colour number (0..3) of a graphics pixel, read from the dump.
    int pixel(int x, int y) const;
    // Character code and attribute of a text cell (row, column from 1), from the dump.
    std::uint8_t character(int row, int column) const;
    std::uint8_t attribute(int row, int column) const;
};

// Runs the module named `name` from the standard module table.
ModuleRun runModule(std::string_view name, const ModuleFixture& fixture);
// Runs a module made by `create` (a module of the test's own).
ModuleRun runModule(const std::function<std::unique_ptr<Module>(ModuleContext&)>& create,
                    const ModuleFixture& fixture);

// One module of a run of several, and what the driver sets in the state before it starts
// (its textFirst, say).
struct ModuleStep {
    std::string_view name;
    std::function<void(CourseState&)> driverSets;
};
// Runs the modules in turn on one screen and one course state, with the fixture's records
// and pictures, as the player runs the steps of a course; the run is what the last left.
// A module whose keys ran out ends the run there.
ModuleRun runModules(const std::vector<ModuleStep>& steps, const ModuleFixture& fixture);

// A picture file of the given size whose pixel (x, y) has colour colourAt(x, y).
std::vector<std::uint8_t> pictureFile(int widthPixels, int height, int (*colourAt)(int x, int y));
// A picture file filled with one colour.
std::vector<std::uint8_t> solidPictureFile(int widthPixels, int height, int colour);

}  // namespace course::testing

// The module harness: writes the fixture's records and pictures to a scratch folder,
// runs the module with the headless front end and collects what it left behind.
#include "tests/support/module_harness.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/module_run.h"
#include "framework/course_text.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "modules/registry.h"
#include "pc/adapter.h"
#include "pc/console.h"
#include "pc/screen_dump.h"
#include "pc/screen_text.h"
#include "tests/support/course_process.h"

namespace course::testing {
namespace {

using app::ModuleMaker;
using app::ModuleOutcome;
using app::runModuleToHandOff;

std::string courseTextBytes(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& record : records) {
        // Forty blanks are added and the sum is cut to 40: "Hi" gets 38 of them, a record of 45
        // characters loses its last 5. Nothing separates the records, so record n starts at byte
        // 40 * (n - 1).
        text += (record + std::string(kRecordLength, ' ')).substr(0, kRecordLength);
    }
    return text;
}

// Low byte first: 0xB800 becomes 00 B8. Bits above the sixteenth are dropped.
void putWord(std::vector<std::uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

std::vector<std::uint8_t> pictureFileOf(int widthPixels, int height,
                                        const std::function<int(int x, int y)>& colourAt) {
    // Two bits a pixel, rounded up to whole bytes: 6 pixels are 12 bits and take 2 bytes.
    const int rowBytes = (2 * widthPixels + 7) / 8;
    std::vector<std::uint8_t> data;
    putWord(data, 2 * widthPixels);
    putWord(data, height);
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
        for (int x = 0; x < widthPixels; ++x) {
            // Cut to two bits, so that a larger number cannot spill into the neighbouring pixels.
            const int colour = colourAt(x, y) & 3;
            // The leftmost pixel sits in the highest bits: x = 5 goes to byte 1, shifted by 6 - 2
            // * 1 = 4.
            row[static_cast<std::size_t>(x / 4)] |=
                static_cast<std::uint8_t>(colour << (6 - 2 * (x % 4)));
        }
        data.insert(data.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> file{0xFD};
    putWord(file, 0xB800);
    putWord(file, 0);
    // The length counts the four bytes of width and height as well as the rows: 8 by 4 pixels give
    // 4 + 4 * 2 = 12.
    putWord(file, static_cast<int>(data.size()));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

using StateChange = std::function<void(CourseState&)>;

ModuleRun runInTurn(const std::vector<std::pair<ModuleMaker, StateChange>>& modules,
                    const ModuleFixture& fixture) {
    ScratchFolder folder;
    folder.write("course.txt", courseTextBytes(fixture.records));
    for (const auto& [pictureName, bytes] : fixture.pictures) {
        folder.write(pictureName, std::string(bytes.begin(), bytes.end()));
    }

    headless::HeadlessFrontEnd frontEnd(headless::parseKeyScript(fixture.keys, "test keys"));
    pc::Console console(frontEnd);
    frontEnd.start(console);
    CourseText courseText(folder.path() / "course.txt");

    ModuleRun run;
    run.state = fixture.state;
    for (const auto& [create, driverSets] : modules) {
        if (driverSets)
            driverSets(run.state);
        ModuleContext context{run.state, console, courseText, folder.path()};
        const ModuleOutcome outcome = runModuleToHandOff(create, context);
        run.handedOffTo = outcome.handedOffTo;
        run.keysRanOut = outcome.keysRanOut;
        if (outcome.keysRanOut)
            break;
    }
    run.screenText = pc::screenText(console.adapter());
    run.dump = pc::screenDump(console.adapter());
    run.tones = console.speaker().tones();
    run.screenMode = console.adapter().mode();
    run.textWidth = console.adapter().columns();
    run.background = console.adapter().background();
    return run;
}

}  // namespace

CourseState ModuleFixture::driverState() {
    CourseState state;
    state.valTrue = -1;
    state.valFalse = 0;
    state.nextProgram = "driver";
    state.textColourCell = 3;
    return state;
}

int ModuleRun::pixel(int x, int y) const {
    // One byte a pixel, row after row, so this fits a run that ended in graphics. at() throws past
    // the end of the dump, but an x past the right edge reads from the next row.
    return dump.at(static_cast<std::size_t>(y * pc::kGraphicsWidth + x));
}

std::uint8_t ModuleRun::character(int row, int column) const {
    // Two bytes a cell, the character first. With 40 columns, row 2, column 3 is at (40 + 2) * 2 =
    // 84 and its attribute at 85.
    return dump.at(static_cast<std::size_t>(((row - 1) * textWidth + (column - 1)) * 2));
}

std::uint8_t ModuleRun::attribute(int row, int column) const {
    return dump.at(static_cast<std::size_t>(((row - 1) * textWidth + (column - 1)) * 2 + 1));
}

ModuleRun runModule(std::string_view name, const ModuleFixture& fixture) {
    return runModule(findModule(moduleTable(), name).create, fixture);
}

ModuleRun runModule(const std::function<std::unique_ptr<Module>(ModuleContext&)>& create,
                    const ModuleFixture& fixture) {
    return runInTurn({{create, {}}}, fixture);
}

ModuleRun runModules(const std::vector<ModuleStep>& steps, const ModuleFixture& fixture) {
    std::vector<std::pair<ModuleMaker, StateChange>> modules;
    for (const ModuleStep& step : steps)
        modules.emplace_back(findModule(moduleTable(), step.name).create, step.driverSets);
    return runInTurn(modules, fixture);
}

std::vector<std::uint8_t> pictureFile(int widthPixels, int height, int (*colourAt)(int x, int y)) {
    return pictureFileOf(widthPixels, height, colourAt);
}

std::vector<std::uint8_t> solidPictureFile(int widthPixels, int height, int colour) {
    // Colour 2, for one, fills a whole byte of four pixels with 10101010, or 0xAA.
    return pictureFileOf(widthPixels, height, [colour](int, int) { return colour; });
}

}  // namespace course::testing

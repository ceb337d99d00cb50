// Fuzzes the console script reader and runs what it accepts on a headless console, with
// a pictures folder holding one picture the script may load.
#include <cstdint>

#include "app/console_script.h"
#include "framework/course_error.h"
#include "frontends/headless/headless_front_end.h"
#include "fuzz/fuzz_support.h"
#include "pc/console.h"

namespace {

const std::filesystem::path& pictureFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path = fuzz::scratchFolder() / "pictures";
        std::filesystem::create_directories(path);
        fuzz::writeFile(path / "PEN.SCR", fuzz::solidPictureFile(30, 20, 3));
        return path;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<app::ScriptOperation> operations;
    try {
        operations = app::parseConsoleScript(fuzz::asText(data, size), "fuzz.con");
    } catch (const course::CourseError&) {
        return 0;
    }
    // A few keys for the script's waitKey and pollKey lines.
    headless::HeadlessFrontEnd frontEnd(headless::parseKeyScript("a{Enter}{F1}{wait 100}q", "k"));
    pc::Console console(frontEnd);
    frontEnd.start(console);
    try {
        app::runConsoleScript(operations, console, pictureFolder(), "fuzz.con");
    } catch (const course::CourseError&) {
    } catch (const pc::InputEnded&) {
    }
    return 0;
}

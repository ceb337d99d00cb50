// Fuzzes the course text file as the modules meet it: byte 0 picks a module and its
// settings, the rest is the file (padded to whole records unless byte 0's top bit is set).
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/module_run.h"
#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/hand_off.h"
#include "frontends/headless/headless_front_end.h"
#include "fuzz/fuzz_support.h"
#include "modules/registry.h"
#include "pc/console.h"

namespace {

struct ModuleSetting {
    std::string_view name;
    // A setting that lists no values leaves all four as empty views, which driverState copies as
    // empty strings.
    std::array<std::string_view, 4> params;  // moduleParam1..4; the rest stay empty
};

// The order is part of the input format: the low seven bits of byte 0, modulo the 15 entries,
// choose one. Adding or moving an entry changes which module a saved input runs.
constexpr ModuleSetting kModules[] = {
    {"signon", {"KAPLOGO", "KAPTITLE", "8", "1"}},
    {"topicmenu", {}},
    {"custplan", {}},
    {"letterquiz", {"4", "ABCD", "1", "CDAB"}},
    {"letterquiz", {"6", "ABCD", "2", "ABCABB"}},
    {"letterquiz", {"6", "ABCDEF", "3", "BDCFAE"}},
    {"obfchart", {}},
    {"featbene", {}},
    {"situation", {}},
    {"showcase", {}},
    {"bcfquiz", {}},
    {"factpics", {}},
    {"penwords", {}},
    {"penbenefits", {}},
    {"setupnames", {}},
};

const std::filesystem::path& courseFolder() {
    // The lambda runs once per process, so the pictures are written on the first input and reused
    // by every later one.
    static const std::filesystem::path folder = [] {
        // The smallest capacity each picture is loaded into.
        std::map<std::string_view, std::size_t> smallest;
        for (const course::ModulePicture& picture : course::modulePictures()) {
            // emplace leaves an existing entry alone and returns it, so a name declared twice ends
            // with the lower of its capacities, and its one file fits both.
            const auto at = smallest.emplace(picture.file.name, picture.file.capacity).first;
            at->second = std::min(at->second, picture.file.capacity);
        }
        const std::filesystem::path path = fuzz::scratchFolder();
        for (const auto& [name, capacity] : smallest) {
            // 16 pixels across: 4 bytes a row, as many rows as the capacity holds.
            const int height = static_cast<int>((capacity - 4) / 4);
            fuzz::writeFile(path / name, fuzz::solidPictureFile(16, height, 1));
        }
        return path;
    }();
    return folder;
}

// Builds a fresh state for each input, so nothing a module changed carries over to the next.
// recordCount comes from the opened text and becomes the last record of the range.
course::CourseState driverState(const ModuleSetting& setting, int recordCount) {
    course::CourseState state;
    state.valTrue = -1;
    state.valFalse = 0;
    state.nextProgram = "driver";
    state.textColourCell = 3;
    state.textFirst = 1;
    state.textLast = recordCount;
    state.pauseMode = course::kQuitPause;
    state.pausePartA = 3;
    state.pausePartC = 3;
    state.promptPos = "2479";
    state.spacePrompt = "Press the SPACE BAR to continue";
    state.insertText(course::kRecordWordEntry) = "customer";
    state.insertText(course::kQuizScoreEntry) = "3";
    state.nameFirst = "Pat";
    state.nameLast = "Lee";
    // moduleParam counts from 1 and params from 0, hence the i - 1.
    for (int i = 1; i <= 4; ++i)
        state.moduleParam(i) = std::string(setting.params[static_cast<std::size_t>(i - 1)]);
    state.moduleParam(5) = "RED";
    state.moduleParam(6) = "ALL";
    state.moduleParam(7) = "1";
    state.moduleParam(8) = "WW";
    const int colours[] = {1, 2, 3, 0, 0, 2, 7, 1, 0, 0, 0, 0, 0, 2, 15, 0, 1, 0, 1};
    for (int i = 1; i <= 19; ++i)
        state.colourTable(i) = colours[i - 1];
    return state;
}

// Keys that answer every kind of question the modules ask, then run out.
constexpr const char* kKeys =
    "{Space}1C{Enter}{Space}A{Enter}B{Enter}F{Space}BF{Enter}{Space}{Space}"
    "D{Enter}E{Enter}G{Enter}{Backspace}C{Enter}{Space}{Space}{Space}";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no module to pick, and data[0] must not be read.
    if (size < 1)
        return 0;
    // The top bit is masked off because it only controls padding: 0x03 and 0x83 both give index 3,
    // the first letterquiz.
    const ModuleSetting& setting = kModules[(data[0] & 0x7F) % std::size(kModules)];
    std::string bytes(fuzz::asText(data + 1, size - 1));
    // Rounds up to the 40-byte record: 41 bytes become 80, while 0 and 80 stay as they are. With
    // the top bit set, a ragged last record reaches the reader unchanged.
    if ((data[0] & 0x80) == 0)
        bytes.resize((bytes.size() + 39) / 40 * 40, ' ');
    const std::filesystem::path file = courseFolder() / "course.txt";
    fuzz::writeFile(file, bytes);

    // These two exception types are accepted outcomes for malformed text; any other that leaves
    // this function is reported by libFuzzer as a crash.
    try {
        course::CourseText text(file);
        // The text is opened first because the state needs its record count.
        course::CourseState state = driverState(setting, text.recordCount());
        headless::HeadlessFrontEnd frontEnd(headless::parseKeyScript(kKeys, "keys"));
        pc::Console console(frontEnd);
        frontEnd.start(console);
        course::ModuleContext context{state, console, text, courseFolder()};
        app::runModuleToHandOff(course::findModule(course::moduleTable(), setting.name), context);
    } catch (const course::CourseError&) {
    } catch (const course::ConsoleCallError&) {
    }
    return 0;
}

// The test course package: records for signon pages, the topic menu and a two-question
// letter quiz (layout 1), a logo, the menu's logo and a bullet.
#include "tests/player/course_package.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "pc/screen_text.h"
#include "player/driver.h"
#include "player/plan_reader.h"
#include "tests/support/module_harness.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;

// Records are numbered from 1 by their place here. Adding or removing one shifts all that follow,
// and the labels written by the constructor and the constants in Labels must then move too.
const std::vector<std::string> kRecords = {
    // 1-4 welcome (title, title, body)
    "WELCOME", "Test Course", "  Welcome to the test course.", "  Read on.",
    // 5-9 menu: title block, introduction block
    "123456789Test Menu", "123456789Choices", ">", "Choose a topic.", ">",
    // 10-12 lesson, 13-15 lesson2
    "LESSON ONE", "First lesson", "  The first lesson page.", "LESSON TWO", "Second lesson",
    "  The second lesson page.",
    // 16-28 quiz, layout 1: six frame lines, three introduction lines, two questions
    "Frame line 1", "Frame line 2", "Frame line 3", "Frame line 4", "Frame line 5", "Frame line 6",
    "  Intro line 1", "  Intro line 2", "  Intro line 3", "  Question 1 asks",
    "> end of question 1", "  Question 2 asks", "> end of question 2",
    // 29-32 closing
    "THE END", "Closing", "  &5", "  &6"};

// Binary mode keeps the bytes as given. The temporary stream closes at the end of the statement,
// so the file can be read as soon as this returns.
void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

const Learner kAnn{"Ann", "Smith"};
const char* const kWholeCourse = " 1  2A{Enter} B{Enter} C ";

const char* const kPlan = R"([course]
id = "test"
title = "Test Course"
text = "course.txt"
logo = "KLGO.SCR"
first = "signon"
menu = "menu"
closing = "closing"

[prompt]
text = "\u25ba"
colour = 3

[state]
colourTable = [1, 2, 3, 0, 0, 2, 7, 1, 0, 0, 0, 0, 0, 2, 15, 0, 1, 0, 1]
drawColour = [0, 2, 1, 3]
paletteNumber = 1
graphicsMode = 1
textColourCell = 3
pausePartB = 3
spacePrompt = "Press the SPACE BAR"

[learner]
insertText1 = "customer"
recordFieldA = "Acme"
recordFieldB = "North"
recordFieldC = "spring"

[[step]]
id = "signon"
module = "signon"
textFirst = "welcome"
textLast = "welcome.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "RED", "ALL", "1", "WW"]

[[step]]
id = "setup"
module = "setupnames"

[[step]]
id = "menu"
module = "topicmenu"
textFirst = "menu"
topic = { 1 = "lesson", 2 = "quiz", 5 = "closing" }

[[step]]
id = "lesson"
module = "signon"
textFirst = "lesson"
textLast = "lesson.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "MAG", "ALL", "1", "WW"]

[[step]]
id = "lesson2"
module = "signon"
textFirst = "lesson2"
textLast = "lesson2.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "MAG", "ALL", "1", "WW"]
next = "menu"

[[step]]
id = "quiz"
module = "letterquiz"
textFirst = "quiz"
params = ["2", "ABCD", "1", "AB"]
quiz = { 1 = "lesson", 2 = "menu" }

[[step]]
id = "closing"
module = "signon"
textFirst = "closing"
textLast = "closing.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "RED", "ALL", "1", "WW"]
)";

// Writes everything but the plan, which a test adds with writePlan or readPlan. The state folder
// is only named here, not created.
CoursePackage::CoursePackage() {
    // A test may hold more than one package at a time, and each needs its own saves.
    static std::atomic<int> counter = 0;
    // GoogleTest gives null when no test is running, so a package must be created within a test or
    // its fixture, not as a global.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test->name();
    // Names of parameterised tests contain slashes, which would turn into further folder levels.
    std::ranges::replace(name, '/', '_');
    // The process id keeps test processes running side by side apart, and the counter does so for
    // packages within one process.
    folder = fs::temp_directory_path() / ("course-player-" + std::to_string(getpid()) + "-" +
                                          std::to_string(counter++) + "-" + name);
    // A process that was killed may have left a folder under the same id, and its old saves would
    // then be picked up by this test.
    fs::remove_all(folder);
    fs::create_directories(folder);
    stateDir = folder / "state";

    std::string records;
    // Pads or cuts each record to exactly 40 bytes with no line ends, so record n starts at byte
    // (n - 1) * 40: the lesson, record 10, at 360.
    for (const std::string& record : kRecords)
        records += (record + std::string(40, ' ')).substr(0, 40);
    writeFile(folder / "course.txt", records);
    // These numbers count from 1 and must match the order of kRecords.
    writeFile(folder / "course.txt.labels.json",
              R"({"welcome": 1, "welcome.end": 4, "menu": 5, "lesson": 10, "lesson.end": 12,
                  "lesson2": 13, "lesson2.end": 15, "quiz": 16, "closing": 29,
                  "closing.end": 32})");
    writeBytes(folder / "KLGO.SCR", course::testing::solidPictureFile(16, 8, 2));
    writeBytes(folder / "LOGO.SCR", course::testing::solidPictureFile(16, 8, 1));
    writeBytes(folder / "CHNK.SCR", course::testing::solidPictureFile(4, 4, 3));
}

CoursePackage::~CoursePackage() {
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test run.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// The file name is fixed, so a second call replaces the plan written before.
fs::path CoursePackage::writePlan(const std::string& text) const {
    writeFile(folder / "course.toml", text);
    return folder / "course.toml";
}

CoursePlan CoursePackage::readPlan(const std::string& text) const {
    return readCoursePlan(writePlan(text), course::moduleTable());
}

PlayRun play(const CoursePlan& plan, const fs::path& stateDir, const std::string& keys,
             std::optional<Learner> learner, bool restart, bool hostOwnsLearner) {
    // Front end, console and driver are new for each call; progress passes from one play to the
    // next through stateDir, so a test resumes a course by giving the same folder again.
    headless::HeadlessFrontEnd frontEnd(headless::parseKeyScript(keys, "test keys"));
    pc::Console console(frontEnd);
    frontEnd.start(console);
    const ProgressStore store(stateDir, plan.id, saveBaseState(plan));
    // Declared outside the try block because the driver writes to it and the text is read after
    // the driver is gone.
    std::ostringstream notes;
    PlayRun run;
    try {
        CourseDriver driver(plan, course::moduleTable(), store, console, notes);
        // Has to be set before run, which plays the whole course.
        if (hostOwnsLearner)
            driver.hostOwnsLearner();
        driver.run(learner, restart);
    } catch (const pc::InputEnded&) {
        // Running out of keys is a normal way for a play to end, and the screen is still collected
        // below. Other exceptions go through to the test.
        run.keysRanOut = true;
    }
    run.screenText = pc::screenText(console.adapter());
    run.notes = notes.str();
    run.tones = static_cast<int>(console.speaker().tones().size());
    return run;
}

std::string screenOf(const PlayRun& run) {
    std::string text;
    for (const std::string& line : run.screenText)
        text += line + "\n";
    return text;
}

std::string readText(const fs::path& file) {
    // With a missing file nothing is copied into the text, which gives the empty string.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace player::testing

// The module life cycle and `course module`: one hand-off per run, modules found by name,
// and a hand-written state file run through the command with a module of the tests' own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/command_line.h"
#include "app/usage_error.h"
#include "framework/course_error.h"
#include "framework/state_file.h"
#include "pc/frontend.h"
#include "tests/framework/test_module.h"

namespace course {
namespace {

using app::runCommandLine;
using app::UsageError;
using ::testing::HasSubstr;
using testing::lifeCycle;
using testing::ModuleFixture;
using testing::runSteps;
using testing::TestModule;

// Both no hand-off and a second one are a logic_error. Handing off twice to the same program is
// refused as well, since it is the count that matters. A single hand-off gives its target as the
// run's result.
TEST(ModuleLifeCycle, AModuleMustHandOffExactlyOnce) {
    EXPECT_THROW(runSteps([](TestModule&) {}, ModuleFixture{}), std::logic_error);
    EXPECT_THROW(runSteps(
                     [](TestModule& m) {
                         m.handOff("driver");
                         m.handOff("driver");
                     },
                     ModuleFixture{}),
                 std::logic_error);
    EXPECT_EQ(runSteps([](TestModule& m) { m.handOff("topicmenu"); }, ModuleFixture{}).handedOffTo,
              "topicmenu");
}

TEST(ModuleTable, FindsModulesByNameAndNamesAnUnknownOne) {
    EXPECT_EQ(findModule(moduleTable(), "custplan").name, "custplan");
    // Adding a module to the table or removing one means changing this count.
    EXPECT_EQ(moduleTable().size(), 13u);
    try {
        // One letter away from a real name, so a near match must not be accepted. The error has to
        // quote the name that was asked for.
        findModule(moduleTable(), "custplam");
        FAIL() << "no error";
    } catch (const CourseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"custplam\""));
    }
    // An empty name is an unknown module, not a request for some default.
    EXPECT_THROW(findModule(moduleTable(), ""), CourseError);
}

// Blanks are skipped even between digits, so "2 5" is 25. Reading stops at the first character
// that can't belong to a number: "12x" is 12 and "x12" is 0. A fraction is rounded, 7.6 to 8, and
// a number too large for an int becomes the largest int.
TEST(NumericValue, ReadsADecimalNumberFromTheStartAsVal) {
    const std::pair<const char*, int> cases[] = {
        {"2539", 2539}, {"25", 25}, {"  39", 39}, {"0", 0},
        {"", 0},        {"x12", 0}, {"12x", 12},  {"-7", -7},
        {"2 5", 25},    {"7.6", 8}, {"+3", 3},    {"99999999999", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(numericValue(text), value) << text;
}

// The test module of `course module`: the page pause, "CONTENT" on row 1, then the next
// page's pause mode and prompt position, as a lesson module ends.
std::unique_ptr<Module> createPauseTest(ModuleContext& context) {
    // lifeCycle runs the pause first and skips these steps if the learner quits there, so a
    // changed promptPos or "CONTENT" on the screen proves that the pause was passed.
    return std::make_unique<TestModule>(context, lifeCycle([](TestModule& m) {
                                            m.moveCursor(1, 1);
                                            m.writeText("CONTENT");
                                            m.state.promptPos = "2479";
                                            // With the hand-written state this is 16 + 2 = 18,
                                            // which differs from the 19 the run starts with.
                                            m.state.pauseMode =
                                                m.state.pausePartA + m.state.pausePartB;
                                        }));
}

// The command gets this table in place of the real one, so "pausetest" is the one name it knows in
// these tests.
constexpr ModuleEntry kTestModules[] = {
    {"pausetest", createPauseTest, [] { return ModuleTables{}; }}};

// Gives each test its own folder with a fresh state.json, and removes the folder with all outputs
// afterwards.
class ModuleCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("course-module-command-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        // A state written by hand, as short as the module needs.
        std::ofstream(folder_ / "state.json") << R"({
  "format": 1,
  "valTrue": -1,
  "nextProgram": "driver",
  "pauseMode": 19,
  "promptText": "PRESS SPACE",
  "promptPos": "2410",
  "pausePartA": 16,
  "pausePartB": 2
})";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Runs `course module ARGS` with the test table, as main would.
    void run(std::vector<std::string> arguments) {
        // The subcommand goes in front, so callers pass just what follows "module".
        arguments.insert(arguments.begin(), "module");
        runCommandLine(std::move(arguments), kTestModules);
    }

    std::string in(const std::string& name) const { return (folder_ / name).string(); }

    // One entry for each line of screen.txt. A file that can't be opened gives an empty list, so a
    // test should check the size before it takes a row.
    std::vector<std::string> screenLines() const {
        std::ifstream file(folder_ / "screen.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    // The arguments followed by the state and the outputs, all in the test's folder.
    std::vector<std::string> withOutputs(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(),
                         {"--state", in("state.json"), "--state-out", in("out.json"),
                          "--screen-text", in("screen.txt"), "--dump", in("screen.dump")});
        return arguments;
    }

    std::filesystem::path folder_;
};

TEST_F(ModuleCommand, RunsToTheHandOffAndWritesTheStateAsTheModuleLeftIt) {
    ::testing::internal::CaptureStdout();
    // The pause passes over "x" and the Up key, and the space ends it. The pause of kind 3 also
    // takes Q, but none is typed, so quitRequested stays 0.
    run(withOutputs({"pausetest", "--keys", "x{Up} "}));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "pausetest handed off to driver\n");
    const CourseState state = loadStateFile(folder_ / "out.json");
    EXPECT_EQ(state.pauseKind, 3);
    EXPECT_EQ(state.quitRequested, 0);
    // The value set by the content, not the 19 that was loaded: the state is written after the
    // module's last step.
    EXPECT_EQ(state.pauseMode, 18);
    EXPECT_EQ(state.promptPos, "2479");
    EXPECT_EQ(state.nextProgram, "driver");
    ASSERT_EQ(screenLines().size(), 25u);
    EXPECT_EQ(screenLines()[0], "CONTENT");
    // The dump: character and attribute for each cell of the 40-column text screen.
    std::ifstream dumpFile(folder_ / "screen.dump", std::ios::binary);
    const std::string dump{std::istreambuf_iterator<char>(dumpFile), {}};
    // 40 columns by 25 rows by 2 bytes for each cell. The ASSERT stops the test before a short
    // dump is indexed.
    ASSERT_EQ(dump.size(), 2000u);
    std::string row1;
    // Characters are at the even offsets, with each cell's attribute in the byte after it.
    for (std::size_t i = 0; i < 7; ++i)
        row1 += dump[2 * i];
    EXPECT_EQ(row1, "CONTENT");
}

TEST_F(ModuleCommand, QuitAtTheKindThreePauseHandsOffAtOnce) {
    ::testing::internal::CaptureStdout();
    // A small q counts as Q. The content is then skipped, so promptPos keeps its loaded "2410" and
    // row 1 stays empty, while the module still hands off.
    run(withOutputs({"pausetest", "--keys", "q"}));
    ::testing::internal::GetCapturedStdout();
    const CourseState state = loadStateFile(folder_ / "out.json");
    EXPECT_EQ(state.quitRequested, -1);
    // Neither the loaded 19 nor the content's 18: quitting at the pause leaves the mode at 0.
    EXPECT_EQ(state.pauseMode, 0);
    EXPECT_EQ(state.promptPos, "2410");
    EXPECT_EQ(screenLines()[0], "");
}

TEST_F(ModuleCommand, KeysRunningOutStillWriteTheOutputsAndTheState) {
    // "x" doesn't end the pause and no key follows, so InputEnded comes out of the command. The
    // files are written all the same, with the state as it stood at the pause: the kind is worked
    // out, but pauseMode is still 19.
    EXPECT_THROW(run(withOutputs({"pausetest", "--keys", "x"})), pc::InputEnded);
    const CourseState state = loadStateFile(folder_ / "out.json");
    EXPECT_EQ(state.pauseMode, 19);
    EXPECT_EQ(state.pauseKind, 3);
    EXPECT_EQ(screenLines().size(), 25u);
}

TEST_F(ModuleCommand, BadInputIsAnErrorBeforeTheModuleRunsAndWritesNothing) {
    // Replaces the state file from SetUp with one whose pauseMode is a string where a number
    // belongs.
    std::ofstream(folder_ / "state.json") << R"({"pauseMode": "3"})";
    EXPECT_THROW(run(withOutputs({"pausetest"})), CourseError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.json"));
    // The bad state file is still in place, so getting a UsageError here shows that the module
    // name is checked before the state is loaded.
    EXPECT_THROW(run(withOutputs({"nosuch"})), UsageError);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "screen.txt"));
}

TEST_F(ModuleCommand, ListsTheModulesOfItsTable) {
    ::testing::internal::CaptureStdout();
    // Listing needs no state file and no outputs, so the arguments are given without withOutputs.
    run({"--list"});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "pausetest\n");
}

}  // namespace
}  // namespace course

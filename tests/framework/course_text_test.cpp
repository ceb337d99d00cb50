// The course text service: the record file's checks, the record buffer, record ranges,
// blocks ended by the marker, and colour codes inside a line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "framework/course_error.h"
#include "framework/course_text.h"
#include "tests/framework/test_module.h"
#include "tests/modules/module_test_support.h"

namespace course {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using testing::inkColours;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::runSteps;
using testing::TestModule;

// The process id in the name keeps test processes running at the same time apart. Within one
// process a repeated name gives the same path and the earlier file is overwritten, so each caller
// removes its file when done.
std::filesystem::path writeFile(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("course-text-test-" + std::to_string(::getpid()) + "-" + name);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the path. Binary mode keeps every byte as given, which the record sizes
    // depend on.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Turns a CourseError into its message so that tests can match the text. Any other exception
// passes through and fails the test, and an action that throws nothing gives "(no error)", which
// shows up in the failed match.
std::string errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const CourseError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(CourseTextFile, ReadsRecordsByNumberAndNamesTheFileAndRecordInErrors) {
    // Records are 40 bytes each with nothing between them: record 1 is bytes 0 to 39, record 2
    // bytes 40 to 79.
    const auto file = writeFile("two.txt", std::string(40, 'a') + std::string(40, 'b'));
    CourseText text(file);
    EXPECT_EQ(text.recordCount(), 2);
    // Record 2 is read before record 1 to show that reads may go in any order.
    EXPECT_EQ(text.read(2), std::string(40, 'b'));
    EXPECT_EQ(text.read(1), std::string(40, 'a'));
    // Numbers start at 1, so 0 and -1 lie below the first record and 3 is one past the last of
    // two.
    for (const int n : {0, -1, 3}) {
        EXPECT_THAT(errorOf([&] { text.read(n); }),
                    AllOf(HasSubstr(file.string()), HasSubstr("record " + std::to_string(n))));
    }
    std::filesystem::remove(file);
}

// Bytes after the last whole record (a DOS end-of-file byte, a torn copy) are no record:
// the whole records read as they stand, and a read of the part-record is past the end.
TEST(CourseTextFile, APartRecordAtTheEndIsNoRecord) {
    struct Tail {
        const char* name;
        std::string bytes;
        int records;
        const char* note;  // what a read past the end adds
    };
    const std::string three = std::string(40, 'a') + std::string(40, 'b') + std::string(40, 'c');
    const Tail tails[] = {
        {"whole records", three, 3, ""},
        {"a DOS end-of-file byte", three + "\x1A", 3,
         " (the 1 byte after them is no whole record)"},
        {"a torn record", three + std::string(39, 'd'), 3,
         " (the 39 bytes after them are no whole record)"},
        {"nothing but a part-record", "\x1A", 0, " (the 1 byte after them is no whole record)"},
    };
    for (const Tail& tail : tails) {
        const auto file = writeFile("tail.txt", tail.bytes);
        CourseText text(file);
        EXPECT_EQ(text.recordCount(), tail.records) << tail.name;
        // The part-record is whatever follows the whole ones: for the torn record, 3 * 40 = 120
        // skips to the 39 'd' bytes. With whole records alone, substr at exactly the string's
        // length gives an empty string and does not throw.
        EXPECT_EQ(text.partRecord(), tail.bytes.substr(static_cast<std::size_t>(tail.records) * 40))
            << tail.name;
        // The case with nothing but a part-record has no record 3 to read.
        if (tail.records == 3) {
            EXPECT_EQ(text.read(3), std::string(40, 'c')) << tail.name;
        }
        // The first number past the end. For the file with no whole record this is 1, and the
        // message then gives the range as 1..0.
        const int past = tail.records + 1;
        EXPECT_EQ(errorOf([&] { text.read(past); }), "course text " + file.string() + ": record " +
                                                         std::to_string(past) +
                                                         " is outside the file's records 1.." +
                                                         std::to_string(tail.records) + tail.note)
            << tail.name;
        std::filesystem::remove(file);
    }
}

TEST(CourseTextFile, RefusesAMissingFile) {
    // Creating the file and then removing it leaves a path of the usual form that is known not to
    // exist.
    const auto missing = writeFile("missing.txt", "");
    std::filesystem::remove(missing);
    // The braces matter: with parentheses the statement would declare a new variable named missing
    // instead of opening the path.
    EXPECT_THAT(errorOf([&] { CourseText{missing}; }),
                AllOf(HasSubstr(missing.string()), HasSubstr("no such file")));
    // A CourseText made without a file can exist, but a read from it is a CourseError that still
    // names the record asked for.
    CourseText none;
    EXPECT_THAT(errorOf([&] { none.read(1); }), HasSubstr("record 1"));
}

// A fixture with the given records and everything else at its default. The records may be shorter
// than 40 characters, as most are below.
ModuleFixture textFixture(std::vector<std::string> records) {
    ModuleFixture fixture;
    fixture.records = std::move(records);
    return fixture;
}

TEST(RecordBuffer, MustBeAttachedBeforeTheFirstRead) {
    const auto steps = [](TestModule& m) { m.readTextRecord(1); };
    EXPECT_THROW(runSteps(steps, textFixture({"line"})), std::logic_error);
}

TEST(RecordBuffer, HoldsTheLastRecordReadPaddedTo40) {
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            m.attachRecordBuffer();
            m.readTextRecord(2);
            // The run's result carries the course state, so the buffer is copied into a state
            // field to be checked after the module has ended.
            m.state.answerKey = m.recordBuffer;
            m.handOff(m.state.nextProgram);
        },
        textFixture({"first", "second"}));
    // "second" has 6 characters, so 34 spaces fill it up to 40.
    EXPECT_EQ(run.state.answerKey, "second" + std::string(34, ' '));
}

TEST(RecordBuffer, AReadPastTheEndIsACourseErrorNamingTheRecord) {
    // The fixture has two records, so the read of record 3 throws and the steps need no hand-off.
    const auto steps = [](TestModule& m) {
        m.attachRecordBuffer();
        m.readTextRecord(3);
    };
    EXPECT_THAT(errorOf([&] {
                    runSteps(steps, textFixture({"a", "b"}));
                }),
                AllOf(HasSubstr("course.txt"), HasSubstr("record 3")));
}

TEST(ShowRecordRange, ShowsAWindowOfEachRecordOnSuccessiveRows) {
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            m.attachRecordBuffer();
            // The arguments are first and last record, first row, column, first character and
            // width. Records 2 and 3 go on rows 5 and 6 from column 4, showing characters 3 to 8:
            // "cdefgh" and "234567" after three blanks.
            m.showRecordRange(2, 3, 5, 4, 3, 6);
            // A first record after the last is an empty range: nothing is drawn on row 10 and it
            // is no error.
            m.showRecordRange(3, 2, 10, 1, 1, 40);
            // The window starts at character 38 and asks for 10, but a record ends at 40, so just
            // "END" is left to show.
            m.showRecordRange(1, 1, 12, 1, 38, 10);
            m.handOff(m.state.nextProgram);
        },
        textFixture({std::string(37, '.') + "END", "abcdefghij", "0123456789"}));
    EXPECT_EQ(run.screenText[4], "   cdefgh");
    EXPECT_EQ(run.screenText[5], "   234567");
    EXPECT_EQ(run.screenText[9], "");
    EXPECT_EQ(run.screenText[11], "END");
}

struct BlockCase {
    const char* name;
    bool showMarker;
    std::vector<std::string> expectedRows;  // rows 1, 2, ...
    // The record after the second block's marker. The marker is record 4, so both cases expect 5,
    // whether or not it is shown.
    int next;
};

class ShowRecordBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(ShowRecordBlock, ShowsUpToTheMarkerAndReturnsTheNextBlock) {
    const BlockCase& c = GetParam();
    // Block 1: a marker record at once; block 2: two lines and a marker.
    const auto records = std::vector<std::string>{">first end", "one", "two", ">second end", "x"};
    const ModuleRun run = runSteps(
        [&c](TestModule& m) {
            m.attachRecordBuffer();
            // The marker is record 1 itself, so this block has no lines and returns 2, where the
            // next call starts. That call puts "one" and "two" on rows 3 and 4, and row 5 gets the
            // marker if it is shown.
            const int second = m.showRecordBlock(1, 1, 1, 1, 20, c.showMarker);
            const int after = m.showRecordBlock(second, 3, 1, 1, 20, c.showMarker);
            // The return value leaves the module through a state field, as the steps themselves
            // return nothing.
            m.state.textLast = after;
            m.handOff(m.state.nextProgram);
        },
        textFixture(records));
    for (std::size_t i = 0; i < c.expectedRows.size(); ++i) {
        EXPECT_EQ(run.screenText[i], c.expectedRows[i]) << "row " << i + 1;
    }
    EXPECT_EQ(run.state.textLast, c.next);
}

// The case names become part of the test names, where GoogleTest accepts letters, digits and
// underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Markers, ShowRecordBlock,
    ::testing::Values(
        BlockCase{"marker_not_shown", false, {"", "", "one", "two", ""}, 5},
        BlockCase{"marker_shown", true, {">first end", "", "one", "two", ">second end"}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The block reads on for a marker after records 1 and 2, and the missing record 3 is an error
// rather than a quiet end of the block.
TEST(ShowRecordBlock, ABlockWithoutAMarkerRunsToTheEndOfTheFile) {
    const auto steps = [](TestModule& m) {
        m.attachRecordBuffer();
        m.showRecordBlock(1, 1, 1, 1, 20, false);
    };
    EXPECT_THAT(errorOf([&] { runSteps(steps, textFixture({"a", "b"})); }), HasSubstr("record 3"));
}

TEST(WriteColouredLine, ACodeAtTheEndOfALineColoursTheLinesAfterIt) {
    // A byte above 128 that gives no text colour (132: colour 4) is shown as its character.
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            m.setScreenMode(1);
            m.moveCursor(1, 1);
            // The literal is split because "\x81B" would be read as one longer hex escape. The
            // last argument is the base that codes count from: 129 - 128 selects colour 1 and 130
            // - 128 colour 2.
            m.writeColouredLine(
                "A\x81"
                "B\x84\x82",
                1, 5, 128);
            m.moveCursor(2, 1);
            m.writeText("C");
            m.moveCursor(3, 1);
            // With base 228 the byte \xE4, which is 228, selects colour 0. The window of
            // characters 3 to 5 leaves out "xy".
            m.writeColouredLine("xyz\xE4W", 3, 5, 228);
            m.handOff(m.state.nextProgram);
        },
        ModuleFixture{});
    // A colour code takes up a column that stays blank: "A" is in column 1, the code in 2, "B" in
    // 3 and the shown character in 4.
    EXPECT_EQ(run.screenText[0], "A B\xC3\xA4");
    // "A" comes before any code and so has the colour in force when the line began.
    EXPECT_EQ(inkColours(run, 1, 1), std::set<int>{3});
    EXPECT_EQ(inkColours(run, 1, 3), std::set<int>{1});
    // "C" was written by writeText, with no code of its own: the colour set at the end of row 1
    // carried over.
    EXPECT_EQ(inkColours(run, 2, 1), std::set<int>{2});
    // Characters 3..5 only: "z", the code for colour 0, then "W" drawn in colour 0.
    EXPECT_EQ(run.screenText[2], "z");
    EXPECT_EQ(run.state.textColourCell, 0);
}

}  // namespace
}  // namespace course

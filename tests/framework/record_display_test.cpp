// Record ranges and blocks that would run past the last screen row: refused as course
// errors naming the text, where the display would name only the row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/course_error.h"
#include "tests/framework/test_module.h"

namespace course {
namespace {

using ::testing::HasSubstr;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::runSteps;
using testing::TestModule;

ModuleFixture recordsFixture(std::vector<std::string> records) {
    ModuleFixture fixture;
    fixture.records = std::move(records);
    return fixture;
}

TEST(ShowRecordRange, ARecordPastRow25IsACourseErrorNamingTheRecords) {
    const auto steps = [](TestModule& m) {
        m.attachRecordBuffer();
        // Records 2, 3 and 4 take rows 23, 24 and 25, so record 5 is the first without a row. The
        // steps have no hand-off because the error must end them.
        m.showRecordRange(2, 5, 23, 1, 1, 40);
    };
    EXPECT_THAT(
        [&] {
            runSteps(steps, recordsFixture({"a", "b", "c", "d", "e"}));
        },
        ::testing::ThrowsMessage<CourseError>(
            HasSubstr("records 2 to 5 shown from row 23: record 5 would need row 26")));
}

TEST(ShowRecordRange, RecordsEndingOnRow25AreShown) {
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            m.attachRecordBuffer();
            // Three records from row 23 fill rows 23 to 25, the longest range that fits from
            // there. The last one is then found at index 24.
            m.showRecordRange(1, 3, 23, 1, 1, 40);
            m.handOff(m.state.nextProgram);
        },
        recordsFixture({"a", "b", "c"}));
    EXPECT_EQ(run.screenText[24], "c");
}

TEST(ShowRecordBlock, ALineToShowPastRow25IsACourseErrorNamingTheBlock) {
    // A marker that is shown takes a row like any other record. From row 24 the third record is
    // therefore one too many in both lists: the marker itself when it is shown, an ordinary "c"
    // when it is not.
    for (const bool showMarker : {false, true}) {
        const auto steps = [showMarker](TestModule& m) {
            m.attachRecordBuffer();
            m.showRecordBlock(1, 24, 1, 1, 40, showMarker);
        };
        const std::vector<std::string> records =
            showMarker ? std::vector<std::string>{"a", "b", ">end"}
                       : std::vector<std::string>{"a", "b", "c", ">end"};
        EXPECT_THAT([&] { runSteps(steps, recordsFixture(records)); },
                    ::testing::ThrowsMessage<CourseError>(
                        HasSubstr("block from record 1 shown from row 24 has no \">\" marker by "
                                  "row 25: record 3 would need row 26")))
            << showMarker;
    }
}

TEST(ShowRecordBlock, AMarkerNotShownMayFallPastRow25) {
    const ModuleRun run = runSteps(
        [](TestModule& m) {
            m.attachRecordBuffer();
            // The return value is put into the state so that it can be read after the run. Records
            // 1 and 2 take rows 24 and 25, record 3 is the marker and needs no row, and the result
            // is 4, the record after it.
            m.state.textLast = m.showRecordBlock(1, 24, 1, 1, 40, false);
            m.handOff(m.state.nextProgram);
        },
        recordsFixture({"a", "b", ">end"}));
    EXPECT_EQ(run.screenText[24], "b");
    EXPECT_EQ(run.state.textLast, 4);
}

}  // namespace
}  // namespace course

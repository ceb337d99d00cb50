// The checker and the modules agree: for every module, the course text the checker calls
// its worst case (every window it says a module shows filled to its last character, down
// to the last row it allows) passes the checker with no finding, and the module, run
// headless on that text, shows each record exactly where the checker promised.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "modules/bcfquiz/bcfquiz_tables.h"
#include "modules/custplan/custplan_tables.h"
#include "modules/obfchart/obfchart_tables.h"
#include "modules/registry.h"
#include "modules/signon/page_layout.h"
#include "pc/cp437.h"
#include "tests/support/module_harness.h"
#include "tools/course_check.h"
#include "tools/picture_png.h"

namespace {

namespace fs = std::filesystem;
using course::RangeEnd;
using course::RecordRange;

constexpr int kTextFirst = 3;
constexpr int kRecordCount = 90;

// The characters a window fills, told apart by record and position.
char patternAt(int record, int position) {
    constexpr std::string_view kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    return kCharacters[static_cast<std::size_t>(record * 7 + position) % kCharacters.size()];
}

// How many characters of a range's window reach the screen: the rest would run past the
// last column, which the checker refuses.
int visibleLength(const RecordRange& range) {
    return std::min(range.window.length, range.screenColumns - range.window.column + 1);
}

int lastRecordOf(const RecordRange& range, int textLast) {
    return range.last(kTextFirst, textLast);
}

struct WorstCase {
    const char* module;
    // Keys that bring the module to the screen the ranges below are on.
    const char* keys;
    // The module's ranges shown on that screen, by their descriptions.
    std::vector<std::string_view> shown;
    // A cell that changes while the module waits (an answer field's blinking mark).
    std::function<bool(int row, int column)> unsteadyCell = [](int, int) { return false; };
};

struct Fixture {
    std::vector<std::string> records;
    int textLast = kTextFirst;
    std::vector<RecordRange> ranges;
};

// Every range the module shows on a row of its own, filled to its full window; a range
// that ends at textLast sets textLast so that it reaches its last row.
Fixture worstCaseText(std::string_view module) {
    Fixture fixture;
    fixture.records.assign(kRecordCount, std::string(40, ' '));
    const course::ModuleEntry& entry = course::findModule(course::moduleTable(), module);
    for (const RecordRange& range : entry.tables().ranges) {
        fixture.ranges.push_back(range);
        if (range.lastFrom == RangeEnd::FromLast)
            fixture.textLast = range.first(kTextFirst) + range.window.lastRow - range.window.row;
    }
    for (const RecordRange& range : fixture.ranges) {
        if (range.lastFrom == RangeEnd::FromFirst)
            fixture.textLast = std::max(fixture.textLast, lastRecordOf(range, kTextFirst));
    }
    // A record that two ranges show (a list line and the same line on the chart) is filled
    // as far as both show it.
    std::vector<int> from(kRecordCount + 1, 41);
    std::vector<int> to(kRecordCount + 1, 40);
    for (const RecordRange& range : fixture.ranges) {
        for (int n = range.first(kTextFirst); n <= lastRecordOf(range, fixture.textLast); ++n) {
            const auto k = static_cast<std::size_t>(n);
            from[k] = std::min(from[k], range.window.start);
            to[k] = std::min(to[k], range.window.start + visibleLength(range) - 1);
        }
    }
    for (int n = 1; n <= kRecordCount; ++n) {
        for (int position = from[static_cast<std::size_t>(n)];
             position <= to[static_cast<std::size_t>(n)]; ++position) {
            fixture.records.at(static_cast<std::size_t>(
                n - 1))[static_cast<std::size_t>(position - 1)] = patternAt(n, position);
        }
    }
    return fixture;
}

// What the checker demands of a record besides its window: custplan's blanks and the
// column its right block covers, obfchart's feature letters.
void meetModuleRules(std::string_view module, Fixture& fixture) {
    if (module == "custplan") {
        for (std::size_t q = 0; q < course::custplan::kItems.size(); ++q) {
            const auto& item = course::custplan::kItems[q];
            std::string& record = fixture.records.at(static_cast<std::size_t>(
                kTextFirst + course::custplan::itemRecordOffset(static_cast<int>(q) + 1) - 1));
            record.replace(static_cast<std::size_t>(course::custplan::blankCharacter(item) - 1), 4,
                           course::custplan::kBlank);
        }
        for (const RecordRange& left :
             {course::custplan::kLeftItems, course::custplan::kLeftCategory}) {
            for (int n = left.first(kTextFirst); n <= left.last(kTextFirst, 0); ++n)
                fixture.records.at(static_cast<std::size_t>(n - 1))[39] = ' ';
        }
        // The right-hand items on the rows of items 1 to 3, which cover their first column.
        const RecordRange& right = course::custplan::kRightItems;
        for (int k = 0; k < 3; ++k)
            fixture.records.at(static_cast<std::size_t>(right.first(kTextFirst) + k - 1))[0] = ' ';
    }
    if (module == "bcfquiz") {
        using namespace course::bcfquiz;
        std::string& answerLine = fixture.records.at(
            static_cast<std::size_t>(kPage.first(kTextFirst) + kAnswerRow - kPage.window.row - 1));
        answerLine.replace(static_cast<std::size_t>(kAnswerColumn - kPage.window.column),
                           kAnswerColumns, std::string(kAnswerColumns, ' '));
        // The benefit feedback at its longest.
        fixture.textLast = kTextFirst + kBenefitBlockOffset + kMostFeedbackRecords - 1;
    }
    if (module == "obfchart") {
        using namespace course::obfchart;
        for (const RecordRange& range : {kObjectiveInstructions[0], kObjectiveInstructions[1],
                                         kObjectiveInstructions[2], kBenefitInstructions}) {
            const int n = range.first(kTextFirst) + kLetterBoxRow - range.window.row;
            if (n <= range.last(kTextFirst, 0)) {
                fixture.records.at(static_cast<std::size_t>(n - 1))
                    .replace(static_cast<std::size_t>(range.window.start + kLetterBoxColumn -
                                                      range.window.column - 1),
                             kLetterBoxWidth, std::string(kLetterBoxWidth, ' '));
            }
        }
        const RecordRange& features = course::obfchart::kFeatureList;
        for (int k = 0; k < 5; ++k) {
            fixture.records.at(static_cast<std::size_t>(features.first(kTextFirst) + k - 1))[1] =
                static_cast<char>('A' + k);
        }
    }
}

// The character in a cell of the text or graphics screen, as the screen text reads it.
char cellAt(const course::testing::ModuleRun& run, int row, int column) {
    const std::string line =
        pc::utf8ToCp437(run.screenText.at(static_cast<std::size_t>(row - 1))).value_or("");
    const auto at = static_cast<std::size_t>(column - 1);
    return at < line.size() ? line[at] : ' ';
}

class CheckerAgreement : public ::testing::TestWithParam<WorstCase> {
  protected:
    fs::path folder = fs::temp_directory_path() / ("checker_agreement_" + std::to_string(getpid()));

    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }

    // A small picture in the background colour, so no picture hides a character.
    static std::vector<std::uint8_t> blankPicture() {
        return tools::pictureFileBytes({4, 2, std::vector<std::uint8_t>(8, 0)});
    }
};

TEST_P(CheckerAgreement, ModuleShowsTheWorstCaseWhereTheCheckerSaysItWill) {
    const WorstCase& c = GetParam();
    Fixture text = worstCaseText(c.module);
    meetModuleRules(c.module, text);

    course::CourseState state = course::testing::ModuleFixture::driverState();
    state.textFirst = kTextFirst;
    state.textLast = text.textLast;
    state.promptPos = "2539";
    // The page pause waits for the space bar, the first key of every script below.
    state.pauseMode = 1;
    state.graphicsMode = 1;
    state.spacePrompt = "Press the space bar";
    // Text in colours that stand out from the background, on every page.
    for (int k = 1; k <= 4; ++k)
        state.drawColour(k) = 1 + k % 3;
    for (int k = 1; k <= 19; ++k)
        state.colourTable(k) = k == 1 || k == 8 || k == 16 || k == 17 || k == 19 ? 0 : 7;

    tools::CourseToCheck course;
    course.records = text.records;
    course.pictureFolder = folder;
    course.firstStep = "page";
    for (const course::ModulePicture& picture : course::modulePictures()) {
        const std::vector<std::uint8_t> bytes = blankPicture();
        std::ofstream(folder / picture.file.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    tools::StepToCheck step;
    step.id = "page";
    step.module = c.module;
    step.state = state;
    course.steps = {step};
    std::vector<std::string> findings;
    for (const tools::CheckFinding& finding : tools::checkCourse(course))
        findings.push_back(finding.text());
    EXPECT_THAT(findings, ::testing::IsEmpty()) << "the worst case is not clean";

    course::testing::ModuleFixture fixture;
    fixture.state = state;
    fixture.records = text.records;
    for (const course::ModulePicture& picture : course::modulePictures())
        fixture.pictures[std::string(picture.file.name)] = blankPicture();
    fixture.keys = c.keys;
    const course::testing::ModuleRun run = course::testing::runModule(c.module, fixture);

    // Every character of a record that the checker says is shown stands in its cell; a
    // blank may be left to what another window writes there.
    int checked = 0;
    for (const RecordRange& range : text.ranges) {
        if (std::ranges::find(c.shown, range.what) == c.shown.end())
            continue;
        const int first = range.first(kTextFirst);
        for (int n = first; n <= lastRecordOf(range, text.textLast); ++n) {
            const int row = range.window.row + n - first;
            const std::string& record = text.records.at(static_cast<std::size_t>(n - 1));
            for (int k = 0; k < visibleLength(range); ++k) {
                const char expected =
                    record.at(static_cast<std::size_t>(range.window.start - 1 + k));
                const int column = range.window.column + k;
                if (expected == ' ' || c.unsteadyCell(row, column))
                    continue;
                EXPECT_EQ(cellAt(run, row, column), expected)
                    << range.what << ", record " << n << " character " << range.window.start + k
                    << " at row " << row << ", column " << column;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no range of " << c.module << " was on the screen";
    if (HasFailure()) {
        for (const std::string& line : run.screenText)
            std::cerr << "|" << line << "\n";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modules, CheckerAgreement,
    ::testing::Values(WorstCase{"featbene", " ", {"the heading", "a statement of screen 1"}},
                      WorstCase{"situation", " ", {"the title"}},
                      WorstCase{"situation", "  ", {"the explanations' heading"}},
                      WorstCase{"bcfquiz", " ", {"the question page"}},
                      WorstCase{"factpics", " ", {"the heading"}},
                      WorstCase{"penwords", " ", {"a top line", "a bottom line"}},
                      WorstCase{"penbenefits", " ", {"the text line"}},
                      WorstCase{"custplan",
                                " ",
                                {"an item line", "a category line", "a choice line"},
                                // Item 1 is asked: its answer field's mark blinks on its blank.
                                [](int row, int column) {
                                    const course::custplan::Item& asked =
                                        course::custplan::kItems.front();
                                    return row == asked.row && column == asked.answerColumn;
                                }},
                      WorstCase{"obfchart",
                                " ",
                                {"an objective line", "a feature line of the list",
                                 "objective 1's instructions"}}),
    [](const auto& info) { return std::string(info.param.module) + std::to_string(info.index); });

}  // namespace

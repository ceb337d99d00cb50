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

#include "framework/page_pause.h"
#include "modules/bcfquiz/bcfquiz_tables.h"
#include "modules/custplan/custplan_tables.h"
#include "modules/letterquiz/letterquiz_tables.h"
#include "modules/obfchart/obfchart_tables.h"
#include "modules/registry.h"
#include "modules/showcase/showcase_tables.h"
#include "modules/signon/page_layout.h"
#include "modules/signon/signon_tables.h"
#include "modules/topicmenu/topicmenu_tables.h"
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
    const std::string line = pc::utf8ToCp437(run.screenText.at(static_cast<std::size_t>(row - 1)))
                                 .value_or(pc::Cp437Text())
                                 .bytes();
    const auto at = static_cast<std::size_t>(column - 1);
    return at < line.size() ? line[at] : ' ';
}

// A small picture in the background colour, so no picture hides a character.
std::vector<std::uint8_t> blankPicture() {
    return tools::pictureFileBytes({4, 2, std::vector<std::uint8_t>(8, 0)});
}

// The state a driver would leave for a page: a space bar pause and colours that stand out
// from the background.
course::CourseState pageState(int textLast) {
    course::CourseState state = course::testing::ModuleFixture::driverState();
    state.textFirst = kTextFirst;
    state.textLast = textLast;
    state.promptPos = "2539";
    // The page pause waits for the space bar, the first key of every script here.
    state.pauseMode = 1;
    state.pauseKind = 1;
    state.graphicsMode = 1;
    state.spacePrompt = "Press the space bar";
    for (int k = 1; k <= 4; ++k)
        state.drawColour(k) = 1 + k % 3;
    for (int k = 1; k <= 19; ++k)
        state.colourTable(k) = k == 1 || k == 8 || k == 16 || k == 17 || k == 19 ? 0 : 3;
    return state;
}

class Agreement {
  protected:
    fs::path folder = fs::temp_directory_path() / ("checker_agreement_" + std::to_string(getpid()));

    Agreement() { fs::create_directories(folder); }
    ~Agreement() { fs::remove_all(folder); }

    // What the checker says of one step of `module` over these records.
    std::vector<std::string> findings(std::string_view module, const course::CourseState& state,
                                      const std::vector<std::string>& records,
                                      const std::string& longestName = "") const {
        tools::CourseToCheck course;
        course.records = records;
        course.pictureFolder = folder;
        course.firstStep = "page";
        course.longestName = longestName;
        for (const course::ModulePicture& picture : course::modulePictures()) {
            const std::vector<std::uint8_t> bytes = blankPicture();
            std::ofstream(folder / picture.file.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        tools::StepToCheck step;
        step.id = "page";
        step.module = std::string(module);
        step.state = state;
        course.steps = {step};
        std::vector<std::string> texts;
        for (const course::check::CheckFinding& finding : tools::checkCourse(course))
            texts.push_back(finding.text());
        return texts;
    }

    static course::testing::ModuleRun run(std::string_view module, const course::CourseState& state,
                                          const std::vector<std::string>& records,
                                          const std::string& keys) {
        course::testing::ModuleFixture fixture;
        fixture.state = state;
        fixture.records = records;
        for (const course::ModulePicture& picture : course::modulePictures())
            fixture.pictures[std::string(picture.file.name)] = blankPicture();
        fixture.keys = keys;
        return course::testing::runModule(module, fixture);
    }

    // Characters from..to of a record stand from (row, column) on.
    static void expectShown(const course::testing::ModuleRun& run, const std::string& record,
                            int from, int to, int row, int column, const std::string& what) {
        for (int k = from; k <= to; ++k) {
            const char expected = record.at(static_cast<std::size_t>(k - 1));
            if (expected != ' ') {
                EXPECT_EQ(cellAt(run, row, column + k - from), expected)
                    << what << " character " << k << " at row " << row;
            }
        }
    }

    static void printScreenOnFailure(const course::testing::ModuleRun& run) {
        if (::testing::Test::HasFailure()) {
            for (const std::string& line : run.screenText)
                std::cerr << "|" << line << "\n";
        }
    }
};

class CheckerAgreement : public Agreement, public ::testing::TestWithParam<WorstCase> {};

TEST_P(CheckerAgreement, ModuleShowsTheWorstCaseWhereTheCheckerSaysItWill) {
    const WorstCase& c = GetParam();
    Fixture text = worstCaseText(c.module);
    meetModuleRules(c.module, text);
    const course::CourseState state = pageState(text.textLast);
    EXPECT_THAT(findings(c.module, state, text.records), ::testing::IsEmpty())
        << "the worst case is not clean";
    const course::testing::ModuleRun run = Agreement::run(c.module, state, text.records, c.keys);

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
    printScreenOnFailure(run);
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

class BlockAgreement : public Agreement, public ::testing::Test {};

// A record whose characters from..to hold the pattern, the rest blank.
std::string filled(int n, int from, int to, char first = ' ') {
    std::string record(40, ' ');
    for (int position = from; position <= to; ++position)
        record[static_cast<std::size_t>(position - 1)] = patternAt(n, position);
    if (first != ' ')
        record[0] = first;
    return record;
}

// Each layout with its frame lines, introduction and a first question at their longest.
TEST_F(BlockAgreement, LetterQuizShowsEachLayoutsWorstCase) {
    for (int variant = 1; variant <= 3; ++variant) {
        SCOPED_TRACE("layout " + std::to_string(variant));
        const course::letterquiz::Layout& layout =
            course::letterquiz::kLayouts[static_cast<std::size_t>(variant - 1)];
        using course::letterquiz::kRecordStart;
        std::vector<std::string> records(kTextFirst - 1, std::string(40, ' '));
        const auto add = [&](int from, int to, char first = ' ') {
            records.push_back(filled(static_cast<int>(records.size()) + 1, from, to, first));
        };
        for (int k = 0; k < layout.frameLines; ++k)
            add(1, layout.frameWidth);
        // The last character that reaches the screen's 40th column.
        const int introEnd = std::min(40, kRecordStart + 40 - layout.introColumn);
        for (int k = 0; k < layout.introLines; ++k)
            add(kRecordStart, introEnd);
        const int questionLines = course::letterquiz::mostQuestionLines(layout);
        for (int k = 0; k < questionLines; ++k)
            add(kRecordStart, 40, k + 1 == questionLines ? '>' : ' ');
        course::CourseState state = pageState(static_cast<int>(records.size()));
        state.moduleParam(1) = "1";
        state.moduleParam(2) = "AB";
        state.moduleParam(3) = std::to_string(variant);
        state.moduleParam(4) = "A";
        EXPECT_THAT(findings("letterquiz", state, records), ::testing::IsEmpty());

        const course::testing::ModuleRun run = Agreement::run("letterquiz", state, records, " ");
        int n = kTextFirst;
        for (int k = 0; k < layout.frameLines; ++k, ++n) {
            expectShown(run, records.at(static_cast<std::size_t>(n - 1)), 1, layout.frameWidth,
                        layout.frameRow + k, layout.frameColumn + 1, "frame line");
        }
        for (int k = 0; k < layout.introLines; ++k, ++n) {
            expectShown(run, records.at(static_cast<std::size_t>(n - 1)), kRecordStart, introEnd,
                        layout.introRow + k, layout.introColumn, "introduction");
        }
        for (int k = 0; k < questionLines; ++k, ++n) {
            expectShown(run, records.at(static_cast<std::size_t>(n - 1)), kRecordStart, 40,
                        layout.questionRow + k, layout.questionColumn, "question");
        }
        printScreenOnFailure(run);
    }
}

// The first block down to row 25, clear of the continue prompt written over that row.
TEST_F(BlockAgreement, ShowcaseShowsItsTallestBlock) {
    using course::showcase::kFirstTextRow;
    using course::showcase::kLastTextRow;
    using course::showcase::kTextColumn;
    std::vector<std::string> records(kTextFirst - 1, std::string(40, ' '));
    for (int row = kFirstTextRow; row <= kLastTextRow; ++row) {
        const int n = static_cast<int>(records.size()) + 1;
        std::string record = filled(n, kTextColumn, 40, row == kLastTextRow ? '>' : ' ');
        if (row == course::kContinueRow) {
            record.replace(static_cast<std::size_t>(course::kContinueColumn - 1),
                           course::kContinuePrompt.size(),
                           std::string(course::kContinuePrompt.size(), ' '));
        }
        records.push_back(record);
    }
    records.push_back(filled(static_cast<int>(records.size()) + 1, kTextColumn, 20, '>'));
    const course::CourseState state = pageState(static_cast<int>(records.size()));
    EXPECT_THAT(findings("showcase", state, records), ::testing::IsEmpty());

    const course::testing::ModuleRun run = Agreement::run("showcase", state, records, " ");
    for (int row = kFirstTextRow; row <= kLastTextRow; ++row) {
        expectShown(run, records.at(static_cast<std::size_t>(kTextFirst + row - kFirstTextRow - 1)),
                    kTextColumn, 40, row, kTextColumn, "first block");
    }
    printScreenOnFailure(run);
}

// The title block to row 7 and the introduction to row 24, the topic rows holding the
// menu's own words.
TEST_F(BlockAgreement, TopicMenuShowsItsTallestBlocks) {
    using course::topicmenu::kIntroductionBlock;
    using course::topicmenu::kTitleBlock;
    std::vector<std::string> records(kTextFirst - 1, std::string(40, ' '));
    const auto add = [&](std::string record) { records.push_back(std::move(record)); };
    for (int row = kTitleBlock.row; row <= kTitleBlock.lastRow; ++row) {
        add(filled(static_cast<int>(records.size()) + 1, kTitleBlock.start,
                   kTitleBlock.start + kTitleBlock.length - 1));
    }
    add(std::string(">") + std::string(39, ' '));
    const int introFirst = static_cast<int>(records.size()) + 1;
    for (int row = kIntroductionBlock.row; row <= kIntroductionBlock.lastRow; ++row) {
        std::string record = filled(static_cast<int>(records.size()) + 1, 1, 37);
        for (const course::topicmenu::TopicLine& topic : course::topicmenu::kTopicLines) {
            if (topic.row == row) {
                std::string text(topic.text);
                text.resize(36, ' ');
                record.replace(1, 36, text);
            }
        }
        add(record);
    }
    add(std::string(">") + std::string(39, ' '));
    const course::CourseState state = pageState(static_cast<int>(records.size()));
    EXPECT_THAT(findings("topicmenu", state, records), ::testing::IsEmpty());

    const course::testing::ModuleRun run = Agreement::run("topicmenu", state, records, " ");
    for (int row = kTitleBlock.row; row <= kTitleBlock.lastRow; ++row) {
        expectShown(run,
                    records.at(static_cast<std::size_t>(kTextFirst + row - kTitleBlock.row - 1)),
                    kTitleBlock.start, kTitleBlock.start + kTitleBlock.length - 1, row,
                    kTitleBlock.column, "title");
    }
    for (int row = kIntroductionBlock.row; row <= kIntroductionBlock.lastRow; ++row) {
        expectShown(
            run,
            records.at(static_cast<std::size_t>(introFirst + row - kIntroductionBlock.row - 1)), 1,
            37, row, kIntroductionBlock.column, "introduction");
    }
    printScreenOnFailure(run);
}

// A wrapping page with the longest name sign-in takes: every line stands on the row the
// checker laid it out on, with the text the checker laid out.
TEST_F(BlockAgreement, SignOnShowsThePageTheCheckerLaysOut) {
    const std::string name = std::string(20, 'N') + " " + std::string(20, 'M');
    std::vector<std::string> records(kTextFirst - 1, std::string(40, ' '));
    for (const char* line : {"  Welcome, &9,", "   to the course on customer", "   planning.", "",
                             " *Press the space bar to go on."}) {
        std::string record(line);
        record.resize(40, ' ');
        records.push_back(record);
    }
    course::CourseState state = pageState(static_cast<int>(records.size()));
    state.moduleParam(3) = "8";
    state.moduleParam(4) = "1";
    state.moduleParam(8) = "WW";
    state.insertText(9) = name;
    EXPECT_THAT(findings("signon", state, records, name), ::testing::IsEmpty());

    const std::vector<course::PageLine> lines = course::layOutPage(
        std::span(records).subspan(kTextFirst - 1), kTextFirst, 8, true, state.insertText);
    const course::testing::ModuleRun run = Agreement::run("signon", state, records, " ");
    for (const course::PageLine& line : lines) {
        std::string shown = line.line;
        shown.resize(36, ' ');
        expectShown(run, shown, 3, 36, line.row, course::signon::kTextColumn,
                    "record " + std::to_string(line.record));
    }
    printScreenOnFailure(run);
}

}  // namespace

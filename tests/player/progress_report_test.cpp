// `course progress` as a trainer meets it, through the real program after real runs: the
// summary a learner, one learner's history in words, CSV and JSON with the documented
// columns, the self-contained page (rendered in Chromium), and log fields printed with
// their control characters escaped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/player/course_package.h"
#include "tests/support/course_process.h"
#include "tests/support/page_render.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using course::testing::CourseResult;
using course::testing::runCourse;
using ::testing::HasSubstr;
using ::testing::Not;

// Ann takes both lessons and finishes; a learner whose name holds a comma and a quote
// leaves lesson 1 with Q on its first page.
class ProgressReport : public ::testing::Test {
  protected:
    // Both runs need the plan on disk first. Neither run's exit status is checked here, so a run
    // that goes wrong shows up only as a report that differs from what a test expects.
    void SetUp() override {
        package.writePlan(kPlan);
        playAs("Ann Smith", " 1  2A{Enter} B{Enter} C ");
        playAs("O\"Neil, Bo", " 1q");
    }
    void playAs(const std::string& learner, const std::string& keys) const {
        runCourse({"play", package.folder.string(), "--front", "headless", "--learner", learner,
                   "--keys", keys, "--state-dir", package.stateDir.string()},
                  package.folder);
    }
    // Reads the same state folder that playAs wrote to, which is what ties a report to the runs
    // before it. The result goes back unchecked because a test may want a failure, as the one for
    // Cy Young does with status 1.
    CourseResult progress(std::vector<std::string> options) const {
        std::vector<std::string> arguments{"progress", package.folder.string(), "--state-dir",
                                           package.stateDir.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runCourse(arguments, package.folder);
    }
    CoursePackage package;
};

TEST_F(ProgressReport, TheSummaryHasOneRowALearner) {
    const CourseResult table = progress({});
    ASSERT_EQ(table.status, 0) << table.err;
    // The blanks before each plus sign let column widths vary with the names and values, while the
    // titles and their order stay fixed.
    EXPECT_THAT(table.out, ::testing::ContainsRegex(
                               "learner +first seen +last seen +lessons +quizzes passed +finished "
                               "+time spent +right answers"));
    // Ann's two lessons count against a total of four, and her one quiz passed is followed by its
    // own score, 2 of 2. Bo, who left before any quiz, gets words and a dash in those columns
    // instead of zeros.
    EXPECT_THAT(table.out,
                ::testing::ContainsRegex("Ann Smith .* 2 of 4 +1 of 1 +yes .* quiz: 2 of 2\n"));
    EXPECT_THAT(table.out,
                ::testing::ContainsRegex("O\"Neil, Bo .* 0 of 4 +No quiz taken +no .* -\n"));
}

TEST_F(ProgressReport, CsvAndJsonCarryTheDocumentedColumns) {
    const CourseResult csv = progress({"--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::istringstream lines(csv.out);
    std::string header;
    // getline cuts at the line feed only, so the carriage return of the CRLF line end stays in
    // header and has to be in the expected text. The three bytes in front are the UTF-8 byte order
    // mark; the hex escape \xBF ends where it does only because the l of learner is no hex digit.
    std::getline(lines, header);
    EXPECT_EQ(header,
              "\xEF\xBB\xBFlearner,first_seen,last_seen,lessons_taken,quizzes_passed,"
              "quizzes_taken,right_answers,finished,time_spent\r");
    // A field with a comma or a quote is put in quotes and its own quotes are doubled. The leading
    // line end pins the match to the start of a row.
    EXPECT_THAT(csv.out, HasSubstr("\r\n\"O\"\"Neil, Bo\","));
    // The two bracketed fields skip the first and last times seen, which change from run to run.
    // Then come 2 lessons taken, 1 quiz passed and 1 taken.
    EXPECT_THAT(csv.out,
                ::testing::ContainsRegex("\r\nAnn Smith,[^,]+,[^,]+,2,1,1,quiz: 2 of 2,yes,"));

    const CourseResult json = progress({"--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json summary = nlohmann::json::parse(json.out);
    ASSERT_EQ(summary.size(), 2u);
    EXPECT_EQ(summary.at(0).at("learner"), "Ann Smith");
    EXPECT_EQ(summary.at(0).at("finished"), true);
    EXPECT_EQ(summary.at(0).at("lessons_taken"), 2);
    // Compares the whole object, so a field added to or dropped from a quiz entry fails here as
    // well as a wrong value.
    EXPECT_EQ(summary.at(0).at("quizzes").at(0), nlohmann::json({{"step", "quiz"},
                                                                 {"title", "quiz"},
                                                                 {"passed", true},
                                                                 {"right", 2},
                                                                 {"questions", 2}}));
    EXPECT_EQ(summary.at(1).at("learner"), "O\"Neil, Bo");
    EXPECT_EQ(summary.at(1).at("finished"), false);

    // The name is typed in lower case but was played as O"Neil, Bo, so this also checks that the
    // lookup ignores case.
    const CourseResult history = progress({"--learner", "o\"neil, bo", "--json"});
    ASSERT_EQ(history.status, 0) << history.err;
    const nlohmann::json lines2 = nlohmann::json::parse(history.out);
    // The last entry is the latest event, here the q that ended Bo's run, which the quit field
    // marks.
    EXPECT_EQ(lines2.back()["event"], "left lesson 1 at page lesson (signon)");
    EXPECT_EQ(lines2.back()["quit"], true);
}

TEST_F(ProgressReport, ALearnersHistoryReadsAsWhatHappened) {
    const CourseResult ann = progress({"--learner", "ann smith"});
    ASSERT_EQ(ann.status, 0) << ann.err;
    EXPECT_THAT(ann.out, HasSubstr("passed quiz quiz, 2 of 2 right"));
    EXPECT_THAT(ann.out, HasSubstr("went through closing (signon); finished the course"));
    const CourseResult bo = progress({"--learner", "O\"Neil, Bo"});
    EXPECT_THAT(bo.out, HasSubstr("left lesson 1 at page lesson (signon)"));

    // An unknown learner is an error with status 1, and the message on the error stream repeats
    // the name as it was typed.
    const CourseResult nobody = progress({"--learner", "Cy Young"});
    EXPECT_EQ(nobody.status, 1);
    EXPECT_THAT(nobody.err, HasSubstr("no results for the learner \"Cy Young\""));
}

TEST_F(ProgressReport, LogFieldsArePrintedWithTheirControlCharactersEscaped) {
    std::ofstream(package.stateDir / "test" / "results.jsonl", std::ios::app)
        << R"({"learner": "\u001b[2J\u001b]0;pwned\u0007", "step": "\u001b[31mred",)"
        << R"( "module": "signon", "time": "2026-12-24T10:00:00Z", "topicDone": [0, 0, 0, 0]})"
        << "\n";
    // The double backslashes in shown stand for the printed text \x1b, four visible characters.
    // The third case passes the real control bytes, since it must match the name as parsed, and
    // looks for the step, which a learner's history prints.
    const struct {
        std::vector<std::string> options;
        std::string shown;
    } cases[] = {
        {{}, "\\x1b[2J\\x1b]0;pwned\\x07"},
        {{"--csv"}, "\\x1b[2J\\x1b]0;pwned\\x07"},
        {{"--learner", "\x1b[2J\x1b]0;pwned\x07"}, "\\x1b[31mred"},
    };
    for (const auto& c : cases) {
        const CourseResult result = progress(c.options);
        ASSERT_EQ(result.status, 0) << result.err;
        // Both streams are searched, as a raw escape would reach the terminal through either one.
        EXPECT_THAT(result.out + result.err, Not(HasSubstr("\x1b"))) << c.shown;
        EXPECT_THAT(result.out + result.err, Not(HasSubstr("\x07")));
        EXPECT_THAT(result.out, HasSubstr(c.shown));
    }
}

TEST_F(ProgressReport, ThePageHoldsTheSummaryAndAChartAQuizAndRendersWithoutScript) {
    const fs::path page = package.folder / "progress.html";
    const CourseResult written = progress({"--html", page.string()});
    ASSERT_EQ(written.status, 0) << written.err;
    const std::string html = readText(page);
    EXPECT_THAT(html, HasSubstr("<td>O&quot;Neil, Bo</td>"));
    EXPECT_THAT(html, HasSubstr("<h1>Test Course</h1>"));
    EXPECT_THAT(html, HasSubstr("<h2>quiz</h2>"));
    EXPECT_THAT(html, HasSubstr("<svg"));
    EXPECT_THAT(html, Not(HasSubstr("<script")));
    // With no src or href attribute, the page has no such link to an outside file, so it can be
    // passed on as a single file.
    EXPECT_THAT(html, Not(::testing::ContainsRegex("(src|href)=")));

    // The skip comes after the text checks, so those still count on a machine without Chromium.
    if (!course::testing::haveChromium())
        GTEST_SKIP() << "no chromium to render the page in";
    const fs::path shot = package.folder / "progress.png";
    ASSERT_TRUE(
        course::testing::renderInChromium(page, shot, 1000, 900, "COURSE_KEEP_PROGRESS_SHOT"));
    // A blank picture compresses to very little as PNG, so the size stands in for a page that
    // really drew something.
    EXPECT_GT(fs::file_size(shot), 10'000u);
}

}  // namespace
}  // namespace player::testing

// The trainer's report read without a manual, through the real program after real runs:
// a CSV that spreadsheets open right and never run, names found in any case, the course's
// own titles, local readable times, the hardest questions of each quiz, a span of time,
// and a page that says what it was made from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/player/course_package.h"
#include "tests/support/course_process.h"
#include "tests/support/page_render.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using course::testing::CourseResult;
using course::testing::runCourse;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

// The test plan with titles for its first lesson, its lesson page and its quiz.
std::string titledPlan() {
    std::string plan = kPlan;
    const auto insertAfter = [&](const std::string& at, const std::string& text) {
        plan.insert(plan.find(at) + at.size(), text);
    };
    insertAfter("closing = \"closing\"\n", "lessons = [\"Knowing the customer\"]\n");
    insertAfter("id = \"lesson\"\nmodule = \"signon\"\n", "title = \"Who buys\"\n");
    insertAfter("module = \"letterquiz\"\n", "title = \"Customer quiz\"\n");
    return plan;
}

// Renée takes the lesson and the quiz (both answers right) and finishes; a learner named
// like a spreadsheet formula gets the quiz's first question wrong (B for A); a learner
// whose name holds a comma and a quote leaves lesson 1 with Q.
class TrainerReport : public ::testing::Test {
  protected:
    void SetUp() override {
        package.writePlan(titledPlan());
        playAs("Renée Åberg", " 1  2A{Enter} B{Enter} C ");
        playAs("=HYPERLINK(\"x\")", " 2B{Enter} B{Enter}");
        playAs("O\"Neil, Bo", " 1q");
    }
    void playAs(const std::string& learner, const std::string& keys) const {
        runCourse({"play", package.folder.string(), "--front", "headless", "--learner", learner,
                   "--keys", keys, "--state-dir", package.stateDir.string()},
                  package.folder);
    }
    CourseResult progress(std::vector<std::string> options, const std::string& zone = "UTC") const {
        std::vector<std::string> arguments{"progress", package.folder.string(), "--state-dir",
                                           package.stateDir.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runCourse(arguments, package.folder,
                         {.fileSizeBytes = {}, .userId = {}, .environment = {{"TZ", zone}}});
    }
    // Lines of one learner written by hand, at the times given.
    void logLines(const std::string& learner, const std::vector<std::string>& times) const {
        std::ofstream log(package.stateDir / "test" / "results.jsonl", std::ios::app);
        for (const std::string& time : times) {
            log << nlohmann::json({{"learner", learner},
                                   {"step", "signon"},
                                   {"module", "signon"},
                                   {"time", time},
                                   {"topicDone", {0, 0, 0, 0}},
                                   {"lessonsTaken", nlohmann::json::array()}})
                       .dump()
                << "\n";
        }
    }
    CoursePackage package;
};

// What a CSV reader makes of a file: its rows as JSON lists of texts.
nlohmann::json csvRows(const fs::path& file) {
    const fs::path rows = file.string() + ".json";
    const std::string read =
        "python3 -c 'import csv, json, sys; "
        "f = open(sys.argv[1], newline=\"\", encoding=\"utf-8-sig\"); "
        "json.dump(list(csv.reader(f, strict=True)), open(sys.argv[2], \"w\"))' " +
        file.string() + " " + rows.string();
    EXPECT_EQ(std::system(read.c_str()), 0) << read;
    return nlohmann::json::parse(readText(rows));
}

TEST_F(TrainerReport, TheCsvReadsBackRightAndNoNameRunsAsAFormula) {
    const CourseResult csv = progress({"--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(csv.out.substr(0, 3), "\xEF\xBB\xBF");
    const fs::path file = package.folder / "progress.csv";
    std::ofstream(file, std::ios::binary) << csv.out;
    const nlohmann::json rows = csvRows(file);
    ASSERT_EQ(rows.size(), 4u) << rows;
    EXPECT_EQ(rows[0][0], "learner");
    EXPECT_EQ(rows[1][0], "Renée Åberg");
    EXPECT_EQ(rows[2][0], "'=HYPERLINK(\"x\")");
    EXPECT_EQ(rows[3][0], "O\"Neil, Bo");
    // JSON and the page keep the name as typed.
    EXPECT_EQ(nlohmann::json::parse(progress({"--json"}).out)[1]["learner"], "=HYPERLINK(\"x\")");

    if (std::system("command -v soffice > /dev/null") != 0)
        GTEST_SKIP() << "no LibreOffice to open the CSV in";
    // LibreOffice Calc, told the file is UTF-8 as its import dialog finds from the mark.
    const fs::path out = package.folder / "calc";
    const std::string open = "soffice -env:UserInstallation=file://" +
                             (package.folder / "office").string() +
                             " --headless --infilter=CSV:44,34,76,1 --convert-to html --outdir " +
                             out.string() + " " + file.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(open.c_str()), 0) << open;
    const std::string sheet = readText(out / "progress.html");
    EXPECT_THAT(sheet, HasSubstr(">Renée Åberg<"));
    EXPECT_THAT(sheet, HasSubstr(">'=HYPERLINK(&quot;x&quot;)<"));
    EXPECT_THAT(sheet, HasSubstr(">learner<"));  // the mark is taken, not shown
}

TEST_F(TrainerReport, ALearnerIsFoundWhateverTheCaseOfEveryLetterOfTheCodePage) {
    logLines("Zoë à Côté", {"2026-12-24T10:00:00Z"});
    logLines("Σam µller", {"2026-12-24T10:00:00Z"});
    const struct {
        std::string asked;
        std::string found;
    } cases[] = {
        {"RENÉE ÅBERG", "Customer quiz"},
        {"renée åberg", "Customer quiz"},
        {"rEnÉE åBERG", "Customer quiz"},
        // À and Ô are not in code page 437, à and ô are: a trainer may type either.
        {"ZOË À CÔTÉ", "went through signon (signon)"},
        {"σAM Μller", "went through signon (signon)"},
    };
    for (const auto& c : cases) {
        const CourseResult history = progress({"--learner", c.asked});
        EXPECT_EQ(history.status, 0) << c.asked << ": " << history.err;
        EXPECT_THAT(history.out, HasSubstr(c.found)) << c.asked;
    }
    EXPECT_EQ(progress({"--learner", "RENEE ABERG"}).status, 1);
}

TEST_F(TrainerReport, StepsLessonsAndQuizzesGoByTheCoursesTitles) {
    const CourseResult renee = progress({"--learner", "Renée Åberg"});
    ASSERT_EQ(renee.status, 0) << renee.err;
    EXPECT_THAT(renee.out, HasSubstr("went through \"Who buys\""));
    EXPECT_THAT(renee.out, HasSubstr("passed \"Customer quiz\", 2 of 2 right"));
    // A step without a title goes by its id and module.
    EXPECT_THAT(renee.out, HasSubstr("went through closing (signon); finished the course"));
    const CourseResult bo = progress({"--learner", "O\"Neil, Bo", "--csv"});
    EXPECT_THAT(bo.out,
                HasSubstr("left lesson 1, \"\"Knowing the customer\"\", at page \"\"Who buys\"\""));
    EXPECT_THAT(progress({}).out, HasSubstr("Customer quiz: 2 of 2"));

    const fs::path page = package.folder / "progress.html";
    ASSERT_EQ(progress({"--html", page.string()}).status, 0);
    const std::string html = readText(page);
    EXPECT_THAT(html, HasSubstr("<title>Test Course: progress</title>"));
    EXPECT_THAT(html, HasSubstr("<h1>Test Course</h1>"));
    EXPECT_THAT(html, HasSubstr("<h2>Customer quiz</h2>"));
}

TEST_F(TrainerReport, TimesAreLocalAndReadableWithTheZoneNamedOnce) {
    logLines("Cy Young", {"2026-12-24T09:00:00Z", "2026-12-24T09:20:00Z"});
    const CourseResult table = progress({}, "Europe/Berlin");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_THAT(table.out,
                ContainsRegex("Cy Young +24 Dec 2026, 10:00 +24 Dec 2026, 10:20 +0 of 4 +No quiz "
                              "taken +no +20 min +-\n"));
    const std::string zone = "Times are local time in Europe/Berlin.";
    EXPECT_EQ(table.out.find(zone), table.out.rfind(zone)) << table.out;
    EXPECT_NE(table.out.find(zone), std::string::npos) << table.out;
    EXPECT_THAT(progress({"--learner", "cy young"}, "Europe/Berlin").out,
                ContainsRegex("24 Dec 2026, 10:20 +went through signon"));

    EXPECT_THAT(progress({"--csv"}, "Europe/Berlin").out,
                HasSubstr("Cy Young,2026-12-24T10:00:00+01:00,2026-12-24T10:20:00+01:00,0,0,0,,no,"
                          "1200\r\n"));
    const nlohmann::json json = nlohmann::json::parse(progress({"--json"}, "Europe/Berlin").out);
    EXPECT_EQ(json.at(3).at("first_seen"), "2026-12-24T10:00:00+01:00");
    EXPECT_EQ(json.at(0).at("quizzes").at(0).at("right"), 2);  // a number, not a text
    const nlohmann::json history =
        nlohmann::json::parse(progress({"--learner", "Renée Åberg", "--json"}).out);
    const auto quiz = std::find_if(history.begin(), history.end(), [](const nlohmann::json& line) {
        return line["step"] == "quiz";
    });
    ASSERT_NE(quiz, history.end()) << history;
    EXPECT_EQ((*quiz)["right"], 2);
    EXPECT_EQ((*quiz)["questions"], 2);
}

TEST_F(TrainerReport, EachQuizsQuestionsShowWhichAreHardestInEveryForm) {
    const CourseResult table = progress({"--questions"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_THAT(table.out, HasSubstr("Customer quiz, at each learner's first attempt:"));
    EXPECT_THAT(table.out, ContainsRegex("\n1 +1 of 2 +50% +B \\(1 learner\\)\n"));
    EXPECT_THAT(table.out, ContainsRegex("\n2 +2 of 2 +100% +-\n"));

    EXPECT_THAT(progress({"--questions", "--csv"}).out,
                HasSubstr("\xEF\xBB\xBFquiz,quiz_title,question,learners,right_first_time,"
                          "share_right,most_common_wrong,most_common_wrong_learners\r\n"
                          "quiz,Customer quiz,1,2,1,0.50,B,1\r\n"
                          "quiz,Customer quiz,2,2,2,1.00,,0\r\n"));
    const nlohmann::json json = nlohmann::json::parse(progress({"--questions", "--json"}).out);
    EXPECT_EQ(json.at(0).at("title"), "Customer quiz");
    EXPECT_EQ(json.at(0).at("questions").at(0),
              nlohmann::json({{"question", 1},
                              {"learners", 2},
                              {"right_first_time", 1},
                              {"share_right", 0.5},
                              {"most_common_wrong", "B"},
                              {"most_common_wrong_learners", 1}}));

    // A second attempt is not a first one: the count stays.
    playAs("=HYPERLINK(\"x\")", " 2A{Enter} B{Enter}");
    EXPECT_THAT(progress({"--questions"}).out, ContainsRegex("\n1 +1 of 2 +50%"));

    const fs::path page = package.folder / "progress.html";
    ASSERT_EQ(progress({"--html", page.string()}).status, 0);
    const std::string html = readText(page);
    EXPECT_THAT(html, HasSubstr(">Question 1</text>"));
    EXPECT_THAT(html, HasSubstr("50% right (1 of 2); most often wrong: B"));
    EXPECT_EQ(progress({"--questions", "--learner", "x"}).status, 2);
}

TEST_F(TrainerReport, SinceAndUntilKeepEveryFormToTheirSpan) {
    logLines("Cy Young", {"2026-12-23T10:00:00Z", "2026-12-24T10:00:00Z", "2026-12-24T23:30:00Z",
                          "2026-12-25T10:00:00Z"});
    const std::vector<std::string> span{"--since", "2026-12-24", "--until", "2026-12-24"};
    auto options = [&](std::vector<std::string> more) {
        more.insert(more.begin(), span.begin(), span.end());
        return more;
    };
    const nlohmann::json json = nlohmann::json::parse(progress(options({"--json"})).out);
    ASSERT_EQ(json.size(), 1u) << json;
    EXPECT_EQ(json[0]["learner"], "Cy Young");
    EXPECT_EQ(json[0]["first_seen"], "2026-12-24T10:00:00+00:00");
    EXPECT_EQ(json[0]["last_seen"], "2026-12-24T23:30:00+00:00");
    const nlohmann::json history =
        nlohmann::json::parse(progress(options({"--learner", "Cy Young", "--json"})).out);
    EXPECT_EQ(history.size(), 2u) << history;
    EXPECT_THAT(
        progress({"--since", "2026-12-24T23:00", "--until", "2026-12-25T09:00:00+00:00", "--csv"})
            .out,
        ContainsRegex("\r\nCy Young,2026-12-24T23:30:00\\+00:00,2026-12-24T23:30:00\\+00:00,"));
    const fs::path page = package.folder / "progress.html";
    ASSERT_EQ(progress(options({"--html", page.string()})).status, 0);
    EXPECT_THAT(readText(page),
                HasSubstr("Records from 24 Dec 2026, 00:00 up to 24 Dec 2026, 23:59 only."));

    const CourseResult wrong = progress({"--since", "24.12.2026"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_THAT(wrong.err, HasSubstr("--since \"24.12.2026\": expected a date (2027-01-02)"));
}

TEST_F(TrainerReport, ThePageSaysWhatItWasMadeFromAndWhenAndRendersInChromium) {
    const fs::path page = package.folder / "progress.html";
    ASSERT_EQ(progress({"--html", page.string()}).status, 0);
    const std::string html = readText(page);
    const std::string log = (package.stateDir / "test" / "results.jsonl").string();
    EXPECT_THAT(html,
                ContainsRegex("<p class=\"made\">Made [0-9]+ [A-Z][a-z]+ 20[0-9][0-9], "
                              "[0-9:]+ from " +
                              log + ": [0-9]+ records\\. Times are local time in UTC\\.</p>"));
    // The page keeps a name as typed: it is no spreadsheet.
    EXPECT_THAT(html, HasSubstr("<td>=HYPERLINK(&quot;x&quot;)</td>"));

    if (!course::testing::haveChromium())
        GTEST_SKIP() << "no chromium to render the page in";
    const fs::path shot = package.folder / "progress.png";
    ASSERT_TRUE(
        course::testing::renderInChromium(page, shot, 1200, 1000, "COURSE_KEEP_TRAINER_PAGE"));
    EXPECT_GT(fs::file_size(shot), 10'000u);
}

}  // namespace
}  // namespace player::testing

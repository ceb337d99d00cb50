// A scripted learner takes a small course through the driver, headless: the sign-in,
// pages, the topic menu, a quiz and the closing page; the saves, the results log, the
// prompt, quitting with Q, resuming with the welcome page, and damaged save files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/state_file.h"
#include "player/driver.h"
#include "player/results_log.h"
#include "report/results_log_reader.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DriverTest : public ::testing::Test {
  protected:
    CoursePackage package;
    CoursePlan plan = package.readPlan(kPlan);
    fs::path saveFile() const { return package.stateDir / "test" / "ann-smith.save.json"; }
    std::vector<std::string> loggedSteps() const {
        std::vector<std::string> steps;
        for (const ResultEntry& entry :
             report::readResults(package.stateDir / "test" / "results.jsonl").entries)
            steps.push_back(entry.step + ":" + entry.module);
        return steps;
    }
    nlohmann::json save() const { return nlohmann::json::parse(readText(saveFile())); }
    course::CourseState savedState() const {
        return course::stateFromJson(save()["state"].dump(), "save", saveBaseState(plan));
    }
};

TEST_F(DriverTest, AScriptedLearnerTakesTheCourseToTheClosingPage) {
    const PlayRun run = play(plan, package.stateDir, kWholeCourse, kAnn);
    ASSERT_FALSE(run.keysRanOut) << screenOf(run);
    EXPECT_THAT(screenOf(run), HasSubstr("Quizzes passed: 1 of 1"));
    EXPECT_THAT(screenOf(run), HasSubstr("Right answers: 2"));

    EXPECT_THAT(loggedSteps(), ElementsAre("signon:signon", "setup:setupnames", "menu:topicmenu",
                                           "lesson:signon", "lesson2:signon", "menu:topicmenu",
                                           "quiz:letterquiz", "menu:topicmenu", "closing:signon"));
    const std::vector<ResultEntry> entries =
        report::readResults(package.stateDir / "test" / "results.jsonl").entries;
    EXPECT_EQ(entries[6].quizResult, 2);
    EXPECT_EQ(entries[6].score, "2");
    EXPECT_EQ(entries[6].questions, 2);
    EXPECT_EQ(entries[6].lesson, 2);
    EXPECT_EQ(entries[6].learner, "Ann Smith");
    EXPECT_FALSE(entries[5].quizResult);
    EXPECT_EQ(entries[5].topicDone, (std::array{1, 1, 0, 0}));
    EXPECT_EQ(entries[5].lessonsTaken, (std::vector{1}));
    EXPECT_TRUE(entries[8].finished);
    EXPECT_THAT(entries[0].time, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));

    const nlohmann::json saved = save();
    EXPECT_EQ(saved["finished"], true);
    EXPECT_EQ(saved["learner"]["first"], "Ann");
    EXPECT_EQ(saved["quizzes"]["quiz"]["score"], "2");
    EXPECT_EQ(saved["quizzes"]["quiz"]["answers"], nlohmann::json({"A", "B"}));
    EXPECT_EQ(saved["quizzes"]["quiz"]["right"], nlohmann::json({true, true}));
    EXPECT_THAT(saved["quizzes"]["quiz"]["time"].get<std::string>(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));
    const course::CourseState state = savedState();
    EXPECT_EQ(state.nameFirst, "Ann");
    EXPECT_EQ(state.insertText(3), "Ann Smith");  // setupnames ran with the learner's name
    EXPECT_EQ(state.insertText(7), "Acme");
    EXPECT_EQ(state.insertText(2), "CUSTOMER");
    EXPECT_EQ(state.valTrue, -1);
    EXPECT_EQ(state.nextProgram, "driver");
}

TEST_F(DriverTest, EachQuizAnswerIsSavedWithWhetherItWasRight) {
    // The key is AB: the second answer is wrong, which the quiz still passes.
    play(plan, package.stateDir, " 2A{Enter} C{Enter}", kAnn);
    const nlohmann::json quiz = save()["quizzes"]["quiz"];
    EXPECT_EQ(quiz["answers"], nlohmann::json({"A", "C"}));
    EXPECT_EQ(quiz["right"], nlohmann::json({true, false}));
    EXPECT_EQ(quiz["score"], "1");

    // Read back, and saved again after the menu, the answers stay as they were.
    play(plan, package.stateDir, " 1", kAnn);
    EXPECT_EQ(save()["step"], "lesson2");  // the lesson page has handed off
    EXPECT_EQ(save()["quizzes"]["quiz"], quiz);
}

TEST_F(DriverTest, ThePromptMarkIsShownWhereTheLastModuleLeftItsPause) {
    // Keys run out at setupnames' pause on the sign-on page: the driver showed the mark
    // at promptPos "2539" (the last column but one of row 25) before starting it.
    const PlayRun run = play(plan, package.stateDir, "", kAnn);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.screenText[24].substr(run.screenText[24].size() - 3), "\u25ba");
    EXPECT_EQ(run.screenText[24].size(), 38u + 3u);  // column 39, a three-byte character
}

TEST_F(DriverTest, QLeavesTheLessonForTheMenuWithQuitRequestedReset) {
    // menu 1: lesson; Q at lesson2's pause skips lesson2 and goes back to the menu.
    const PlayRun run = play(plan, package.stateDir, " 1q", kAnn);
    ASSERT_TRUE(run.keysRanOut);
    // The quit is logged at the page the learner left: the lesson page, on which lesson2's
    // pause took the Q.
    EXPECT_THAT(loggedSteps(), ElementsAre("signon:signon", "setup:setupnames", "menu:topicmenu",
                                           "lesson:signon", "lesson:signon"));
    const std::vector<ResultEntry> entries =
        report::readResults(package.stateDir / "test" / "results.jsonl").entries;
    EXPECT_TRUE(entries[4].quit);
    EXPECT_EQ(entries[4].lesson, 1);
    EXPECT_TRUE(entries[4].lessonsTaken.empty());
    EXPECT_EQ(save()["step"], "menu");
    EXPECT_EQ(savedState().quitRequested, 0);
    EXPECT_THAT(screenOf(run), HasSubstr("Type 1,2,3,4 or C -"));
}

TEST_F(DriverTest, FunctionKeysTypeNoTextOfTheirOwnDuringTheCourse) {
    // At the menu F1 is one refused key (one beep), not BASIC's "LIST " (five).
    const PlayRun run = play(plan, package.stateDir, " {F1}", kAnn);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.tones, 1);
}

TEST_F(DriverTest, TheSignInFormTakesTheNameWithBackspace) {
    const PlayRun run =
        play(plan, package.stateDir, "{Enter}Anx{Backspace}n{Enter}Smith{Enter}", std::nullopt);
    ASSERT_TRUE(run.keysRanOut);
    EXPECT_EQ(run.tones, 1);  // Enter on an empty first name beeps
    EXPECT_EQ(save()["learner"]["first"], "Ann");
    EXPECT_EQ(save()["learner"]["last"], "Smith");
    // The next start takes the learner who played last without asking.
    const PlayRun again = play(plan, package.stateDir, "", std::nullopt);
    EXPECT_THAT(screenOf(again), HasSubstr("Welcome back, Ann Smith."));
}

TEST_F(DriverTest, AResumedCourseGoesOnWhereTheLearnerLeftOffAfterTheWelcomePage) {
    play(plan, package.stateDir, " 2A{Enter} ", kAnn);  // keys run out inside the quiz
    EXPECT_EQ(save()["step"], "quiz");
    const std::size_t logged = loggedSteps().size();

    const PlayRun welcome = play(plan, package.stateDir, "", kAnn);
    EXPECT_THAT(screenOf(welcome), HasSubstr("Welcome back, Ann Smith."));
    EXPECT_THAT(welcome.screenText[22], HasSubstr("Press the SPACE BAR"));
    EXPECT_EQ(loggedSteps().size(), logged);

    // The menu before the quiz left no pause, so the welcome page waits for the space bar
    // itself: Q does not quit there. Then the quiz starts again from its beginning.
    const PlayRun resumed = play(plan, package.stateDir, "q A{Enter} B{Enter} C ", kAnn);
    ASSERT_FALSE(resumed.keysRanOut) << screenOf(resumed);
    EXPECT_THAT(loggedSteps(), ElementsAre("signon:signon", "setup:setupnames", "menu:topicmenu",
                                           "quiz:letterquiz", "menu:topicmenu", "closing:signon"));
}

TEST_F(DriverTest, AFinishedCourseSaysSoAndRestartStartsAfresh) {
    play(plan, package.stateDir, kWholeCourse, kAnn);
    const std::string finished = readText(saveFile());
    const PlayRun again = play(plan, package.stateDir, "L", kAnn);
    EXPECT_FALSE(again.keysRanOut);
    EXPECT_THAT(screenOf(again), HasSubstr("You have finished the course."));
    EXPECT_EQ(readText(saveFile()), finished);

    const PlayRun restarted = play(plan, package.stateDir, "", kAnn, true);
    EXPECT_THAT(screenOf(restarted), HasSubstr("Welcome to the test course."));
    EXPECT_EQ(save()["step"], "setup");
    EXPECT_EQ(save()["finished"], false);
}

TEST_F(DriverTest, AResumedPageTakesThePauseTheStoppedPageLeftSoTheStateGoesOnUnchanged) {
    // Stopped on the lesson page (kind 3 left for lesson2): the welcome page carries the
    // prompt where the lesson page had it, and lesson2's own pause waits on it.
    const PlayRun stopped = play(plan, package.stateDir, " 1", kAnn);
    ASSERT_TRUE(stopped.keysRanOut);
    EXPECT_EQ(save()["step"], "lesson2");
    const PlayRun welcome = play(plan, package.stateDir, "", kAnn);
    EXPECT_THAT(screenOf(welcome), HasSubstr("Welcome back, Ann Smith."));
    EXPECT_EQ(welcome.screenText[24].substr(welcome.screenText[24].size() - 3), "\u25ba");
    // Q at that pause leaves the lesson as it would have on the lesson page.
    play(plan, package.stateDir, "q", kAnn);
    EXPECT_EQ(save()["step"], "menu");
    EXPECT_TRUE(
        report::readResults(package.stateDir / "test" / "results.jsonl").entries.back().quit);

    // A run that never stopped ends with the very same state.
    CoursePackage straight;
    const CoursePlan straightPlan = straight.readPlan(kPlan);
    play(straightPlan, straight.stateDir, " 1q", kAnn);
    const nlohmann::json whole =
        nlohmann::json::parse(readText(straight.stateDir / "test" / "ann-smith.save.json"));
    EXPECT_EQ(save()["state"], whole["state"]);
}

struct DamagedSave {
    const char* name;
    bool torn;  // the first half of a good save, as a write cut short would leave it
    const char* text;
};

class DamagedSaveTest : public DriverTest, public ::testing::WithParamInterface<DamagedSave> {};

TEST_P(DamagedSaveTest, IsReportedAndSetAsideNeverOverwritten) {
    play(plan, package.stateDir, " 2", kAnn);
    std::string damaged = GetParam().text;
    if (GetParam().torn) {
        const std::string good = readText(saveFile());
        damaged = good.substr(0, good.size() / 2);
    }
    std::ofstream(saveFile(), std::ios::binary | std::ios::trunc) << damaged;

    const PlayRun run = play(plan, package.stateDir, "", kAnn);
    EXPECT_THAT(run.notes, HasSubstr("cannot be used"));
    EXPECT_THAT(run.notes, HasSubstr("set aside as ann-smith.save.json.bad-"));
    std::vector<fs::path> aside;
    for (const auto& entry : fs::directory_iterator(package.stateDir / "test")) {
        if (entry.path().filename().string().starts_with("ann-smith.save.json.bad-"))
            aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside.front()), damaged);
    // The course started afresh, with a new save of its own.
    EXPECT_THAT(screenOf(run), HasSubstr("Welcome to the test course."));
    EXPECT_EQ(save()["step"], "setup");
}

INSTANTIATE_TEST_SUITE_P(
    Saves, DamagedSaveTest,
    ::testing::Values(DamagedSave{"Torn", true, ""}, DamagedSave{"NotJson", false, "\x01garbage"},
                      DamagedSave{"Empty", false, ""},
                      DamagedSave{"BadState", false,
                                  R"({"format": 1, "course": "test", "learner": {"first": "Ann",
                                  "last": "Smith"}, "step": "menu", "program": "", "finished": false,
                                  "quizzes": {}, "state": {"pauseMode": "three"}})"},
                      DamagedSave{"AnswersWithoutMarks", false,
                                  R"({"format": 2, "course": "test", "learner": {"first": "Ann",
                                  "last": "Smith"}, "step": "menu", "program": "", "finished": false,
                                  "quizzes": {"quiz": {"quizResult": 2, "score": "2",
                                  "answers": ["A", "B"], "right": [true]}}, "state": {}})"},
                      DamagedSave{"OtherCourse", false,
                                  R"({"format": 1, "course": "other", "learner": {}})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player::testing

// What each hand-off leaves behind, seen by a host: the save on disk first, then the
// results log's line, then the save reported; a chain's module kept in the save and
// resumed there; and nothing kept of a hand-off the course cannot follow.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "framework/course_error.h"
#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "player/driver.h"
#include "report/results_log_reader.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

const Learner kAnnSmith{"Ann", "Smith"};

class HandOffRecordsTest : public ::testing::Test {
  protected:
    CoursePackage package;
    fs::path folder() const { return package.stateDir / "test"; }
    fs::path saveFile() const { return folder() / "ann-smith.save.json"; }
    nlohmann::json save() const { return nlohmann::json::parse(readText(saveFile())); }
    std::vector<ResultEntry> logged() const {
        return report::readResults(folder() / "results.jsonl").entries;
    }
    std::vector<std::string> loggedSteps() const {
        std::vector<std::string> steps;
        for (const ResultEntry& entry : logged())
            steps.push_back(entry.step + ":" + entry.module + (entry.quit ? " quit" : ""));
        return steps;
    }
};

// What the save file and the results log held each time the driver told the host.
struct WhatHostSaw {
    std::string save;
    std::size_t loggedLines = 0;
};

TEST_F(HandOffRecordsTest, EachHandOffIsSavedThenLoggedThenReported) {
    const CoursePlan plan = package.readPlan(kPlan);
    headless::HeadlessFrontEnd frontEnd(
        headless::parseKeyScript(" 1  2A{Enter} B{Enter} C ", "test keys"));
    pc::Console console(frontEnd);
    frontEnd.start(console);
    const ProgressStore store(package.stateDir, plan.id, saveBaseState(plan));
    std::ostringstream notes;
    CourseDriver driver(plan, course::moduleTable(), store, console, notes);
    std::vector<WhatHostSaw> atLog;
    std::vector<WhatHostSaw> atReport;
    const auto seen = [&] { return WhatHostSaw{readText(saveFile()), logged().size()}; };
    driver.onLogged([&](const ResultEntry&) { atLog.push_back(seen()); });
    driver.onSaved([&](const Progress&) { atReport.push_back(seen()); });
    driver.run(kAnnSmith, false);

    // The first save, at the sign-in, has no line; then one line a module's run.
    ASSERT_EQ(atLog.size(), 9u);
    ASSERT_EQ(atReport.size(), atLog.size() + 1);
    EXPECT_EQ(atReport[0].loggedLines, 0u);
    for (std::size_t run = 0; run < atLog.size(); ++run) {
        SCOPED_TRACE(run);
        // Every hand-off moves the course on, so the save it reports is a new one...
        EXPECT_NE(atReport[run + 1].save, atReport[run].save);
        // ... already on disk when its line is logged, which the report then follows.
        EXPECT_EQ(atLog[run].save, atReport[run + 1].save);
        EXPECT_EQ(atLog[run].loggedLines, run + 1);
        EXPECT_EQ(atReport[run + 1].loggedLines, run + 1);
    }
}

// The quiz hands control to itself again: the learner takes it until leaving with Q.
std::string chainedQuizPlan() {
    std::string text = kPlan;
    const std::string quiz = "textFirst = \"quiz\"\n";
    text.insert(text.find(quiz) + quiz.size(), "state = { nextProgram = \"letterquiz\" }\n");
    return text;
}

TEST_F(HandOffRecordsTest, AChainIsSavedInTheModuleHandedToAndGoesOnThereWhenResumed) {
    const CoursePlan plan = package.readPlan(chainedQuizPlan());
    // Menu 2: the quiz, twice, the second time with a wrong answer; the keys run out at
    // the third one's pause.
    ASSERT_TRUE(play(plan, package.stateDir, " 2A{Enter} B{Enter} A{Enter} C{Enter}", kAnnSmith)
                    .keysRanOut);
    EXPECT_EQ(save()["step"], "quiz");
    EXPECT_EQ(save()["program"], "letterquiz");
    EXPECT_EQ(save()["quizzes"]["quiz"]["score"], "1");
    EXPECT_THAT(loggedSteps(), ElementsAre("signon:signon", "setup:setupnames", "menu:topicmenu",
                                           "quiz:letterquiz", "quiz:letterquiz"));
    EXPECT_EQ(logged()[3].score, "2");
    EXPECT_EQ(logged()[4].score, "1");

    // The welcome-back page stands for the second quiz's last page: Q at the third one's
    // pause leaves the lesson from there, for the menu.
    ASSERT_TRUE(play(plan, package.stateDir, "Q", kAnnSmith).keysRanOut);
    EXPECT_EQ(loggedSteps().back(), "quiz:letterquiz quit");
    EXPECT_EQ(logged().back().lesson, 2);
    EXPECT_EQ(save()["step"], "menu");
    EXPECT_EQ(save()["program"], "");
}

TEST_F(HandOffRecordsTest, AHandOffTheCourseCannotFollowKeepsNothingOfTheRun) {
    // The menu offers topic 2 but the plan has no entry for it.
    std::string text = kPlan;
    text.replace(text.find(", 2 = \"quiz\""), 12, "");
    const CoursePlan plan = package.readPlan(text);
    play(plan, package.stateDir, " ", kAnnSmith);
    const std::string before = readText(saveFile());
    ASSERT_EQ(save()["step"], "menu");

    // The welcome-back page, then topic 2.
    EXPECT_THROW(play(plan, package.stateDir, " 2", kAnnSmith), course::CourseError);
    EXPECT_EQ(readText(saveFile()), before);
    EXPECT_THAT(loggedSteps(), ElementsAre("signon:signon", "setup:setupnames"));
}

}  // namespace
}  // namespace player::testing

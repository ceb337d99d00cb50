// What the driver tells a host that reports progress elsewhere (the browser page's LMS
// adapter): a summary after every save, and once, the saved progress a resumed course
// goes on from; each quiz in it with the letters given, their marks and its time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "frontends/headless/headless_front_end.h"
#include "frontends/headless/key_script.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "player/driver.h"
#include "player/progress_summary.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

using nlohmann::json;

struct Reports {
    std::vector<json> saved;
    std::vector<json> resumed;
};

// Plays the plan as play() does, with both listeners.
Reports playReporting(const CoursePlan& plan, const CoursePackage& package,
                      const std::string& keys) {
    headless::HeadlessFrontEnd frontEnd(headless::parseKeyScript(keys, "test keys"));
    pc::Console console(frontEnd);
    frontEnd.start(console);
    const ProgressStore store(package.stateDir, plan.id, saveBaseState(plan));
    std::ostringstream notes;
    CourseDriver driver(plan, course::moduleTable(), store, console, notes);
    Reports reports;
    driver.onSaved([&](const Progress& progress) {
        reports.saved.push_back(json::parse(progressSummaryJson(plan, progress)));
    });
    driver.onResumed([&](const Progress& progress) {
        reports.resumed.push_back(json::parse(progressSummaryJson(plan, progress)));
    });
    try {
        driver.run(kAnn, false);
    } catch (const pc::InputEnded&) {
        // The keys ran out: what was saved stands.
    }
    return reports;
}

TEST(HostReport, AResumedCourseReportsWhatEarlierSessionsSavedOnce) {
    CoursePackage package;
    const CoursePlan plan = package.readPlan(kPlan);
    // The quiz's key is AB: the second answer is wrong.
    const Reports first = playReporting(plan, package, " 2A{Enter} C{Enter}");
    EXPECT_TRUE(first.resumed.empty());
    ASSERT_FALSE(first.saved.empty());
    const json quiz = first.saved.back()["quizzes"].at(0);
    EXPECT_EQ(quiz["step"], "quiz");
    EXPECT_EQ(quiz["answers"], json({"A", "C"}));
    EXPECT_EQ(quiz["marks"], json({true, false}));
    EXPECT_EQ(quiz["right"], 1);
    EXPECT_THAT(quiz["time"].get<std::string>(),
                ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));

    const Reports second = playReporting(plan, package, "");
    ASSERT_EQ(second.resumed.size(), 1u);
    EXPECT_EQ(second.resumed.front()["quizzes"].at(0), quiz);
    EXPECT_TRUE(second.saved.empty());
}

TEST(HostReport, AQuizFromASaveWithoutAnswersHasNone) {
    CoursePackage package;
    const CoursePlan plan = package.readPlan(kPlan);
    Progress progress;
    progress.learner = kAnn;
    progress.step = "menu";
    progress.quizzes["quiz"] = {2, "2", {}, ""};
    const json quiz = json::parse(progressSummaryJson(plan, progress))["quizzes"].at(0);
    EXPECT_EQ(quiz["answers"], nullptr);
    EXPECT_EQ(quiz["marks"], nullptr);
    EXPECT_EQ(quiz["time"], "");
    EXPECT_EQ(quiz["passed"], true);
}

}  // namespace
}  // namespace player::testing

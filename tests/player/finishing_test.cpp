// Finishing the course and coming back, as learners meet it headless: the plan's rule
// says what finishes it, a course closed before that goes on at the menu, a learner who
// finished takes it again or leaves, and the welcome-back page lets someone else sign in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "player/results_log.h"
#include "report/results_log_reader.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Only the quiz of lesson 2, then C and the closing page (kWholeCourse takes both lessons).
constexpr const char* kOneLesson = " 2A{Enter} B{Enter} C ";

class Finishing : public ::testing::Test {
  protected:
    CoursePackage package;
    fs::path folder() const { return package.stateDir / "test"; }
    nlohmann::json save(const std::string& name = "ann-smith") const {
        return nlohmann::json::parse(readText(folder() / (name + ".save.json")));
    }
    std::vector<ResultEntry> log() const {
        return report::readResults(folder() / "results.jsonl").entries;
    }
    CoursePlan planWith(const std::string& rule) const {
        std::string text = kPlan;
        if (!rule.empty())
            text.replace(text.find("closing = \"closing\""), 19,
                         "closing = \"closing\"\ncomplete = \"" + rule + "\"");
        return package.readPlan(text);
    }
};

TEST_F(Finishing, ThePlansRuleSaysWhatFinishesTheCourse) {
    const struct {
        const char* rule;  // "" for the default, every lesson the menu offers
        const char* keys;
        bool finished;
    } cases[] = {
        {"", kWholeCourse, true},         {"", kOneLesson, false},
        {"closing", kOneLesson, true},    {"all-quizzes-passed", kOneLesson, true},
        {"all-lessons", " 1  C ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " / " + c.keys);
        fs::remove_all(package.stateDir);
        const PlayRun run = play(planWith(c.rule), package.stateDir, c.keys, kAnn);
        ASSERT_FALSE(run.keysRanOut) << screenOf(run);
        EXPECT_EQ(save()["finished"], c.finished);
        // The closing page's line in the results log says the same.
        EXPECT_EQ(log().back().step, "closing");
        EXPECT_EQ(log().back().finished, c.finished);
        // Not finished: the next start goes on at the menu.
        EXPECT_EQ(save()["step"], c.finished ? "closing" : "menu");
    }
}

TEST_F(Finishing, ClosingBeforeTheEndComesBackToTheMenuWithTheWelcomePage) {
    const CoursePlan plan = planWith("");
    play(plan, package.stateDir, kOneLesson, kAnn);
    const PlayRun back = play(plan, package.stateDir, " ", kAnn);
    EXPECT_TRUE(back.keysRanOut);
    EXPECT_THAT(screenOf(back), HasSubstr("Type 1,2,3,4 or C -"));
    // Lesson 1 now (the welcome page again first), and the course is finished at the
    // closing page.
    const PlayRun rest = play(plan, package.stateDir, " 1  C ", kAnn);
    ASSERT_FALSE(rest.keysRanOut) << screenOf(rest);
    EXPECT_EQ(save()["finished"], true);
}

TEST_F(Finishing, AFinishedLearnerTakesTheCourseAgainOrLeaves) {
    const CoursePlan plan = planWith("");
    play(plan, package.stateDir, kWholeCourse, kAnn);
    const std::string finishedSave = readText(folder() / "ann-smith.save.json");
    const std::vector<ResultEntry> firstRun = log();

    // Other keys do nothing; L leaves, and nothing changes.
    const PlayRun left = play(plan, package.stateDir, "xL", kAnn);
    EXPECT_FALSE(left.keysRanOut);
    EXPECT_THAT(screenOf(left), HasSubstr("You have finished the course."));
    EXPECT_THAT(screenOf(left), HasSubstr("Press T to take it again,"));
    EXPECT_EQ(readText(folder() / "ann-smith.save.json"), finishedSave);

    // T starts afresh; the results log keeps the first run before the new one.
    const PlayRun again = play(plan, package.stateDir, "t", kAnn);
    EXPECT_TRUE(again.keysRanOut);
    EXPECT_THAT(screenOf(again), HasSubstr("Welcome to the test course."));
    EXPECT_EQ(save()["finished"], false);
    EXPECT_EQ(save()["step"], "setup");  // the sign-on page has handed off
    const std::vector<ResultEntry> both = log();
    ASSERT_GE(both.size(), firstRun.size());
    EXPECT_TRUE(std::equal(firstRun.begin(), firstRun.end(), both.begin()));
}

TEST_F(Finishing, TheWelcomeBackPageSignsSomeoneElseInWithASaveOfTheirOwn) {
    const CoursePlan plan = planWith("");
    play(plan, package.stateDir, " 1", kAnn);  // Ann stops in lesson 1
    const std::string annSave = readText(folder() / "ann-smith.save.json");

    // The next start is Ann's, who played last; N on her welcome page asks for a name.
    const PlayRun shared = play(plan, package.stateDir, "NBo{Enter}Lee{Enter}", std::nullopt);
    EXPECT_TRUE(shared.keysRanOut);
    EXPECT_THAT(screenOf(shared), HasSubstr("Welcome to the test course."));
    EXPECT_EQ(save("bo-lee")["step"], "setup");
    EXPECT_EQ(readText(folder() / "ann-smith.save.json"), annSave);

    // Bo played last now; Ann still picks herself with --learner and goes on.
    const PlayRun ann = play(plan, package.stateDir, "", kAnn);
    EXPECT_THAT(screenOf(ann), HasSubstr("Welcome back, Ann Smith."));
    EXPECT_THAT(screenOf(ann), HasSubstr("Someone else? Press N to sign in."));
}

}  // namespace
}  // namespace player::testing

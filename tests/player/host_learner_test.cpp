// A host that names the learner and keeps their record (an LMS), as the driver meets it
// headless: the learner's save is resumed whatever name it was written under, with the
// name the host gives now, and no one else signs in on the welcome-back pages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "pc/cp437.h"
#include "tests/player/course_package.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const Learner kPat{"Pat", "Lee"};

class HostLearner : public ::testing::Test {
  protected:
    CoursePackage package;
    CoursePlan plan = package.readPlan(kPlan);
    fs::path saveOf(const Learner& learner) const {
        return ProgressStore(package.stateDir, plan.id).saveFile(learner);
    }
    nlohmann::json save(const Learner& learner) const {
        return nlohmann::json::parse(readText(saveOf(learner)));
    }
    // Pat's save, handed in by the host as the save of the learner it names now.
    void handInPatsSaveAs(const Learner& learner) const {
        fs::copy_file(saveOf(kPat), saveOf(learner), fs::copy_options::overwrite_existing);
    }
};

TEST_F(HostLearner, ASaveUnderAnotherNameIsResumedWithTheNameTheHostGivesNow) {
    play(plan, package.stateDir, " 1", kPat, false, true);  // Pat stops in lesson 1
    for (const Learner& renamed : {Learner{"Patricia", "Lee"}, Learner{"Pat", "Lee-Smith"}}) {
        SCOPED_TRACE(pc::cp437ToUtf8(renamed.fullName()));
        handInPatsSaveAs(renamed);
        // N on the welcome-back page signs no one else in: the page stays.
        const PlayRun back = play(plan, package.stateDir, "N", renamed, false, true);
        EXPECT_TRUE(back.keysRanOut);
        EXPECT_EQ(back.notes, "");
        EXPECT_THAT(screenOf(back),
                    HasSubstr("Welcome back, " + pc::cp437ToUtf8(renamed.fullName()) + "."));
        EXPECT_THAT(screenOf(back), Not(HasSubstr("Someone else")));
        EXPECT_THAT(screenOf(back), Not(HasSubstr("Please sign in.")));
        // The progress goes on under the new name, with the texts made of the old one.
        EXPECT_EQ(save(renamed)["step"], "lesson2");
        EXPECT_EQ(save(renamed)["learner"]["first"], pc::cp437ToUtf8(renamed.first));
        EXPECT_EQ(save(renamed)["state"]["insertText"][3], pc::cp437ToUtf8(renamed.fullName()));
    }
}

TEST_F(HostLearner, AFinishedLearnerChoosesOnlyBetweenTakingItAgainAndLeaving) {
    play(plan, package.stateDir, kWholeCourse, kPat, false, true);
    ASSERT_EQ(save(kPat)["finished"], true);
    const std::string finishedSave = readText(saveOf(kPat));

    const PlayRun asked = play(plan, package.stateDir, "N", kPat, false, true);
    EXPECT_TRUE(asked.keysRanOut);
    EXPECT_THAT(screenOf(asked), HasSubstr("You have finished the course."));
    EXPECT_THAT(screenOf(asked), Not(HasSubstr("Someone else")));
    EXPECT_EQ(readText(saveOf(kPat)), finishedSave);

    const PlayRun again = play(plan, package.stateDir, "NT", kPat, false, true);
    EXPECT_THAT(screenOf(again), HasSubstr("Welcome to the test course."));
    EXPECT_EQ(save(kPat)["finished"], false);
}

TEST_F(HostLearner, ASaveIsOneLineOfCompactJson) {
    play(plan, package.stateDir, kWholeCourse, kPat, false, true);
    const std::string text = readText(saveOf(kPat));
    EXPECT_EQ(text, nlohmann::json::parse(text).dump() + "\n");
}

}  // namespace
}  // namespace player::testing

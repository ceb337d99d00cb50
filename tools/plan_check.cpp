// Builds the checker's steps from a course plan with the driver's own filling of
// CourseState before each step (a learner with the longest name), the longest texts the
// driver gives the closing page, and the steps the next-step rules can choose after each.
#include "tools/plan_check.h"

#include <filesystem>

#include "framework/course_text.h"
#include "framework/hand_off.h"
#include "modules/registry_checks.h"
#include "player/driver.h"
#include "player/next_step.h"
#include "player/player_pages.h"

namespace tools {
namespace {

// The step's own insertText entries and pauseMode, which the flow along the plan follows.
void carriedSettings(const player::StepPlan& step, StepToCheck& checked) {
    for (const player::FieldSetting& setting : step.state) {
        if (setting.field->name == "insertText") {
            for (const auto& [index, text] : std::get<std::map<int, std::string>>(setting.value))
                checked.insertTextOverrides[index] = text;
        } else if (setting.field->name == "pauseMode") {
            checked.pauseModeSetting = std::get<int>(setting.value);
        }
    }
}

// The longest closing texts the driver can write: none or every quiz taken, and every
// quiz with its longest score.
std::map<int, std::string> closingTexts(const std::vector<StepToCheck>& steps) {
    int quizzes = 0;
    std::vector<std::string> scores;
    for (const StepToCheck& step : steps) {
        const auto longestScore = course::checksOf(step.module).longestClosingScore;
        if (!longestScore)
            continue;
        ++quizzes;
        scores.push_back(longestScore(step.state));
    }
    const std::string noneTaken = player::quizzesPassedText(0, 0);
    const std::string allPassed = player::quizzesPassedText(quizzes, quizzes);
    return {
        {course::kQuizzesPassedEntry, allPassed.size() > noneTaken.size() ? allPassed : noneTaken},
        {course::kQuizScoresEntry, player::quizScoresText(scores)}};
}

void readCourseText(const std::filesystem::path& file, CourseToCheck& course) {
    course::CourseText text(file);
    for (int n = 1; n <= text.recordCount(); ++n)
        course.records.push_back(text.read(n));
    course.textFile = file;
    course.partRecord = text.partRecord();
}

// A first or last name as long as sign-in takes one.
pc::Cp437Text longestNamePart() {
    return pc::Cp437Text::ofBytes(std::string(static_cast<std::size_t>(player::kNameLength), 'M'));
}

}  // namespace

std::vector<StepToCheck> stepsToCheck(const player::CoursePlan& plan) {
    const pc::Cp437Text longestPart = longestNamePart();
    const course::CourseState start = player::freshCourseState(plan);
    const player::Learner longestLearner{longestPart, longestPart};
    std::vector<StepToCheck> steps;
    for (const player::StepPlan& step : plan.steps) {
        StepToCheck checked;
        checked.id = step.id;
        checked.module = step.module;
        checked.state = start;
        player::prepareStepState(checked.state, plan, step, longestLearner);
        carriedSettings(step, checked);
        checked.followers = player::possibleNextSteps(plan, step);
        steps.push_back(std::move(checked));
    }
    const std::map<int, std::string> closing = closingTexts(steps);
    for (StepToCheck& step : steps) {
        if (step.id == plan.closing) {
            for (const auto& [index, text] : closing)
                step.insertTextOverrides[index] = text;
        }
    }
    return steps;
}

CourseToCheck courseToCheck(const player::CoursePlan& plan) {
    CourseToCheck course;
    readCourseText(plan.textFile, course);
    course.pictureFolder = plan.pictureFolder;
    if (!plan.logoFile.empty())
        course.logoFile = plan.logoFile;
    course.firstStep = plan.first;
    course.menuStep = plan.menu;
    course.driverProgram = player::kDriverProgram;
    course.longestName = (longestNamePart() + " " + longestNamePart()).bytes();
    course.steps = stepsToCheck(plan);
    return course;
}

}  // namespace tools

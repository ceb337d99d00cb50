// Builds the checker's steps from a course plan the way the driver fills CourseState
// before each step: start values, the step's record numbers and parameters, its own
// settings; and the steps each one can lead to.
#include "tools/plan_check.h"

#include <filesystem>

#include "framework/course_text.h"
#include "player/driver.h"
#include "player/player_pages.h"

namespace tools {
namespace {

// What the driver gives the closing page in insertText(5) and (6).
constexpr int kQuizzesPassedEntry = 5;
constexpr int kQuizScoresEntry = 6;

void applySettings(course::CourseState& state, const std::vector<player::FieldSetting>& settings) {
    for (const player::FieldSetting& setting : settings)
        player::applySetting(state, setting);
}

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

// The longest closing texts: "N of N" quizzes passed and every quiz's best score.
std::map<int, std::string> closingTexts(const player::CoursePlan& plan) {
    int quizzes = 0;
    std::string scores;
    for (const player::StepPlan& step : plan.steps) {
        if (step.module != "letterquiz")
            continue;
        ++quizzes;
        scores += (scores.empty() ? "" : ", ") + std::string(step.params[0].size(), '9');
    }
    return {{kQuizzesPassedEntry, std::to_string(quizzes) + " of " + std::to_string(quizzes)},
            {kQuizScoresEntry, scores.empty() ? "none" : scores}};
}

std::vector<std::string> followersOf(const player::CoursePlan& plan, const player::StepPlan& step) {
    if (step.id == plan.closing)
        return {};
    std::vector<std::string> followers;
    if (!step.next.empty())
        followers.push_back(step.next);
    for (const auto& [choice, id] : step.topic)
        followers.push_back(id);
    if (!step.topic.empty() && !step.topic.contains(5))
        followers.push_back(plan.closing);
    for (const auto& [result, id] : step.quiz)
        followers.push_back(id);
    return followers;
}

std::vector<std::string> readRecords(const std::filesystem::path& file) {
    course::CourseText text(file);
    std::vector<std::string> records;
    for (int n = 1; n <= text.recordCount(); ++n)
        records.push_back(text.read(n));
    return records;
}

}  // namespace

CourseToCheck courseToCheck(const player::CoursePlan& plan) {
    CourseToCheck course;
    course.records = readRecords(plan.textFile);
    course.pictureFolder = plan.pictureFolder;
    if (!plan.logoFile.empty())
        course.logoFile = plan.logoFile;
    course.firstStep = plan.first;
    course.menuStep = plan.menu;
    course.driverProgram = player::kDriverProgram;
    const std::string longestPart(static_cast<std::size_t>(player::kNameLength), 'M');
    course.longestName = longestPart + " " + longestPart;

    // The state a fresh learner starts with.
    course::CourseState start;
    start.valTrue = -1;
    start.valFalse = 0;
    applySettings(start, plan.startState);
    start.insertText(1) = plan.learner.insertText1;

    for (const player::StepPlan& step : plan.steps) {
        StepToCheck checked;
        checked.id = step.id;
        checked.module = step.module;
        course::CourseState& state = checked.state;
        state = start;
        state.textFirst = step.textFirst;
        state.textLast = step.textLast;
        for (int i = 1; i <= 8; ++i)
            state.moduleParam(i) = step.params[static_cast<std::size_t>(i - 1)];
        state.nextProgram = player::kDriverProgram;
        state.picturePath = plan.picturePath;
        state.promptText = plan.promptText;
        state.nameFirst = longestPart;
        state.nameLast = longestPart;
        state.recordFieldA = plan.learner.recordFieldA;
        state.recordFieldB = plan.learner.recordFieldB;
        state.recordFieldC = plan.learner.recordFieldC;
        applySettings(state, step.state);
        carriedSettings(step, checked);
        if (step.id == plan.closing) {
            for (auto& [index, text] : closingTexts(plan))
                checked.insertTextOverrides[index] = text;
        }
        checked.followers = followersOf(plan, step);
        course.steps.push_back(std::move(checked));
    }
    return course;
}

}  // namespace tools

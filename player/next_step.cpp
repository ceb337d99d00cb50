// The next-step rules, one after the other as docs/course-plan.md lists them.
#include "player/next_step.h"

#include "framework/course_error.h"
#include "framework/hand_off.h"

namespace player {
namespace {

// Puts the plan file and the step's line first, so that the plan's author can find the table
// lacking the entry. It always throws, so nextStepAfter needs no return after calling it.
[[noreturn]] void noEntry(const CoursePlan& plan, const StepPlan& step, const char* table,
                          const char* field, int value) {
    throw course::CourseError(plan.file.string() + ":" + std::to_string(step.line) + ": step \"" +
                              step.id + "\" has no " + table + " entry for " + field + " " +
                              std::to_string(value));
}

}  // namespace

NextStep nextStepAfter(const CoursePlan& plan, const StepPlan& step,
                       const course::CourseState& state) {
    // Tested before quitRequested: Q on the closing step ends the course too, instead of leading
    // to the menu.
    if (step.id == plan.closing)
        return {};
    if (course::isTrue(state.quitRequested))
        return {plan.menu, true};
    // With no topic chosen the table is passed over and the quiz table or next decides. For a
    // table with entries 1 and 2 only, choice 2 takes its entry, kClosingTopic goes to the closing
    // step and 3 is an error.
    if (!step.topic.empty() && state.selectedTopic != course::kNoTopicChosen) {
        if (const auto found = step.topic.find(state.selectedTopic); found != step.topic.end())
            return {found->second};
        if (state.selectedTopic == course::kClosingTopic)
            return {plan.closing};
        noEntry(plan, step, "topic", "selectedTopic", state.selectedTopic);
    }
    if (!step.quiz.empty() && state.quizResult != course::kNoQuizResult) {
        if (const auto found = step.quiz.find(state.quizResult); found != step.quiz.end())
            return {found->second};
        noEntry(plan, step, "quiz", "quizResult", state.quizResult);
    }
    return {step.next};
}

std::vector<std::string> possibleNextSteps(const CoursePlan& plan, const StepPlan& step) {
    if (step.id == plan.closing)
        return {};
    std::vector<std::string> steps;
    // An empty next is left out, because callers look up each id in the plan.
    if (!step.next.empty())
        steps.push_back(step.next);
    for (const auto& [choice, id] : step.topic)
        steps.push_back(id);
    // Mirrors the fallback in nextStepAfter; the two must change together, or the cycle check
    // would miss a way the course can take.
    if (!step.topic.empty() && !step.topic.contains(course::kClosingTopic))
        steps.push_back(plan.closing);
    for (const auto& [result, id] : step.quiz)
        steps.push_back(id);
    return steps;
}

}  // namespace player

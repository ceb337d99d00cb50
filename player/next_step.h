// Where the course goes after a step's modules have handed control back to the driver:
// a pure decision on the plan and the outputs the modules left in CourseState.
#pragma once

#include <string>
#include <vector>

#include "framework/course_state.h"
#include "player/course_plan.h"

namespace player {

struct NextStep {
    std::string step;         // the step to run next; empty when the course has ended
    bool leftLesson = false;  // the learner quit with Q: the driver resets quitRequested
};

// In this order: after the closing step the course ends; quitRequested leads to the
// menu; a topic table takes selectedTopic (5 without an entry: the closing step); a quiz
// table takes quizResult; otherwise the step's next. A selectedTopic or quizResult that
// the step's table has no entry for is a CourseError naming the plan and the step.
NextStep nextStepAfter(const CoursePlan& plan, const StepPlan& step,
                       const course::CourseState& state);

// Every step that nextStepAfter can choose after `step` by its own tables: its next, its
// topic and quiz entries, and the closing step when the topic table has no entry for 5.
// None after the closing step; the menu that quitRequested leads to is not among them.
std::vector<std::string> possibleNextSteps(const CoursePlan& plan, const StepPlan& step);

}  // namespace player

// The course checker's knowledge of each module: which records it reads, where it shows
// them, and which parameters it takes. One entry point per step.
#pragma once

#include "framework/course_state.h"
#include "tools/check_report.h"
#include "tools/plan_flow.h"
#include "tools/text_windows.h"

namespace tools {

struct StepContext {
    StepReport& report;
    const StepText& text;
    // The driver's fields as the step starts.
    const course::CourseState& state;
    // The placeholder texts the step can start with; null for a step the plan never reaches.
    const PlaceholderTexts* placeholders;
};

// Checks the step's course text and parameters against what its module reads.
void checkModuleReads(const StepContext& step);

// The modules with blocks, pages and parameters of their own.
void checkTopicMenu(const StepContext& step);
void checkLetterQuiz(const StepContext& step);
void checkShowcase(const StepContext& step);
void checkSignOn(const StepContext& step);

// A word where a number belongs ("blue", "six"): a module reads it as 0, which is most
// likely not what the author meant. An empty text is taken as the author's 0.
bool holdsNoNumber(std::string_view text);

}  // namespace tools

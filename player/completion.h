// What finishes a course, decided in one place: the plan's [course] complete rule, applied
// once the closing page has been reached. The player sets Progress::finished by it, the
// results log records it (finished: true on the closing step's line) and `course
// progress` reads that record; whatever reports the course elsewhere (a learning
// management system's completion status) takes Progress::finished, so they all agree.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player/course_plan.h"
#include "player/progress_store.h"

namespace player {

// The rule's name in the plan ("all-lessons", "closing", "all-quizzes-passed"), and back.
std::optional<CompletionRule> completionRuleNamed(std::string_view name);
std::string completionRuleNames();

// Whether reaching the closing page with this progress finishes the course: under
// all-lessons every lesson the menu offers (its topics 1 to 4) was taken (left for the menu at its
// end, not with Q); under closing, always; under all-quizzes-passed the latest attempt at every
// step with a quiz table passed.
bool finishesCourse(const CoursePlan& plan, const Progress& progress);

}  // namespace player

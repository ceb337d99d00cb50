// What the course tells a host page (a learning management system's adapter) after every
// save: where the learner is, whether the course is finished, and each quiz taken.
#pragma once

#include <string>

#include "player/course_plan.h"
#include "player/progress_store.h"

namespace player {

// The summary as one JSON object (UTF-8): course, title, learner, step, finished,
// topicsDone and quizzes ({step, passed, right, total, answers, marks, time}, in the
// plan's order). right and total are null where the quiz's texts hold no number; answers
// (the letter given to each question) and marks (whether each was right) are null for a
// save that kept no answers; time is when the quiz ended ("" when not kept).
// quizzesInCourse counts the plan's quizzes, taken or not.
std::string progressSummaryJson(const CoursePlan& plan, const Progress& progress);

}  // namespace player

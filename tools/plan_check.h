// The course checker's view of a course plan read by the player's plan reader: every
// step with the driver's fields as the driver sets them, and where each step can lead.
#pragma once

#include "player/course_plan.h"
#include "tools/course_check.h"

namespace tools {

// Reads the plan's course text too; a plan or text file the player would refuse is a
// course::CourseError.
CourseToCheck courseToCheck(const player::CoursePlan& plan);

// The plan's steps alone, as courseToCheck gives them; reads no file.
std::vector<StepToCheck> stepsToCheck(const player::CoursePlan& plan);

}  // namespace tools

// Cycles of steps that the driver could run round for ever without the learner: steps
// that lead to one another where none is sure to wait for a key.
#pragma once

#include <span>

#include "modules/registry.h"
#include "player/course_plan.h"

namespace player {

// A step is sure to wait for the learner when its module always reads a key, or when the
// step sets a pauseMode whose page pause waits. A cycle of steps of which none is sure to
// wait, through the next steps each can choose, is a CourseError at the plan line of its
// first step naming the steps in their order; so is a nextProgram naming a module that is
// not sure to wait, which would hand control to itself again and again.
void refuseCyclesWithoutKeys(const CoursePlan& plan, std::span<const course::ModuleEntry> modules);

}  // namespace player

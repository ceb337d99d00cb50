// What each step of a plan can start with, over every way the plan can reach it: the
// placeholder texts insertText(0..9) (the driver's start values, the step's own settings,
// what the modules before it leave there) and the pause kinds, which decide
// whether the learner can leave the step with Q for the menu.
#pragma once

#include <bitset>
#include <map>
#include <string>

#include "modules/common/check/placeholder_texts.h"
#include "tools/course_check.h"

namespace tools {

using course::check::PlaceholderText;
using course::check::PlaceholderTexts;

struct StepEntry {
    PlaceholderTexts texts;
    // The low four bits of pauseMode the step's module can find (its page pause kind).
    std::bitset<16> pauseKinds;
    // The pauseKind the last page pause left (what showcase's entry pause uses).
    std::bitset<16> lastPauseKinds;

    bool operator==(const StepEntry&) const = default;
};

// By step id; steps that the plan never reaches are left out.
std::map<std::string, StepEntry> stepEntries(const CourseToCheck& course);

}  // namespace tools

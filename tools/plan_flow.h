// What each step of a plan can start with, over every way the plan can reach it: the
// placeholder texts insertText(0..9) (the driver's start values, the step's own settings,
// what setupnames, topicmenu and letterquiz leave there) and the pause kinds, which decide
// whether the learner can leave the step with Q for the menu.
#pragma once

#include <array>
#include <bitset>
#include <map>
#include <string>

#include "tools/course_check.h"

namespace tools {

// What is known of one insertText entry when a step starts.
struct PlaceholderText {
    // Some way of reaching the step leaves the entry empty.
    bool mayBeEmpty = true;
    // The longest text it can hold there, for laying out wrapped pages.
    std::string longest;

    bool operator==(const PlaceholderText&) const = default;
};

using PlaceholderTexts = std::array<PlaceholderText, 10>;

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

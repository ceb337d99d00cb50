// The placeholder texts insertText(0..9) that each step of a plan starts with, over every
// way the plan can reach it: the driver's start values, the step's own settings, and what
// setupnames, topicmenu and letterquiz leave there.
#pragma once

#include <array>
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

// By step id; steps that the plan never reaches are left out.
std::map<std::string, PlaceholderTexts> placeholderTextsAtSteps(const CourseToCheck& course);

}  // namespace tools

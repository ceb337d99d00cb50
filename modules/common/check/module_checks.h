// The course checker's knowledge of one module: what it reads beyond the ranges of its
// tables, the pause mode it leaves for the next step, and the placeholders it fills. Each
// module states its own in modules/<name>/<name>_check.cpp; modules/registry_checks.h
// finds them by the module's entry.
#pragma once

#include <string>
#include <string_view>

#include "framework/course_state.h"
#include "modules/common/check/check_report.h"
#include "modules/common/check/placeholder_texts.h"
#include "modules/common/check/text_windows.h"

namespace course::check {

struct StepContext {
    StepReport& report;
    const StepText& text;
    // The driver's fields as the step starts.
    const CourseState& state;
    // The placeholder texts the step can start with; null for a step the plan never reaches.
    const PlaceholderTexts* placeholders;
};

// How a step ends, for what it leaves behind.
struct StepEnd {
    // The driver's fields as the step started.
    const CourseState& state;
    // The learner's name as the longest one sign-in takes: "nameFirst nameLast".
    const std::string& longestName;
    // The learner left at the step's pause with Q, for the menu.
    bool quit = false;
};

struct ModuleChecks {
    // Checks the step's course text and parameters beyond the ranges of the module's
    // tables; null when the ranges say all.
    void (*checkStep)(const StepContext& step) = nullptr;
    // The pauseMode the module leaves when it runs to its end; null when it sets none, and
    // so leaves the 0 its own pause consumed the pauseMode it found to.
    int (*pauseModeAfter)(const CourseState& state) = nullptr;
    // Its pause waits with the kind the last page pause left, not with pauseMode's, and
    // leaves that kind as it was (showcase's entry pause).
    bool pausesWithLastKind = false;
    // Whether the step shows the course's logo, which the driver loads into logoImage.
    bool (*showsCourseLogo)(const CourseState& state) = nullptr;
    // What it writes into the placeholders, as the step ends; null when it writes none.
    void (*fillPlaceholders)(PlaceholderTexts& texts, const StepEnd& end) = nullptr;
    // The longest score the driver can write for it on the closing page, from the fields
    // it starts with; null for a module that is no quiz.
    std::string (*longestClosingScore)(const CourseState& state) = nullptr;

    // The pauseMode a run of the module to its end leaves, from the fields it started with.
    int pauseModeLeft(const CourseState& state) const {
        return pauseModeAfter ? pauseModeAfter(state) : 0;
    }
};

// A word where a number belongs ("blue", "six"): a module reads it as 0, which is most
// likely not what the author meant. An empty text is taken as the author's 0.
bool holdsNoNumber(std::string_view text);

}  // namespace course::check

// How bcfquiz reads the learner's letters: which kind of statement they picked, the
// letters of that kind as shown in the feedback, and where that list goes in a line.
#pragma once

#include <string>
#include <string_view>

namespace course {

// The statements B, C and F are features; A, D and E are benefits.
inline constexpr std::string_view kFeatureLetters = "BCF";

struct AnswerKind {
    // At least one feature letter was typed: the feature feedback and marks are shown.
    bool hasFeature = false;
    // The typed letters of the chosen kind, in typed order, joined by "," without blanks.
    std::string shownList;

    bool operator==(const AnswerKind&) const = default;
};

AnswerKind classifyAnswer(std::string_view answer);

// The line with its first "&" replaced by the shown list; a line without "&" unchanged.
std::string insertShownList(std::string_view line, std::string_view shownList);

}  // namespace course

// The completion rules and their names in the plan.
#include "player/completion.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/hand_off.h"
#include "player/driver.h"

namespace player {
namespace {

// A new rule needs an entry here, a matching array size and a case in finishesCourse; a size too
// large would add an entry with an empty name.
constexpr std::array<std::pair<std::string_view, CompletionRule>, 3> kRuleNames{{
    {"all-lessons", CompletionRule::AllLessons},
    {"closing", CompletionRule::Closing},
    {"all-quizzes-passed", CompletionRule::AllQuizzesPassed},
}};

}  // namespace

std::optional<CompletionRule> completionRuleNamed(std::string_view name) {
    for (const auto& [ruleName, rule] : kRuleNames) {
        if (ruleName == name)
            return rule;
    }
    return std::nullopt;
}

// The opening quote of each name after the first brings its comma along, giving "all-lessons",
// "closing", "all-quizzes-passed".
std::string completionRuleNames() {
    std::string names;
    for (const auto& [ruleName, rule] : kRuleNames)
        names += (names.empty() ? "\"" : ", \"") + std::string(ruleName) + "\"";
    return names;
}

bool finishesCourse(const CoursePlan& plan, const Progress& progress) {
    switch (plan.complete) {
        case CompletionRule::Closing:
            return true;
        case CompletionRule::AllQuizzesPassed:
            return std::all_of(plan.steps.begin(), plan.steps.end(), [&](const StepPlan& step) {
                if (step.quiz.empty())
                    return true;
                const auto quiz = progress.quizzes.find(step.id);
                return quiz != progress.quizzes.end() &&
                       quiz->second.quizResult == course::kQuizPassed;
            });
        case CompletionRule::AllLessons:
            break;
    }
    // Every lesson the menu offers: the topics 1 to 4 its table leads to.
    const StepPlan* menu = plan.findStep(plan.menu);
    if (menu == nullptr)
        return false;
    return std::all_of(menu->topic.begin(), menu->topic.end(), [&](const auto& entry) {
        const int topic = entry.first;
        return topic < 1 || topic > static_cast<int>(progress.lessonsTaken.size()) ||
               progress.lessonsTaken[static_cast<std::size_t>(topic - 1)];
    });
}

}  // namespace player

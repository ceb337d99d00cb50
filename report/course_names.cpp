/*
 * Puts a course's steps, quizzes and lessons into words for the report. The constructor copies the
 * plan's titles, converted to UTF-8, into lookups by step id and lesson number, and the naming
 * methods fall back to ids and numbers where a lookup finds nothing. eventText joins those names
 * into one phrase for a log entry.
 */
#include "report/course_names.h"

#include "framework/hand_off.h"
#include "pc/cp437.h"
#include "report/progress_report.h"

namespace report {
namespace {

std::string quoted(const std::string& title) {
    return "\"" + title + "\"";
}

}  // namespace

CourseNames::CourseNames(const player::CoursePlan& plan) : course_(pc::cp437ToUtf8(plan.title)) {
    for (std::size_t i = 0; i < plan.steps.size(); ++i) {
        const player::StepPlan& step = plan.steps[i];
        // emplace keeps the first of two steps with the same id, here and for the titles.
        order_.emplace(step.id, i);
        // An empty title is left out, so that finding an id in titles_ means there is a title to
        // show.
        if (!step.title.empty())
            titles_.emplace(step.id, pc::cp437ToUtf8(step.title));
    }
    for (std::size_t i = 0; i < lessons_.size(); ++i)
        lessons_[i] = pc::cp437ToUtf8(plan.lessonTitles[i]);
}

std::string CourseNames::step(std::string_view id, std::string_view module) const {
    const auto title = titles_.find(std::string(id));
    return title != titles_.end() ? quoted(title->second)
                                  : std::string(id) + " (" + std::string(module) + ")";
}

std::string CourseNames::quiz(std::string_view id) const {
    const auto title = titles_.find(std::string(id));
    return title != titles_.end() ? quoted(title->second) : "quiz " + std::string(id);
}

// Lessons count from 1 and the array from 0. A number out of range, or a lesson without a title,
// gives the plain "lesson 7" form.
std::string CourseNames::lesson(int number) const {
    const std::string plain = "lesson " + std::to_string(number);
    if (number < 1 || number > static_cast<int>(lessons_.size()) ||
        lessons_[static_cast<std::size_t>(number - 1)].empty())
        return plain;
    // The closing comma sets the title off from the words that eventText puts after it.
    return plain + ", " + quoted(lessons_[static_cast<std::size_t>(number - 1)]) + ",";
}

std::string CourseNames::quizHeading(std::string_view id) const {
    const auto title = titles_.find(std::string(id));
    return title != titles_.end() ? title->second : std::string(id);
}

std::optional<std::size_t> CourseNames::order(std::string_view id) const {
    const auto found = order_.find(std::string(id));
    return found == order_.end() ? std::nullopt : std::optional<std::size_t>(found->second);
}

// Leaving is tested first, so an entry with quit set mentions neither a quiz result nor the end of
// the course.
std::string eventText(const player::ResultEntry& entry, const CourseNames& names) {
    if (entry.quit) {
        return "left " + (entry.lesson ? names.lesson(*entry.lesson) + " " : std::string()) +
               "at page " + names.step(entry.step, entry.module);
    }
    std::string text;
    if (entry.quizResult) {
        // The attempt is built only to share rightAnswersText's wording, such as "3 of 4", or "-"
        // for a missing score.
        const QuizAttempt attempt{entry.step, *entry.quizResult == course::kQuizPassed,
                                  entry.score.value_or(""), entry.questions};
        text = (attempt.passed ? "passed " : "did not pass ") + names.quiz(entry.step) + ", " +
               rightAnswersText(attempt) + " right";
    } else {
        text = "went through " + names.step(entry.step, entry.module);
    }
    if (entry.finished)
        text += "; finished the course";
    return text;
}

}  // namespace report

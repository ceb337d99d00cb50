// The names a course gives its steps, quizzes and lessons, as the trainer's report says
// them: the plan's titles, or where the plan has none (or is not at hand, as for a report
// by course id alone) the step's id and module.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "player/course_plan.h"
#include "player/results_log.h"

namespace report {

class CourseNames {
  public:
    CourseNames() = default;  // no plan: ids only
    explicit CourseNames(const player::CoursePlan& plan);

    // The course's title (UTF-8), or "" without a plan.
    const std::string& course() const { return course_; }
    // A step in words: "\"Welcome\"", or "signon (signon)" without a title.
    std::string step(std::string_view id, std::string_view module) const;
    // A quiz in words: "\"Customer objectives quiz\"", or "quiz t2.quiz".
    std::string quiz(std::string_view id) const;
    // A lesson in words: "lesson 1, \"Identify customer characteristics\",", or "lesson 1".
    std::string lesson(int number) const;
    // A quiz's title alone, for headings ("Customer objectives quiz"; the id without one).
    std::string quizHeading(std::string_view id) const;
    // Where the step stands in the plan, for putting quizzes in the course's order.
    std::optional<std::size_t> order(std::string_view id) const;

  private:
    std::string course_;
    std::unordered_map<std::string, std::string> titles_;  // UTF-8, by step id
    std::unordered_map<std::string, std::size_t> order_;
    std::array<std::string, course::kTopicCount> lessons_;
};

// What happened on one line, in words: "passed "Customer objectives quiz", 4 of 4
// right", "left lesson 1, "Identify customer characteristics", at page "Five facts
// about every customer"", "went through "Welcome"; finished the course".
std::string eventText(const player::ResultEntry& entry, const CourseNames& names);

}  // namespace report

// The cmi5.xml of a cmi5 package: one course of one assignable unit (AU), the page that a
// learning management system launches with the Learning Record Store's address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace packaging {

// What the learning management system requires of the AU before the learner moves on.
enum class MoveOn { Completed, CompletedAndPassed };

struct CourseStructureContent {
    std::string courseId;     // the plan's id
    std::string title;        // UTF-8
    std::string description;  // UTF-8; the title stands in when empty
    std::string launchFile;   // the AU's page, relative to the package
    MoveOn moveOn = MoveOn::Completed;
    std::optional<double> masteryScore;  // 0 to 1
};

// The publisher IDs (IRIs) of the course and of its one AU. They follow from the course's
// id alone, so every build of the same course names the same activities, and the
// statements of every learner and every package version meet under them.
std::string courseIri(std::string_view courseId);
std::string auIri(std::string_view courseId);

// The text of cmi5.xml.
std::string cmi5CourseStructure(const CourseStructureContent& content);

}  // namespace packaging

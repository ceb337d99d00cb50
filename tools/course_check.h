// The course checker: walks every step of a course plan and reports what the step's module
// would trip over: records past the end, blocks without their end, text cut off or below
// row 25, missing or oversized pictures, empty placeholders and parameters out of range.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/course_state.h"
#include "modules/common/check/check_report.h"
#include "modules/common/picture_files.h"

namespace tools {

// One step as the driver starts it.
struct StepToCheck {
    std::string id;
    std::string module;
    // The driver's fields as set before the step: textFirst, textLast, moduleParam,
    // picturePath, altColours, the learner fields, ... (insertText is the course's start
    // value; what the modules leave there is followed along the plan).
    course::CourseState state;
    // insertText entries and a pauseMode that the step's own settings give.
    std::map<int, std::string> insertTextOverrides;
    std::optional<int> pauseModeSetting;
    // The steps that can follow this one (next, topic and quiz choices).
    std::vector<std::string> followers;
};

struct CourseToCheck {
    // The course text, record 1 first, 40 bytes each.
    std::vector<std::string> records;
    // The course text file, and the bytes after its last whole record (none when `course
    // text build` wrote it).
    std::filesystem::path textFile;
    std::string partRecord;
    // Folder that picturePath + picture name is looked up in.
    std::filesystem::path pictureFolder;
    // The picture file the driver loads into logoImage, if any.
    std::optional<std::filesystem::path> logoFile;
    std::vector<StepToCheck> steps;
    std::string firstStep;
    // Where Q at a pause of kind 3 leads.
    std::string menuStep;
    // The learner's name as the longest one sign-in takes (it fills insertText(3), (9)).
    std::string longestName;
    // The program name that hands control back to the driver; a step's nextProgram must
    // name it, or the module would hand control to itself again and again.
    std::string driverProgram;
};

// Every finding, in step order; none for a clean course.
std::vector<course::check::CheckFinding> checkCourse(const CourseToCheck& course);

// A picture a step's module loads: the module's image for it (with its capacity) and the
// name the module asks for, picturePath followed by the picture's own name.
struct StepPicture {
    course::PictureFile slot;
    std::string name;
};

// The pictures the step's module loads, in its own order, from its entry in the module
// table; none for a module that is not there.
std::vector<StepPicture> picturesOfStep(const StepToCheck& step);

}  // namespace tools

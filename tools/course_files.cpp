// The pictures come from the checker's own walk over the plan (tools/plan_check.h), so the
// list cannot drift from what the checker, and the modules, load.
#include "tools/course_files.h"

#include <set>

#include "framework/course_error.h"
#include "framework/course_text.h"
#include "framework/pictures.h"
#include "tools/course_check.h"
#include "tools/plan_check.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& file) {
    std::error_code lookup;
    return fs::is_regular_file(file, lookup);
}

}  // namespace

std::vector<fs::path> courseFiles(const player::CoursePlan& plan) {
    std::set<fs::path> files = {plan.file, plan.textFile};
    const auto addIfThere = [&](const fs::path& file) {
        if (isFile(file))
            files.insert(file);
    };
    addIfThere(course::labelsFileOf(plan.textFile));
    if (!plan.logoFile.empty())
        addIfThere(plan.logoFile);
    for (const StepToCheck& step : stepsToCheck(plan)) {
        for (const StepPicture& picture : picturesOfStep(step)) {
            try {
                addIfThere(course::resolvePictureFile(plan.pictureFolder, picture.name));
            } catch (const course::CourseError&) {
                // A name no module could load (one climbing out of the folder, say) names
                // no file of the course; the checker says what is wrong with it.
            }
        }
    }
    return {files.begin(), files.end()};
}

}  // namespace tools

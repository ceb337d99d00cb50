// The course driver: one process that signs the learner in, keeps the course state and
// the open course text, fills the driver's fields before each step, runs the modules in
// turn (following hand-offs from module to module), saves after every hand-off and
// decides where the course goes next.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "framework/course_text.h"
#include "framework/picture_image.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "player/course_plan.h"
#include "player/progress_store.h"

namespace player {

// The program name that hands control back to the driver.
inline constexpr const char* kDriverProgram = "driver";

class CourseDriver {
  public:
    CourseDriver(const CoursePlan& plan, std::span<const course::ModuleEntry> modules,
                 const ProgressStore& store, pc::Console& console, std::ostream& notes);

    // Signs the learner in (on screen when no learner is given and none played last),
    // resumes the saved progress or starts afresh (always with `restart`), and runs the
    // steps until the closing step has run. pc::InputEnded from the front end ends the
    // run early; what was saved at the last hand-off stands.
    void run(std::optional<Learner> learner, bool restart);

  private:
    void prepareKeyboard();
    Progress begin(std::optional<Learner> learner, bool restart);
    Progress freshProgress(const Learner& learner) const;
    void resume(Progress& progress);
    void welcomeBack(const course::CourseState& state);
    void runStep(Progress& progress);
    void prepareStep(Progress& progress, const StepPlan& step) const;
    // Runs one module to its hand-off; true when it gave a quiz result.
    bool runModule(const std::string& name, course::CourseState& state, std::string& handedTo);
    void logModule(const Progress& progress, const StepPlan& step, const std::string& module,
                   bool gaveQuizResult, bool quit) const;
    void closingPause(Progress& progress);

    const CoursePlan& plan_;
    std::span<const course::ModuleEntry> modules_;
    const ProgressStore& store_;
    pc::Console& console_;
    std::ostream& notes_;
    course::CourseText text_;
    course::PictureImage logo_{course::kLogoImageCapacity};
    // The "welcome back" page's lines, until the resumed step shows it.
    std::vector<std::string> welcome_;
};

}  // namespace player

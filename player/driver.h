// The course driver: one process that signs the learner in, keeps the course state and
// the open course text, fills the driver's fields before each step, runs the modules in
// turn (following hand-offs from module to module), saves after every hand-off and
// decides where the course goes next.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/course_text.h"
#include "framework/file_lock.h"
#include "framework/picture_image.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "player/course_plan.h"
#include "player/progress_store.h"
#include "player/results_log.h"
#include "player/step_actions.h"

namespace player {

// The program name that hands control back to the driver.
inline constexpr const char* kDriverProgram = "driver";

// The driver's fields as the driver fills them, which the course checker follows too.

// The course state a fresh learner starts with: the plan's start values, the learner
// record's insertText(1).
course::CourseState freshCourseState(const CoursePlan& plan);

// What saves of the course are written against (ProgressStore's base): the fresh state
// with the plan's logo, which the driver gives every step. Reads the logo file.
course::CourseState saveBaseState(const CoursePlan& plan);

// Fills the driver's fields before `step` runs for `learner`: record numbers, module
// parameters, the plan's files and prompt, the learner's name and record fields, the
// plan's every-step values and the step's own values; the outputs that the next-step rules
// read are cleared. The logo and the closing page's texts are left to the caller.
void prepareStepState(course::CourseState& state, const CoursePlan& plan, const StepPlan& step,
                      const Learner& learner);

// What the closing page finds in the entries course::kQuizzesPassedEntry and
// kQuizScoresEntry: "Quizzes passed: P of T" ("none taken" when T is 0), and "Right
// answers: " with each quiz's score in the plan's order, joined by ", " ("-" for none).
std::string quizzesPassedText(int passed, int taken);
std::string quizScoresText(const std::vector<std::string>& scores);

class CourseDriver {
  public:
    CourseDriver(const CoursePlan& plan, std::span<const course::ModuleEntry> modules,
                 const ProgressStore& store, pc::Console& console, std::ostream& notes);

    // Signs the learner in (on screen when no learner is given and none played last),
    // resumes the saved progress or starts afresh (always with `restart`), and runs the
    // steps until the closing step has run. pc::InputEnded from the front end ends the
    // run early; what was saved at the last hand-off stands.
    void run(std::optional<Learner> learner, bool restart);

    // Plays the course from step `stepId` on, with the fresh course state a new learner
    // starts with, as an author previews a page: nothing is saved and the results log
    // gets no line. `stepId` must be a step of the plan.
    void preview(const std::string& stepId, const Learner& learner);

    // Called after every save, once the results log has the line for it: a front end
    // whose saves must be flushed somewhere (the browser's storage) does it here.
    void onSaved(std::function<void(const Progress&)> listener) { onSaved_ = std::move(listener); }
    // The host names the learner and owns their record (an LMS): the learner's saved
    // progress is resumed whatever name it was saved under, with the host's name shown now,
    // and no one else signs in on the welcome-back pages.
    void hostOwnsLearner() { hostOwnsLearner_ = true; }
    // Called with each results log line as it is written, just before the save it goes
    // with is reported: a host that keeps results elsewhere (a Learning Record Store)
    // sends the same record.
    void onLogged(std::function<void(const ResultEntry&)> listener) {
        onLogged_ = std::move(listener);
    }
    // Called once the run holds a learner, before their save is read: a front end whose
    // saves other runs may have changed meanwhile (the browser's other tabs) reads them
    // again here.
    void onLearnerHeld(std::function<void(const Learner&)> listener) {
        onLearnerHeld_ = std::move(listener);
    }
    // Called once when a saved progress was read and the course goes on from it: a host
    // that reports progress elsewhere (an LMS) learns what earlier sessions saved.
    void onResumed(std::function<void(const Progress&)> listener) {
        onResumed_ = std::move(listener);
    }

  private:
    // The page a module left on screen, which the learner leaves with Q.
    struct PageOnScreen {
        std::string step;
        std::string module;
    };
    // What the results log says of one module's run.
    struct LoggedRun {
        PageOnScreen page;
        int lesson = 0;
        std::optional<int> questions;
        bool quit = false;
        bool finished = false;
        bool gaveQuizResult = false;
        std::vector<course::AnsweredQuestion> answers;  // the quiz's, in UTF-8
    };
    // One step as runStep carries it out.
    struct StepRun {
        const StepPlan& step;
        std::string program;  // the module to run next, then the one that ran
        StepStand stand;
        std::string handedTo;  // where the module that ran handed control
        LoggedRun logged;      // what the results log gets for it
    };

    // Holds the learner's progress for this run (and lets the one held before go).
    void holdLearner(const Learner& learner);
    // Nothing when a learner who finished chose to leave.
    std::optional<Progress> begin(std::optional<Learner> learner, bool restart);
    std::optional<Progress> loadSave(const Learner& learner) const;
    Progress freshProgress(const Learner& learner) const;
    void resume(Progress& progress);
    // False when someone else signs in instead.
    bool welcomeBack(const course::CourseState& state);
    // Runs the step (or the chain a save stopped in) to its end, one of the StepActions
    // that end a step.
    StepAction runStep(Progress& progress);
    // The effects of every action a step asks for, in this one place.
    void carryOut(StepAction action, Progress& progress, StepRun& run);
    void runModule(Progress& progress, StepRun& run);
    // True when the closing step is over.
    bool chooseNextStep(Progress& progress, StepRun& run) const;
    // Keeps the lesson the learner is in and the lessons taken up to date after `step`.
    void followLesson(Progress& progress, const StepPlan& step, const std::string& nextStep,
                      bool quit) const;
    void prepareStep(Progress& progress, const StepPlan& step) const;
    // Runs one module to its hand-off; true when it gave a quiz result, whose questions
    // are then in `answers`.
    bool startModule(const std::string& name, course::CourseState& state, std::string& handedTo,
                     std::vector<course::AnsweredQuestion>& answers);
    void logModule(const Progress& progress, const LoggedRun& logged) const;
    void closingPause(Progress& progress);
    void afterSave(const Progress& progress) const;
    // Stops a course whose modules hand control on and on without reading a key.
    void noticeHandOff(const StepPlan& step, const std::string& module);

    const CoursePlan& plan_;
    std::span<const course::ModuleEntry> modules_;
    const ProgressStore& store_;
    pc::Console& console_;
    std::ostream& notes_;
    course::CourseText text_;
    course::PictureImage logo_{course::kLogoImageCapacity};
    // The "welcome back" page's lines, until the resumed step shows it.
    std::vector<pc::Cp437Text> welcome_;
    // The page the last module left, in this step or the one before: a Q at the next
    // module's pause leaves that page.
    PageOnScreen pageOnScreen_;
    // False in a preview: no save, no results log.
    bool keepRecords_ = true;
    bool hostOwnsLearner_ = false;

    std::function<void(const Progress&)> onSaved_;
    std::function<void(const Progress&)> onResumed_;
    std::function<void(const ResultEntry&)> onLogged_;
    std::function<void(const Learner&)> onLearnerHeld_;
    // The learner's progress, held for this run once the learner is known.
    std::optional<course::FileLock> learnerLock_;
    // Keys taken when the last hand-off was noticed, and the hand-offs since the last key.
    std::uint64_t keysTaken_ = 0;
    int handOffsWithoutKey_ = 0;
};

}  // namespace player

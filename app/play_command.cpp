// `course play`: reads the plan, opens the learner's progress and runs the course driver
// on the window front end or, with --front headless, on a key script with the headless
// outputs.
#include <fstream>
#include <iostream>
#include <optional>
#include <vector>

#include "app/commands.h"
#include "app/headless_run.h"
#include "app/play_command.h"
#include "app/program_data.h"
#include "app/usage_error.h"
#include "framework/course_error.h"
#include "framework/printable_text.h"
#include "pc/cp437.h"
#include "pc/text_compare.h"
#include "player/driver.h"
#include "player/plan_reader.h"
#include "player/player_pages.h"
#include "tools/course_findings.h"
#include "tools/output_guard.h"

namespace app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHeadlessHint =
    "To take the course without a window, use the headless front end:\n"
    "  course play [COURSE] --front headless --keys-file KEYS [--learner \"First Last\"]\n"
    "      [--screenshot FILE.png] [--screen-text FILE] [--dump FILE] [--sound-log FILE]";

// The bundled demo course among the program's data.
constexpr const char* kDemoCourse = "courses/demo";

// Who a preview's placeholders name when no --learner is given.
const player::Learner kPreviewLearner{"Pat", "Lee"};

// A --step that is no step of the plan is a mistake on the command line.
void requireStep(const player::CoursePlan& plan, const std::string& step) {
    if (plan.findStep(step))
        return;
    std::string steps;
    for (const player::StepPlan& each : plan.steps)
        steps += (steps.empty() ? "" : ", ") + each.id;
    throw UsageError("--step " + step + ": " + plan.file.string() +
                     " has no such step; its steps are " + steps);
}

std::unique_ptr<pc::FrontEnd> openWindow(const player::CoursePlan& plan,
                                         window::WindowOptions options) {
    options.title = pc::cp437ToUtf8(plan.title);
    try {
        options.notices = &std::cerr;
        return window::makeWindowFrontEnd(options);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string(error.what()) + "\n" + kHeadlessHint);
    }
}

// Appends the message of a run that could not go on to the course's error log, and says
// where it went: there, or only to the error output when the log cannot be written.
std::string recordStop(const player::ProgressStore& store, const std::string& message) {
    const fs::path log = store.errorLog();
    std::error_code ignored;
    fs::create_directories(store.folder(), ignored);
    std::ofstream out(log, std::ios::app);
    out << player::isoTimeNow() << " " << course::printable(message) << '\n' << std::flush;
    if (out)
        return log.string() + ", and to the error output";
    return "the error output (standard error)";
}

// Whether the folder holds a file whose name ends in `ending`, in any case.
bool holdsFileEndingIn(const fs::path& folder, std::string_view ending) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() &&
            pc::sameIgnoringCase(std::string_view(name).substr(name.size() - ending.size()),
                                 ending))
            return true;
    }
    return false;
}

// A course's source folder (text/*.src, pictures/*.png, no picture files) is not what the
// modules read; say where its package is built instead of failing on the first file the
// plan names.
void refuseSourceFolder(const std::string& course, const fs::path& folder) {
    if (!holdsFileEndingIn(folder / "text", ".src") ||
        !holdsFileEndingIn(folder / "pictures", ".png") || holdsFileEndingIn(folder, ".scr"))
        return;
    const std::string what = course +
                             ": this is a course's source folder (text/*.src, pictures/*.png), "
                             "not a built package";
    const fs::path package = programFolder() / "courses" / fs::weakly_canonical(folder).filename();
    if (fs::is_regular_file(package / "course.toml")) {
        throw course::CourseError(what + "; its package is built by `cmake --build " +
                                  programFolder().string() + "` into " + package.string() +
                                  ": name that folder");
    }
    throw course::CourseError(what +
                              "; build the package first: `cmake --build build` builds the demo "
                              "into build/courses/demo, and a course of your own is built with "
                              "`course text build` and `course picture import` "
                              "(docs/authoring.md)");
}

}  // namespace

fs::path findCoursePlan(const std::string& course) {
    if (course.empty()) {
        const std::vector<fs::path> places = programDataPlaces(kDemoCourse);
        for (const fs::path& folder : places) {
            if (fs::is_regular_file(folder / "course.toml"))
                return (folder / "course.toml").lexically_normal();
        }
        throw course::CourseError("the bundled demo course is not built: expected " +
                                  (places.front() / "course.toml").string() +
                                  " (build the project, or name a COURSE)");
    }
    // Whatever stands at the plan's place is left to the plan reader, which says why a
    // FIFO or a device there is no plan.
    const fs::path path = course;
    std::error_code lookup;
    if (fs::is_directory(path)) {
        if (!fs::exists(path / "course.toml", lookup))
            throw course::CourseError(course + ": a folder without a course plan (course.toml)");
        refuseSourceFolder(course, path);
        return path / "course.toml";
    }
    if (!fs::exists(path, lookup))
        throw course::CourseError(course + ": no such course (expected a course folder or plan)");
    return path;
}

void runPlayCommand(const PlayOptions& options) {
    // Everything is read and checked before the course starts.
    const fs::path planFile = findCoursePlan(options.course);
    const player::CoursePlan plan = player::readCoursePlan(planFile, course::moduleTable());
    // Refused before the first page and before anything is saved.
    tools::refuseBrokenCourse(planFile, plan, std::cerr);
    const player::ProgressStore store(options.stateDir.empty()
                                          ? player::ProgressStore::defaultRoot()
                                          : fs::path(options.stateDir),
                                      plan.id, player::saveBaseState(plan));
    tools::OutputGuard guard;
    guard.protectCourse(plan);
    guard.protectSaves(store);
    refuseOutputsOverInputs(guard, options.keys, options.outputs);
    std::optional<player::Learner> learner;
    if (!options.learner.empty())
        learner = player::learnerFromText(options.learner);
    if (!options.step.empty())
        requireStep(plan, options.step);
    // An error in the middle of the course is shown to the learner on a page of its own
    // before the run ends with it.
    std::optional<std::string> stopped;
    const auto play = [&](pc::Console& console) {
        player::CourseDriver driver(plan, course::moduleTable(), store, console, std::cerr);
        try {
            if (options.step.empty())
                driver.run(learner, options.restart);
            else
                driver.preview(options.step, learner.value_or(kPreviewLearner));
        } catch (const pc::InputEnded&) {
            throw;
        } catch (const std::exception& error) {
            stopped = error.what();
            player::showCourseStopped(console, plan.title, *stopped, recordStop(store, *stopped));
        }
    };

    if (options.front == "headless") {
        runHeadless(loadKeyScript(options.keys), options.outputs, play);
        if (stopped)
            throw course::CourseError(*stopped);
        return;
    }
    if (!options.keys.keys.empty() || !options.keys.keysFile.empty())
        throw UsageError("--keys and --keys-file are for --front headless");
    const std::unique_ptr<pc::FrontEnd> frontEnd = openWindow(plan, options.windowSettings);
    pc::Console console(*frontEnd);
    try {
        play(console);
    } catch (const pc::InputEnded&) {
        // The window was closed: the progress saved at the last hand-off stands.
    }
    writeOutputs(console, options.outputs);
    if (stopped)
        throw course::CourseError(*stopped);
}

}  // namespace app

// A small course package written into a temporary folder for the player's tests: a
// course text with labels, the pictures the modules load, and a plan the test writes;
// and the course played headless in-process on a key script.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player/course_plan.h"
#include "player/progress_store.h"

namespace player::testing {

// Record numbers of the package's course text, also given as labels.
struct Labels {
    static constexpr int lesson = 10, lessonEnd = 12;
};

// A plan over the package: [course], [prompt], [state] and [learner], then the steps
// signon, setup, menu (1: lesson, 2: quiz), lesson -> lesson2 -> menu, quiz (1: lesson,
// 2: menu), closing.
extern const char* const kPlan;

// The learner most tests sign in.
extern const Learner kAnn;

// The whole plan on one key script: signon page: space (setupnames' pause); menu: 1
// (lesson), its two pages; menu: 2 (quiz); answers A and B with the space bar between;
// quiz page: space (the menu's pause); menu: C; closing page: space.
extern const char* const kWholeCourse;

class CoursePackage {
  public:
    CoursePackage();
    ~CoursePackage();
    CoursePackage(const CoursePackage&) = delete;
    CoursePackage& operator=(const CoursePackage&) = delete;

    // Writes course.toml and returns its path.
    std::filesystem::path writePlan(const std::string& text) const;
    CoursePlan readPlan(const std::string& text) const;

    std::filesystem::path folder;
    std::filesystem::path stateDir;  // inside folder
};

struct PlayRun {
    bool keysRanOut = false;
    std::vector<std::string> screenText;  // 25 lines, trailing blanks removed
    std::string notes;                    // what the player reported
    int tones = 0;                        // tones the speaker played
};

// Plays the plan headless until the course ends or the keys run out; `hostOwnsLearner`
// plays it as for a host that owns the learner's record (CourseDriver::hostOwnsLearner).
PlayRun play(const CoursePlan& plan, const std::filesystem::path& stateDir, const std::string& keys,
             std::optional<Learner> learner, bool restart = false, bool hostOwnsLearner = false);

// The run's screen as text, one line a row.
std::string screenOf(const PlayRun& run);

// The text of a file ("" when it is missing).
std::string readText(const std::filesystem::path& file);

}  // namespace player::testing

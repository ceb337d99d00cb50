// The course plan as the player uses it: the course's files, the prompt, the start values
// of the driver's fields of CourseState, the learner-record fields and the steps.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/hand_off.h"
#include "pc/cp437_text.h"
#include "player/driver_fields.h"

namespace player {

struct StepPlan {
    std::string id;
    std::string module;
    pc::Cp437Text title;  // what the trainer's report calls it; "" when none
    int textFirst = 0;    // record numbers, labels already resolved; 0 when not given
    int textLast = 0;
    std::array<std::string, 8> params;  // moduleParam1..8, code page 437
    std::string next;                   // the step after this one, after the defaults
    std::map<int, std::string> topic;   // by selectedTopic
    std::map<int, std::string> quiz;    // by quizResult
    std::vector<FieldSetting> state;    // this step's own field values
    int line = 0;                       // where the step starts in the plan
};

struct LearnerRecord {
    std::string insertText1;
    std::string recordFieldA;
    std::string recordFieldB;
    std::string recordFieldC;
};

// What finishes the course once the closing page is reached (player/completion.h).
enum class CompletionRule {
    AllLessons,        // every lesson the menu offers was taken (the default)
    Closing,           // reaching the closing page is enough
    AllQuizzesPassed,  // the latest attempt at every quiz passed
};

struct CoursePlan {
    std::filesystem::path file;
    std::string id;
    pc::Cp437Text title;
    pc::Cp437Text description;  // "" when the plan gives none
    // The titles of the menu's lessons (topics 1 to 4) in the trainer's report; "" where
    // the plan gives none.
    std::array<pc::Cp437Text, course::kTopicCount> lessonTitles;
    // The scaled score (0 to 1, the quizzes passed of the course's) that passes the course, for
    // the learning management systems that report passed or failed; none when not given.
    std::optional<double> masteryScore;
    std::filesystem::path textFile;
    std::filesystem::path pictureFolder;
    std::string picturePath;
    std::filesystem::path logoFile;  // empty: no logo
    std::string first;
    std::string menu;
    std::string closing;
    std::string promptText;  // code page 437
    int promptColour = 3;
    CompletionRule complete = CompletionRule::AllLessons;
    std::vector<FieldSetting> startState;  // [state]
    LearnerRecord learner;
    std::vector<StepPlan> steps;  // in the plan's order; `next` is filled in for each

    // The step with this id; one that is not there is a CourseError naming the plan.
    const StepPlan& step(std::string_view id) const;
    const StepPlan* findStep(std::string_view id) const;
};

}  // namespace player

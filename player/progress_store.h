// The learner's saved progress: one save file per learner and course (the course state,
// the place in the plan, the quiz scores), written atomically after every hand-off. A
// save file that cannot be read is reported and set aside, never overwritten.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/course_state.h"
#include "framework/file_lock.h"
#include "framework/hand_off.h"
#include "framework/module.h"
#include "pc/cp437_text.h"

namespace player {

// Longest first or last name a learner may have: what the sign-in form takes, and what
// every page that shows the name has room for.
inline constexpr int kNameLength = 20;

struct Learner {
    Learner() = default;
    Learner(pc::Cp437View first, pc::Cp437View last) : first(first), last(last) {}

    pc::Cp437Text first;
    pc::Cp437Text last;
    // First and last name joined by one blank, as the modules join them.
    pc::Cp437Text fullName() const { return last.empty() ? first : first + " " + last; }
    bool operator==(const Learner&) const = default;
};

// "First Last" (UTF-8): the first word and the rest; blanks around them are dropped.
// An empty name, one outside code page 437, or a first or last name longer than
// kNameLength characters is a CourseError.
Learner learnerFromText(std::string_view text);

// Throws a CourseError when the first name is empty or either name is longer than
// kNameLength characters; `source` says where the name came from.
void requireNameLimits(const Learner& learner, const std::string& source);

struct QuizScore {
    int quizResult = 0;
    std::string score;  // insertText(9) as the quiz left it: the right answers
    std::vector<course::AnsweredQuestion> answers;  // by question; empty in older saves
    std::string time;  // when the quiz handed off, ISO 8601 in UTC; empty in older saves
    bool operator==(const QuizScore&) const = default;
};

struct Progress {
    Learner learner;
    std::string step;     // the step to run next, or the one in progress
    std::string program;  // a module handed control to within the step; empty: the step's own
    // The closing page was reached and the plan's complete rule held (player/completion.h).
    bool finished = false;
    // The lesson (the menu's topic 1..4) the learner is in, 0 outside one; and the lessons
    // taken: left for the menu at their end, not with Q.
    int lesson = 0;
    std::array<bool, course::kTopicCount> lessonsTaken{};
    std::map<std::string, QuizScore> quizzes;  // by step id, the latest attempt
    course::CourseState state;
    bool operator==(const Progress&) const = default;
};

class ProgressStore {
  public:
    // Saves live in `root`/<courseId>/. A save holds only the state fields that differ
    // from `base`, the state every learner of the course starts from, and takes the
    // others from it when read: so the save stays small enough for an LMS to keep.
    ProgressStore(const std::filesystem::path& root, const std::string& courseId,
                  course::CourseState base = {});

    // $XDG_STATE_HOME/course, or ~/.local/state/course when it is not set.
    static std::filesystem::path defaultRoot();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path saveFile(const Learner& learner) const;
    std::filesystem::path resultsLog() const { return folder_ / "results.jsonl"; }
    // Where a run that could not go on writes its full message, one line a stop.
    std::filesystem::path errorLog() const { return folder_ / "errors.log"; }

    // Whether a save must hold the name of the learner it is loaded for. A host that owns
    // the learner's record (an LMS) hands in this learner's save whatever name the learner
    // had when it was written: the LMS shows names as it likes and may change them.
    enum class NameCheck { SameName, AnyName };

    // The learner's saved progress, or nothing when there is none. A damaged file, or one
    // of another learner where the name is checked, is renamed to FILE.bad-<time>, and
    // `notes` says so. The progress keeps the name it was saved under.
    std::optional<Progress> load(const Learner& learner, std::ostream& notes,
                                 NameCheck check = NameCheck::SameName) const;
    void save(const Progress& progress) const;

    // Keeps the learner's progress to this run while the lock lives (an advisory lock on
    // SAVE.lock beside the save). While another run holds it, a CourseError "the course
    // is already open for NAME ..."; a lock file that cannot be made names the save.
    // A save that has only the name earlier versions gave it (earlierSaveFileName) is
    // renamed to today's here, under its earlier lock as well, so it is read and resumed.
    course::FileLock holdLearner(const Learner& learner) const;

    // Removes what saves of this learner a killed run was writing left behind; only with
    // the learner held, so that no other run is writing them.
    void removeLeftovers(const Learner& learner) const;

    // Who played this course last on this machine.
    std::optional<Learner> lastLearner() const;
    void rememberLearner(const Learner& learner) const;

  private:
    void adoptEarlierSave(const Learner& learner) const;
    std::string saveText(const Progress& progress) const;
    Progress parse(const std::string& text, const std::filesystem::path& file) const;

    std::filesystem::path folder_;
    std::string courseId_;
    course::CourseState base_;
};

// The numbers (1..4) of the lessons taken, in order.
std::vector<int> takenLessonNumbers(const std::array<bool, course::kTopicCount>& taken);

// The current time in ISO 8601, UTC, to the second ("2024-05-01T12:34:56Z").
std::string isoTimeNow();

}  // namespace player

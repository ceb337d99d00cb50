// The driver's main sequence: sign-in, resume or fresh start, then step after step
// (player/driver_step.cpp), and the closing page held at the end.
#include "player/driver.h"

#include "framework/hand_off.h"
#include "framework/key_hint.h"
#include "framework/lesson_keyboard.h"
#include "framework/module.h"
#include "framework/page_pause.h"
#include "framework/pictures.h"
#include "framework/printable_text.h"
#include "pc/cp437.h"
#include "player/player_pages.h"

namespace player {
namespace {

// Widths of the text screen.
constexpr int kNarrow = 40;
constexpr int kWide = 80;
// Where a previewed step's first pause finds the prompt: the bottom right, where most
// pages leave it.
constexpr const char* kPreviewPromptPos = "2539";
// The learner's name as the host gives it now, on a save written under another: the
// placeholder texts the course made of the old name (setupnames' "First Last") show the
// new one.
void renameLearner(Progress& progress, const Learner& learner) {
    const pc::Cp437Text before = progress.learner.fullName();
    progress.learner = learner;
    if (before == learner.fullName())
        return;
    for (std::string& text : progress.state.insertText.entries()) {
        if (text == before.bytes())
            text = learner.fullName().bytes();
    }
}

void applySettings(course::CourseState& state, const std::vector<FieldSetting>& settings,
                   std::optional<FieldScope> only) {
    for (const FieldSetting& setting : settings) {
        if (!only || setting.field->scope == *only)
            applySetting(state, setting);
    }
}

}  // namespace

course::CourseState freshCourseState(const CoursePlan& plan) {
    course::CourseState state;
    state.valTrue = -1;
    state.valFalse = 0;
    state.nextProgram = kDriverProgram;
    applySettings(state, plan.startState, std::nullopt);
    state.insertText(course::kRecordWordEntry) = plan.learner.insertText1;
    return state;
}

course::CourseState saveBaseState(const CoursePlan& plan) {
    course::CourseState state = freshCourseState(plan);
    if (!plan.logoFile.empty())
        course::loadPicture(plan.logoFile, state.logoImage);
    return state;
}

void prepareStepState(course::CourseState& state, const CoursePlan& plan, const StepPlan& step,
                      const Learner& learner) {
    state.valTrue = -1;
    state.valFalse = 0;
    state.textFirst = step.textFirst;
    state.textLast = step.textLast;
    for (int i = 1; i <= 8; ++i)
        state.moduleParam(i) = step.params[static_cast<std::size_t>(i - 1)];
    state.nextProgram = kDriverProgram;
    state.picturePath = plan.picturePath;
    state.promptText = plan.promptText;
    state.nameFirst = learner.first.bytes();
    state.nameLast = learner.last.bytes();
    state.recordFieldA = plan.learner.recordFieldA;
    state.recordFieldB = plan.learner.recordFieldB;
    state.recordFieldC = plan.learner.recordFieldC;
    applySettings(state, plan.startState, FieldScope::EveryStep);
    applySettings(state, step.state, std::nullopt);
    // The outputs the next-step rules read count only when this step's module set them.
    state.selectedTopic = course::kNoTopicChosen;
    state.quizResult = course::kNoQuizResult;
}

std::string quizzesPassedText(int passed, int taken) {
    if (taken == 0)
        return "Quizzes passed: none taken";
    return "Quizzes passed: " + std::to_string(passed) + " of " + std::to_string(taken);
}

std::string quizScoresText(const std::vector<std::string>& scores) {
    std::string joined;
    for (const std::string& score : scores)
        joined += (joined.empty() ? "" : ", ") + score;
    return "Right answers: " + (joined.empty() ? "-" : joined);
}

CourseDriver::CourseDriver(const CoursePlan& plan, std::span<const course::ModuleEntry> modules,
                           const ProgressStore& store, pc::Console& console, std::ostream& notes)
    : plan_(plan),
      modules_(modules),
      store_(store),
      console_(console),
      notes_(notes),
      text_(plan.textFile) {
    if (!plan.logoFile.empty())
        course::loadPicture(plan.logoFile, logo_);
}

void CourseDriver::run(std::optional<Learner> learner, bool restart) {
    course::prepareLessonKeyboard(console_);
    for (;;) {
        std::optional<Progress> progress = begin(learner, restart);
        if (!progress)
            return;
        StepAction end = StepAction::StepDone;
        while (end == StepAction::StepDone)
            end = runStep(*progress);
        if (end == StepAction::ClosingReached) {
            closingPause(*progress);
            return;
        }
        // Someone else signs in on the welcome-back page, with a save of their own.
        learner = askLearnerName(console_, plan_.title);
        restart = false;
    }
}

void CourseDriver::preview(const std::string& stepId, const Learner& learner) {
    course::prepareLessonKeyboard(console_);
    keepRecords_ = false;
    Progress progress = freshProgress(learner);
    progress.step = plan_.step(stepId).id;
    // No page stands before the previewed one, so no module has left the place of its
    // prompt; showcase's entry pause blanks it wherever it is.
    if (progress.state.promptPos.empty())
        progress.state.promptPos = kPreviewPromptPos;
    while (runStep(progress) == StepAction::StepDone) {
    }
    closingPause(progress);
}

std::optional<Progress> CourseDriver::begin(std::optional<Learner> learner, bool restart) {
    if (!learner && !restart)
        learner = store_.lastLearner();
    if (!learner)
        learner = askLearnerName(console_, plan_.title);
    holdLearner(*learner);
    std::optional<Progress> saved = restart ? std::nullopt : loadSave(*learner);
    while (saved && saved->finished) {
        const FinishedChoice choice =
            askFinishedLearner(console_, plan_.title, *learner, !hostOwnsLearner_);
        if (choice == FinishedChoice::Leave)
            return std::nullopt;
        if (choice == FinishedChoice::TakeAgain) {
            // A fresh start; the results log keeps the run before.
            saved.reset();
            break;
        }
        learner = askLearnerName(console_, plan_.title);
        holdLearner(*learner);
        saved = loadSave(*learner);
    }
    Progress progress = saved ? std::move(*saved) : freshProgress(*learner);
    // Saved again on a resume too, so that a save folder that can no longer be written is
    // found, and named, before the learner plays on.
    store_.save(progress);
    // Only a learner whose save stands is remembered for the next start: a name that
    // cannot be saved must not stick.
    store_.rememberLearner(*learner);
    if (!saved) {
        afterSave(progress);
        return progress;
    }
    if (onResumed_)
        onResumed_(progress);
    resume(progress);
    return progress;
}

std::optional<Progress> CourseDriver::loadSave(const Learner& learner) const {
    if (!hostOwnsLearner_)
        return store_.load(learner, notes_);
    std::optional<Progress> saved = store_.load(learner, notes_, ProgressStore::NameCheck::AnyName);
    if (saved)
        renameLearner(*saved, learner);
    return saved;
}

void CourseDriver::holdLearner(const Learner& learner) {
    // One run at a time plays a learner's course, so no other save is being written.
    learnerLock_ = store_.holdLearner(learner);
    if (onLearnerHeld_)
        onLearnerHeld_(learner);
    store_.removeLeftovers(learner);
}

Progress CourseDriver::freshProgress(const Learner& learner) const {
    Progress progress;
    progress.learner = learner;
    progress.step = plan_.first;
    progress.state = freshCourseState(plan_);
    return progress;
}

void CourseDriver::resume(Progress& progress) {
    if (!plan_.findStep(progress.step)) {
        notes_ << "course: the saved place \"" << course::printable(progress.step)
               << "\" is no longer a step of the plan; the course goes on at the menu\n";
        progress.step = plan_.menu;
        progress.program.clear();
    }
    const pc::Cp437Text welcome = "Welcome back, " + progress.learner.fullName() + ".";
    welcome_ = pageLines({welcome, "", "The course goes on", "where you left off."});
    if (!hostOwnsLearner_) {
        welcome_.emplace_back();
        welcome_.emplace_back(kSomeoneElseLine);
    }
}

bool CourseDriver::welcomeBack(const course::CourseState& state) {
    // The page stands in for the one that was on screen when the course stopped: the
    // module's own page pause takes the learner's key on it, with the prompt where that
    // page had it, so the course state goes on exactly as if the course had never stopped.
    // Only N, for someone else to sign in, is the player's own. A page that asked for no
    // pause gets a wait for the space bar of the player's own.
    const int promptColumn = course::numericValue((state.promptPos + "    ").substr(2, 2));
    drawWelcomeBack(console_, plan_.title, welcome_, pc::Cp437View::ofBytes(state.spacePrompt),
                    promptColumn > kNarrow ? kWide : kNarrow);
    welcome_.clear();
    const bool pauses = course::pauseKindOf(state.pauseMode) != course::kNoPause;
    showPrompt(console_, state, plan_.promptColour);
    course::WaitKeys keys = course::pauseKeyHint(pauses ? course::pauseKindOf(state.pauseMode)
                                                        : course::kSpaceBarPause);
    if (!hostOwnsLearner_) {
        keys.hint += kSomeoneElseHint;
        keys.keys += kSomeoneElseKey;
    }
    const course::KeyHint hint(console_, std::move(keys));
    for (;;) {
        const std::string key = course::foldKey(console_.waitKey());
        if (key == kSomeoneElseKey && !hostOwnsLearner_)
            return false;
        if (pauses) {
            console_.keyboard().press(key);
            return true;
        }
        if (key == " ") {
            console_.clearScreen();
            return true;
        }
    }
}

void CourseDriver::afterSave(const Progress& progress) const {
    if (onSaved_)
        onSaved_(progress);
}

void CourseDriver::closingPause(Progress& progress) {
    // No module follows the closing page, so the driver holds it for the learner to read.
    if (course::pauseKindOf(progress.state.pauseMode) == course::kNoPause)
        return;
    showPrompt(console_, progress.state, plan_.promptColour);
    course::pagePause(progress.state, console_);
}

}  // namespace player

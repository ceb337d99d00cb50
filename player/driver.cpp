// The driver's main sequence: sign-in, resume or fresh start, then step after step, each
// step's hand-offs saved before the results log gets its line.
#include "player/driver.h"

#include "framework/course_error.h"
#include "framework/hand_off.h"
#include "framework/key_hint.h"
#include "framework/lesson_keyboard.h"
#include "framework/module.h"
#include "framework/page_pause.h"
#include "framework/pictures.h"
#include "framework/printable_text.h"
#include "framework/record_display.h"
#include "pc/cp437.h"
#include "player/completion.h"
#include "player/next_step.h"
#include "player/player_pages.h"
#include "player/results_log.h"

namespace player {
namespace {

// Widths of the text screen.
constexpr int kNarrow = 40;
constexpr int kWide = 80;
// Where a previewed step's first pause finds the prompt: the bottom right, where most
// pages leave it.
constexpr const char* kPreviewPromptPos = "2539";
// The lessons the menu offers, topics 1 to 4.
constexpr int kLessons = 4;

// A letter quiz asks as many questions as its first module parameter says.
std::optional<int> quizQuestions(const StepPlan& step) {
    const int questions = course::numericValue(step.params[0]);
    return questions > 0 ? std::optional<int>(questions) : std::nullopt;
}

// More hand-offs in a row than any course makes without asking the learner anything.
constexpr int kMostHandOffsWithoutKey = 1000;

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

void CourseDriver::prepareStep(Progress& progress, const StepPlan& step) const {
    course::CourseState& state = progress.state;
    prepareStepState(state, plan_, step, progress.learner);
    state.logoImage = logo_;
    if (step.id == plan_.closing) {
        int passed = 0;
        std::vector<std::string> scores;
        for (const StepPlan& quizStep : plan_.steps) {
            const auto quiz = progress.quizzes.find(quizStep.id);
            if (quiz == progress.quizzes.end())
                continue;
            passed += quiz->second.quizResult == course::kQuizPassed ? 1 : 0;
            scores.push_back(quiz->second.score);
        }
        state.insertText(course::kQuizzesPassedEntry) =
            quizzesPassedText(passed, static_cast<int>(progress.quizzes.size()));
        state.insertText(course::kQuizScoresEntry) = quizScoresText(scores);
    }
}

StepAction CourseDriver::runStep(Progress& progress) {
    StepRun run{plan_.step(progress.step), progress.program, {}, {}, {}};
    run.stand.stepStarts = progress.program.empty();
    run.stand.welcomeBack = !welcome_.empty();
    run.stand.keepRecords = keepRecords_;
    for (;;) {
        const StepAction action = nextAction(run.stand);
        if (endsStep(action))
            return action;
        carryOut(action, progress, run);
        run.stand.done = action;
    }
}

void CourseDriver::carryOut(StepAction action, Progress& progress, StepRun& run) {
    switch (action) {
        case StepAction::Prepare:
            prepareStep(progress, run.step);
            run.program = run.step.module;
            return;
        case StepAction::WelcomeBack:
            run.stand.someoneElse = !welcomeBack(progress.state);
            return;
        case StepAction::ShowPrompt:
            showPrompt(console_, progress.state, plan_.promptColour);
            return;
        case StepAction::RunModule:
            runModule(progress, run);
            return;
        case StepAction::ChooseNextStep:
            run.stand.closingReached = chooseNextStep(progress, run);
            return;
        case StepAction::HandOn:
            course::findModule(modules_, run.handedTo);
            progress.program = run.program = run.handedTo;
            return;
        case StepAction::Save:
            store_.save(progress);
            return;
        case StepAction::Log:
            logModule(progress, run.logged);
            return;
        case StepAction::ReportSave:
            afterSave(progress);
            return;
        case StepAction::StepDone:
        case StepAction::ClosingReached:
        case StepAction::SomeoneElse:
            return;
    }
}

void CourseDriver::runModule(Progress& progress, StepRun& run) {
    course::CourseState& state = progress.state;
    std::vector<course::AnsweredQuestion> answers;
    const bool gaveQuizResult = startModule(run.program, state, run.handedTo, answers);
    noticeHandOff(run.step, run.program);
    const bool quit = course::isTrue(state.quitRequested);
    const PageOnScreen ran{run.step.id, run.program};
    LoggedRun& logged = run.logged;
    logged = {};
    // Q is pressed on the page the module before left: that is the page the learner
    // left, and the lesson it belongs to.
    logged.page = quit && !pageOnScreen_.step.empty() ? pageOnScreen_ : ran;
    logged.lesson = progress.lesson;
    logged.quit = quit;
    logged.gaveQuizResult = gaveQuizResult;
    if (gaveQuizResult) {
        logged.questions = quizQuestions(run.step);
        for (const course::AnsweredQuestion& question : answers)
            logged.answers.push_back(
                {pc::cp437ToUtf8(pc::Cp437View::ofBytes(question.answer)), question.right});
        progress.quizzes[run.step.id] = {state.quizResult,
                                         state.insertText(course::kQuizScoreEntry),
                                         std::move(answers), isoTimeNow()};
    }
    if (!quit)
        pageOnScreen_ = ran;
    // Q leaves the lesson: whatever module the hand-off names, the driver takes over.
    run.stand.toDriver = run.handedTo == kDriverProgram || quit;
}

bool CourseDriver::chooseNextStep(Progress& progress, StepRun& run) const {
    course::CourseState& state = progress.state;
    const NextStep next = nextStepAfter(plan_, run.step, state);
    if (next.leftLesson)
        state.quitRequested = state.valFalse;
    progress.program.clear();
    followLesson(progress, run.step, next.step, run.logged.quit);
    if (!next.step.empty()) {
        progress.step = next.step;
        return false;
    }
    progress.finished = finishesCourse(plan_, progress);
    run.logged.finished = progress.finished;
    // A course closed before it was finished goes on at the menu next time.
    if (!progress.finished)
        progress.step = plan_.menu;
    return true;
}

void CourseDriver::followLesson(Progress& progress, const StepPlan& step,
                                const std::string& nextStep, bool quit) const {
    if (step.id == plan_.menu) {
        const int topic = progress.state.selectedTopic;
        progress.lesson = topic >= 1 && topic <= kLessons ? topic : 0;
    } else if (nextStep == plan_.menu || nextStep.empty()) {
        if (progress.lesson != 0 && !quit)
            progress.lessonsTaken[static_cast<std::size_t>(progress.lesson - 1)] = true;
        progress.lesson = 0;
    }
}

bool CourseDriver::startModule(const std::string& name, course::CourseState& state,
                               std::string& handedTo,
                               std::vector<course::AnsweredQuestion>& answers) {
    const course::ModuleEntry& entry = course::findModule(modules_, name);
    // The display service keeps the graphics text colour across hand-offs.
    course::restoreTextColour(console_, state);
    // quizResult is put back when this module gives none, so a step's result survives
    // the modules that follow the quiz.
    const int earlierQuizResult = state.quizResult;
    state.quizResult = course::kNoQuizResult;
    course::ModuleContext context{state, console_, text_, plan_.pictureFolder, &answers};
    handedTo = entry.create(context)->start();
    if (state.quizResult != course::kNoQuizResult)
        return true;
    state.quizResult = earlierQuizResult;
    return false;
}

void CourseDriver::noticeHandOff(const StepPlan& step, const std::string& module) {
    const std::uint64_t keys = console_.keyboard().keysTaken();
    if (keys != keysTaken_) {
        keysTaken_ = keys;
        handOffsWithoutKey_ = 0;
        return;
    }
    if (++handOffsWithoutKey_ < kMostHandOffsWithoutKey)
        return;
    throw course::CourseError(plan_.file.string() + ": the modules handed control on " +
                              std::to_string(kMostHandOffsWithoutKey) +
                              " times without reading a key, the last in step \"" + step.id +
                              "\" (" + module + "): the course goes round without the learner");
}

void CourseDriver::logModule(const Progress& progress, const LoggedRun& logged) const {
    const course::CourseState& state = progress.state;
    ResultEntry entry;
    entry.learner = pc::cp437ToUtf8(progress.learner.fullName());
    entry.step = logged.page.step;
    entry.module = logged.page.module;
    entry.time = isoTimeNow();
    if (logged.lesson != 0)
        entry.lesson = logged.lesson;
    entry.questions = logged.questions;
    entry.lessonsTaken = takenLessonNumbers(progress.lessonsTaken);
    entry.finished = logged.finished;
    entry.answers = logged.answers;
    if (logged.gaveQuizResult) {
        entry.quizResult = state.quizResult;
        entry.score =
            pc::cp437ToUtf8(pc::Cp437View::ofBytes(state.insertText(course::kQuizScoreEntry)));
    }
    for (int i = 1; i <= 4; ++i)
        entry.topicDone[static_cast<std::size_t>(i - 1)] = state.topicDone(i);
    entry.quit = logged.quit;
    appendResult(store_.resultsLog(), entry);
    if (onLogged_)
        onLogged_(entry);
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

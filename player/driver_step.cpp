// One step of the course: runStep's loop around nextAction, and the effects of each
// action it asks for, carried out in one place.
#include "player/driver.h"

#include "framework/course_error.h"
#include "framework/hand_off.h"
#include "framework/module.h"
#include "framework/record_display.h"
#include "pc/cp437.h"
#include "player/completion.h"
#include "player/next_step.h"
#include "player/player_pages.h"
#include "player/results_log.h"

namespace player {
namespace {

// A letter quiz asks as many questions as its first module parameter says.
std::optional<int> quizQuestions(const StepPlan& step) {
    // A zero or negative parameter gives no count at all, so the log entry's questions field stays
    // unset instead of holding 0.
    const int questions = course::numericValue(step.params[0]);
    return questions > 0 ? std::optional<int>(questions) : std::nullopt;
}

// More hand-offs in a row than any course makes without asking the learner anything.
constexpr int kMostHandOffsWithoutKey = 1000;

}  // namespace

// Each round asks nextAction what to do on the strength of run.stand, does it, and notes it there,
// so the order of a step's actions is decided in nextAction and their effects in carryOut.
// run.step stays on the step being run even after chooseNextStep has moved progress.step on.
StepAction CourseDriver::runStep(Progress& progress) {
    StepRun run{plan_.step(progress.step), progress.program, {}, {}, {}};
    // A saved program name means the save was made in the middle of a chain of modules:
    // run.program already holds that module and the step does not start anew.
    run.stand.stepStarts = progress.program.empty();
    run.stand.welcomeBack = !welcome_.empty();
    run.stand.keepRecords = keepRecords_;
    for (;;) {
        const StepAction action = nextAction(run.stand);
        if (endsStep(action))
            return action;
        carryOut(action, progress, run);
        // Set only after carryOut, so that nextAction sees the finished action together with what
        // it left in the stand: someoneElse, toDriver or closingReached.
        run.stand.done = action;
    }
}

void CourseDriver::carryOut(StepAction action, Progress& progress, StepRun& run) {
    switch (action) {
        case StepAction::Prepare:
            prepareStep(progress, run.step);
            // The step's own module opens the chain; from then on HandOn replaces the name with
            // whatever the last module handed control to.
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
            // The entry found is not used here. The lookup comes before the assignment so that, if
            // it throws, progress.program still holds the earlier name.
            course::findModule(modules_, run.handedTo);
            // Both names move together: run.program is what runModule starts next, and
            // progress.program is what a later runStep resumes from if the run stops before the
            // chain ends.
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

// Runs one module and gathers what later actions need: run.logged for logModule,
// run.stand.toDriver for nextAction, and the quiz result in progress. It writes neither the save
// nor the log itself.
void CourseDriver::runModule(Progress& progress, StepRun& run) {
    course::CourseState& state = progress.state;
    std::vector<course::AnsweredQuestion> answers;
    const bool gaveQuizResult = startModule(run.program, state, run.handedTo, answers);
    noticeHandOff(run.step, run.program);
    // Read now and kept in run.logged, because chooseNextStep resets quitRequested before the log
    // line is written.
    const bool quit = course::isTrue(state.quitRequested);
    const PageOnScreen ran{run.step.id, run.program};
    LoggedRun& logged = run.logged;
    // Emptied for each module, or a later module in the same chain would be logged with the
    // questions and answers of the quiz before it.
    logged = {};
    // Q is pressed on the page the module before left: that is the page the learner
    // left, and the lesson it belongs to.
    logged.page = quit && !pageOnScreen_.step.empty() ? pageOnScreen_ : ran;
    // Taken before chooseNextStep calls followLesson, which may set progress.lesson to 0 or to a
    // newly chosen topic.
    logged.lesson = progress.lesson;
    logged.quit = quit;
    logged.gaveQuizResult = gaveQuizResult;
    if (gaveQuizResult) {
        logged.questions = quizQuestions(run.step);
        // The log gets a UTF-8 copy while progress keeps the code page bytes. The copying has to
        // come first, since the answers are moved into progress.quizzes just below.
        for (const course::AnsweredQuestion& question : answers)
            logged.answers.push_back(
                {pc::cp437ToUtf8(pc::Cp437View::ofBytes(question.answer)), question.right});
        // Keyed by step, so taking the same quiz again replaces its earlier result, score and
        // answers.
        progress.quizzes[run.step.id] = {state.quizResult,
                                         state.insertText(course::kQuizScoreEntry),
                                         std::move(answers), isoTimeNow()};
    }
    // A module that ended in Q does not become the page on screen; pageOnScreen_ goes on naming
    // the page left before it.
    if (!quit)
        pageOnScreen_ = ran;
    // Q leaves the lesson: whatever module the hand-off names, the driver takes over.
    run.stand.toDriver = run.handedTo == kDriverProgram || quit;
}

// Returns true only when nextStepAfter gives no step, which is after the closing step. Otherwise
// progress.step already names the step to run next.
bool CourseDriver::chooseNextStep(Progress& progress, StepRun& run) const {
    course::CourseState& state = progress.state;
    const NextStep next = nextStepAfter(plan_, run.step, state);
    // The reset must follow nextStepAfter, which reads quitRequested to choose the menu.
    if (next.leftLesson)
        state.quitRequested = state.valFalse;
    // An empty program makes the next runStep begin its step from the start rather than resume a
    // chain.
    progress.program.clear();
    followLesson(progress, run.step, next.step, run.logged.quit);
    if (!next.step.empty()) {
        progress.step = next.step;
        return false;
    }
    // Asked after followLesson, so that a lesson ending here is already among the lessons taken in
    // the progress that finishesCourse looks at.
    progress.finished = finishesCourse(plan_, progress);
    run.logged.finished = progress.finished;
    // A course closed before it was finished goes on at the menu next time.
    if (!progress.finished)
        progress.step = plan_.menu;
    return true;
}

void CourseDriver::prepareStep(Progress& progress, const StepPlan& step) const {
    course::CourseState& state = progress.state;
    prepareStepState(state, plan_, step, progress.learner);
    state.logoImage = logo_;
    if (step.id == plan_.closing) {
        int passed = 0;
        std::vector<std::string> scores;
        // Walking the plan's steps, not the quizzes map, puts the scores in the plan's order;
        // steps without a stored result are passed over. With three quizzes in the plan, two taken
        // and one of them passed, the page reads "Quizzes passed: 1 of 2" and lists two scores.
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

// Choosing topic 2 at the menu sets lesson to 2, and steps inside the lesson leave it alone. When
// a step leads back to the menu or ends the course, lessonsTaken[1] becomes true and lesson
// returns to 0. After Q the lesson is cleared too, but not counted as taken.
void CourseDriver::followLesson(Progress& progress, const StepPlan& step,
                                const std::string& nextStep, bool quit) const {
    if (step.id == plan_.menu) {
        const int topic = progress.state.selectedTopic;
        // A choice outside 1 to kTopicCount counts as no lesson, which also keeps the index lesson
        // - 1 below within range.
        progress.lesson = topic >= 1 && topic <= course::kTopicCount ? topic : 0;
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
    // Cleared before the start, so that any result found afterwards must come from this module.
    // Without this, a page shown after a quiz would seem to give the quiz's result a second time.
    state.quizResult = course::kNoQuizResult;
    course::ModuleContext context{state, console_, text_, plan_.pictureFolder, &answers};
    handedTo = entry.create(context)->start();
    if (state.quizResult != course::kNoQuizResult)
        return true;
    state.quizResult = earlierQuizResult;
    return false;
}

// The counters are members and outlive a step, so a loop through several steps is caught as well
// as one inside a chain. A hand-off that finds new keys sets the count to 0; of the keyless ones
// after it, 999 pass and the 1000th throws.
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
    // Uses the lesson noted in runModule, as progress.lesson may have moved on by now. Lesson 0
    // means none and leaves the field unset.
    if (logged.lesson != 0)
        entry.lesson = logged.lesson;
    entry.questions = logged.questions;
    entry.lessonsTaken = takenLessonNumbers(progress.lessonsTaken);
    entry.finished = logged.finished;
    entry.answers = logged.answers;
    // The flag decides, not state.quizResult: startModule puts an earlier quiz's result back, and
    // that must not be logged again for a later module.
    if (logged.gaveQuizResult) {
        entry.quizResult = state.quizResult;
        entry.score =
            pc::cp437ToUtf8(pc::Cp437View::ofBytes(state.insertText(course::kQuizScoreEntry)));
    }
    // Topics count from 1 in the state and from 0 in the entry.
    for (int i = 1; i <= course::kTopicCount; ++i)
        entry.topicDone[static_cast<std::size_t>(i - 1)] = state.topicDone(i);
    entry.quit = logged.quit;
    appendResult(store_.resultsLog(), entry);
    if (onLogged_)
        onLogged_(entry);
}

}  // namespace player

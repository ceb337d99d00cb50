// The summary is built from the save and the plan alone, so a host learns nothing the
// save file does not hold.
#include "player/progress_summary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/hand_off.h"
#include "pc/cp437.h"
#include "player/driver.h"

namespace player {
namespace {

using json = nlohmann::json;

// A count the course keeps as text, or null when the text is not a whole number.
json countOf(const std::string& text) {
    const bool digits =
        !text.empty() && text.size() < 6 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? json(std::stoi(text)) : json(nullptr);
}

// The letters given, one per question; null for a save that kept none.
json answersOf(const QuizScore& quiz) {
    if (quiz.answers.empty())
        return nullptr;
    json answers = json::array();
    for (const course::AnsweredQuestion& question : quiz.answers)
        answers.push_back(pc::cp437ToUtf8(pc::Cp437View::ofBytes(question.answer)));
    return answers;
}

// Whether each answer was right; null for a save that kept no answers.
json marksOf(const QuizScore& quiz) {
    if (quiz.answers.empty())
        return nullptr;
    json marks = json::array();
    for (const course::AnsweredQuestion& question : quiz.answers)
        marks.push_back(question.right);
    return marks;
}

}  // namespace

std::string progressSummaryJson(const CoursePlan& plan, const Progress& progress) {
    json quizzes = json::array();
    // The quizzes of the course: the steps whose quiz result leads on (the ones the
    // all-quizzes-passed rule asks for), and any other step that gave a quiz result.
    int quizzesInCourse = 0;
    for (const StepPlan& step : plan.steps) {
        const auto quiz = progress.quizzes.find(step.id);
        if (!step.quiz.empty() || quiz != progress.quizzes.end())
            ++quizzesInCourse;
        if (quiz == progress.quizzes.end())
            continue;
        // A letter quiz asks as many questions as its first module parameter says.
        quizzes.push_back({{"step", step.id},
                           {"passed", quiz->second.quizResult == course::kQuizPassed},
                           {"right", countOf(quiz->second.score)},
                           {"total", countOf(step.params[0])},
                           {"answers", answersOf(quiz->second)},
                           {"marks", marksOf(quiz->second)},
                           {"time", quiz->second.time}});
    }
    json topicsDone = json::array();
    for (int topic = 1; topic <= course::kTopicCount; ++topic)
        topicsDone.push_back(progress.state.topicDone(topic));
    const json summary = {
        {"course", plan.id},
        {"title", pc::cp437ToUtf8(plan.title)},
        {"learner", pc::cp437ToUtf8(progress.learner.fullName())},
        {"step", progress.step},
        {"finished", progress.finished},
        {"topicsDone", topicsDone},
        {"quizzes", quizzes},
        {"quizzesInCourse", quizzesInCourse},
    };
    return summary.dump();
}

}  // namespace player

// The trainer's page: HTML written by hand, every text from the log or the plan escaped,
// the charts drawn as SVG bars.
#include "app/progress_page.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>
#include <string>

#include "app/progress_forms.h"
#include "framework/atomic_file.h"
#include "packaging/markup.h"
#include "report/report_time.h"

namespace app {
namespace {

using packaging::escapeMarkup;

// The counts behind one quiz's two bar charts. Each attempt adds one to either passed or notPassed
// and one to a single entry of byRight, so both charts always add up to the same total.
struct QuizChart {
    std::string step;
    int passed = 0;
    int notPassed = 0;
    std::map<std::string, int> byRight;  // right answers -> learners
};

// Groups the attempts of all learners by step. A chart comes into being at the first attempt met
// for its step, so a quiz that nobody has taken gets no chart, and no learners at all gives an
// empty list.
std::vector<QuizChart> chartsOf(const report::ProgressReport& progress,
                                const report::CourseNames& names) {
    std::vector<QuizChart> charts;
    for (const report::LearnerSummary& learner : progress.learners()) {
        for (const report::QuizAttempt& quiz : learner.quizzes) {
            auto chart = std::find_if(charts.begin(), charts.end(),
                                      [&](const QuizChart& c) { return c.step == quiz.step; });
            if (chart == charts.end()) {
                charts.push_back(QuizChart{quiz.step, 0, 0, {}});
                // The push_back may move the vector's storage and leave the old iterator dangling,
                // so the new element is looked up afresh from the end.
                chart = charts.end() - 1;
            }
            (quiz.passed ? chart->passed : chart->notPassed) += 1;
            // A text not yet in the map starts at zero. The map also sets the order of the bars,
            // since writeProgressPage copies it out as it stands, sorted by text.
            chart->byRight[report::rightAnswersText(quiz)] += 1;
        }
    }
    // A step that names has no place for counts as SIZE_MAX and so goes last. The sort is stable,
    // so several such steps stay in the order they were first met.
    std::stable_sort(charts.begin(), charts.end(), [&](const QuizChart& a, const QuizChart& b) {
        return names.order(a.step).value_or(SIZE_MAX) < names.order(b.step).value_or(SIZE_MAX);
    });
    return charts;
}

// A bar chart: one labelled bar a (label, count), scaled to the largest count.
void writeBars(std::ostringstream& out, const std::string& title,
               const std::vector<std::pair<std::string, int>>& bars) {
    constexpr int kBarWidth = 56;
    constexpr int kGap = 16;
    constexpr int kHeight = 120;
    // Starting at 1 rather than 0 keeps the division below valid when every count is zero or there
    // are no bars.
    int largest = 1;
    for (const auto& bar : bars)
        largest = std::max(largest, bar.second);
    constexpr int kTop = 44;
    constexpr int kLeastWidth = 220;
    // Each bar takes 56 + 16 = 72, plus one gap at the left edge: three bars need 3 * 72 + 16 =
    // 232, while two need only 160 and get the least width, 220.
    const int width =
        std::max(kLeastWidth, static_cast<int>(bars.size()) * (kBarWidth + kGap) + kGap);
    // The 30 added beneath the bars holds their labels, whose baseline lies 16 below the bars'
    // foot. Title and labels pass through escapeMarkup because they land in attributes and element
    // text.
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << kTop + kHeight + 30 << "\" role=\"img\" aria-label=\"" << escapeMarkup(title) << "\">\n"
        << "<title>" << escapeMarkup(title) << "</title>\n"
        << "<text x=\"" << kGap << "\" y=\"16\" font-size=\"13\">" << escapeMarkup(title)
        << "</text>\n";
    int x = kGap;
    for (const auto& [label, count] : bars) {
        // Multiplied before dividing, as integer division would otherwise drop the fraction: with
        // a largest count of 4, a count of 3 gives 3 * 120 / 4 = 90.
        const int height = count * kHeight / largest;
        // SVG's y grows downwards, so a bar that stands on the common foot at 164 starts at 164
        // less its height: 74 for a height of 90. The largest bar starts at 44, which leaves its
        // count, 4 higher, clear of the title.
        const int top = kTop + kHeight - height;
        out << "<rect x=\"" << x << "\" y=\"" << top << "\" width=\"" << kBarWidth << "\" height=\""
            << height << "\" fill=\"#3a6ea5\"/>\n"
            << "<text x=\"" << x + kBarWidth / 2 << "\" y=\"" << top - 4
            << "\" font-size=\"12\" text-anchor=\"middle\">" << count << "</text>\n"
            << "<text x=\"" << x + kBarWidth / 2 << "\" y=\"" << kTop + kHeight + 16
            << "\" font-size=\"12\" text-anchor=\"middle\">" << escapeMarkup(label) << "</text>\n";
        x += kBarWidth + kGap;
    }
    out << "</svg>\n";
}

// One bar a question, in the order the quiz asks them: the share right at each learner's
// first attempt, with the count and the most common wrong answer beside it.
void writeQuestionBars(std::ostringstream& out, const report::QuizQuestions& quiz) {
    constexpr int kLabel = 96;
    constexpr int kBar = 300;
    constexpr int kRow = 26;
    constexpr int kTop = 28;
    // Title space, one row of 26 a question and a margin of 8: five questions give 28 + 130 + 8 =
    // 166.
    const int height = kTop + static_cast<int>(quiz.questions.size()) * kRow + 8;
    const std::string title = "How each question went, at each learner's first attempt";
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"760\" height=\"" << height
        << "\" role=\"img\" aria-label=\"" << escapeMarkup(title) << "\">\n<title>"
        << escapeMarkup(title) << "</title>\n<text x=\"0\" y=\"16\" font-size=\"13\">"
        << escapeMarkup(title) << "</text>\n";
    for (std::size_t i = 0; i < quiz.questions.size(); ++i) {
        const report::QuestionTally& question = quiz.questions[i];
        const int y = kTop + static_cast<int>(i) * kRow;
        // No learners means an empty bar instead of a division by zero. Otherwise 5 right of 6
        // gives 5 * 300 / 6 = 250 of the 300 wide track.
        const int length =
            question.learners == 0 ? 0 : question.rightFirstTime * kBar / question.learners;
        const std::string wrong = question.mostCommonWrong();
        // The part about wrong answers is left out when mostCommonWrong has nothing to name.
        const std::string note = shareText(question) + " right (" +
                                 std::to_string(question.rightFirstTime) + " of " +
                                 std::to_string(question.learners) + ")" +
                                 (wrong.empty() ? "" : "; most often wrong: " + wrong);
        // SVG paints in document order, so the pale track must come before the dark bar that
        // covers its left part. The note starts at 96 + 300 + 8 = 404 and has the rest of the 760
        // to run in.
        out << "<text x=\"0\" y=\"" << y + 15 << "\" font-size=\"12\">Question " << i + 1
            << "</text>\n<rect x=\"" << kLabel << "\" y=\"" << y + 3 << "\" width=\"" << kBar
            << "\" height=\"16\" fill=\"#e3e8ee\"/>\n<rect x=\"" << kLabel << "\" y=\"" << y + 3
            << "\" width=\"" << length << "\" height=\"16\" fill=\"#3a6ea5\"/>\n<text x=\""
            << kLabel + kBar + 8 << "\" y=\"" << y + 15 << "\" font-size=\"12\">"
            << escapeMarkup(note) << "</text>\n";
    }
    out << "</svg>\n";
}

// Builds the line under the heading as plain text; the caller escapes it as a whole, so nothing in
// here may be markup.
std::string madeFrom(const PageSource& source) {
    const report::SourceReading& reading = source.reading;
    std::string text =
        "Made " + report::readableTime(static_cast<std::int64_t>(std::time(nullptr)));
    if (reading.origins.empty()) {
        text += " from no results yet.";
    } else {
        // The last origin is the one named and the others are only counted as older, so a reading
        // has to list its origins with the newest at the end. Three origins give "and 2 older
        // files beside it", two give "and 1 older file beside it".
        text += " from " + reading.origins.back();
        if (reading.origins.size() > 1) {
            text += " and " + std::to_string(reading.origins.size() - 1) + " older file" +
                    (reading.origins.size() > 2 ? "s" : "") + " beside it";
        }
        text += ": " + std::to_string(reading.records) + " records";
        if (reading.skipped > 0)
            text += ", " + std::to_string(reading.skipped) + " lines skipped as unreadable";
        text += ".";
    }
    // Either bound may stand alone: with only since set the sentence reads "Records from … only."
    if (source.since || source.until) {
        text += " Records";
        if (source.since)
            text += " from " + report::readableTime(*source.since);
        if (source.until)
            text += " up to " + report::readableTime(*source.until);
        text += " only.";
    }
    return text + " " + zoneLine();
}

}  // namespace

// Collects the whole page in memory and hands it over in one write at the end, so an exception
// while it is being made leaves an existing page untouched.
void writeProgressPage(const std::filesystem::path& page, const PageSource& source,
                       const report::ProgressReport& progress, const report::CourseNames& names) {
    const std::string heading = names.course().empty() ? "Course progress" : names.course();
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>" << escapeMarkup(heading) << ": progress</title>\n<style>\n"
        << "body { font-family: sans-serif; margin: 2em; color: #222; }\n"
        << "table { border-collapse: collapse; }\n"
        << "th, td { border: 1px solid #999; padding: 0.3em 0.6em; text-align: left; }\n"
        << "th { background: #e8eef5; }\n"
        << "figure { display: inline-block; margin: 1em 2em 1em 0; vertical-align: top; }\n"
        << ".made { color: #555; }\n"
        << "</style>\n</head>\n<body>\n<h1>" << escapeMarkup(heading) << "</h1>\n"
        << "<p class=\"made\">" << escapeMarkup(madeFrom(source)) << "</p>\n";
    // Without learners chartsOf returns nothing either, so this paragraph is then the whole body
    // below the heading.
    if (progress.learners().empty()) {
        out << "<p>No results yet.</p>\n";
    } else {
        out << "<table>\n<tr><th>Learner</th><th>First seen</th><th>Last seen</th>"
            << "<th>Lessons taken</th><th>Quizzes passed</th><th>Right answers</th>"
            << "<th>Finished</th><th>Time spent</th></tr>\n";
        for (const report::LearnerSummary& s : progress.learners()) {
            const std::string right = rightAnswersLine(s, names);
            // A learner without a first or last time gets an empty cell, and one without quiz
            // answers a dash.
            out << "<tr><td>" << escapeMarkup(s.learner) << "</td><td>"
                << escapeMarkup(s.firstSeen ? report::readableTime(*s.firstSeen) : "")
                << "</td><td>" << escapeMarkup(s.lastSeen ? report::readableTime(*s.lastSeen) : "")
                << "</td><td>" << s.lessonsTaken << " of 4</td><td>"
                << escapeMarkup(quizzesPassedText(s)) << "</td><td>"
                << escapeMarkup(right.empty() ? "-" : right) << "</td><td>"
                << (s.finished ? "yes" : "no") << "</td><td>"
                << escapeMarkup(report::durationText(s.secondsSpent)) << "</td></tr>\n";
        }
        out << "</table>\n";
    }
    const std::vector<const report::QuizQuestions*> questions =
        quizzesInCourseOrder(progress, names);
    // The charts lead and the question tallies are looked up for each, so a quiz appears here only
    // if some learner has an attempt at it.
    for (const QuizChart& chart : chartsOf(progress, names)) {
        out << "<h2>" << escapeMarkup(names.quizHeading(chart.step)) << "</h2>\n<figure>\n";
        writeBars(out, "Learners who passed",
                  {{"passed", chart.passed}, {"not passed", chart.notPassed}});
        out << "</figure>\n<figure>\n";
        writeBars(
            out, "Right answers",
            std::vector<std::pair<std::string, int>>(chart.byRight.begin(), chart.byRight.end()));
        out << "</figure>\n";
        const auto quiz = std::find_if(questions.begin(), questions.end(),
                                       [&](const auto* q) { return q->step == chart.step; });
        // A quiz can have attempts but no tallied questions; it then keeps its first two figures
        // and goes without the third.
        if (quiz != questions.end()) {
            out << "<figure>\n";
            writeQuestionBars(out, **quiz);
            out << "</figure>\n";
        }
    }
    out << "</body>\n</html>\n";
    course::writeFileAtomically(page, out.str());
}

}  // namespace app

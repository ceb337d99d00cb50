// The trainer's page: HTML written by hand, every text from the log escaped, the charts
// drawn as SVG bars (how many passed, and how many learners had each number of right
// answers).
#include "app/progress_page.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>

#include "framework/atomic_file.h"
#include "packaging/markup.h"
#include "report/report_time.h"

namespace {

struct QuizChart {
    std::string step;
    int passed = 0;
    int notPassed = 0;
    std::map<std::string, int> byRight;  // right answers -> learners
};

std::vector<QuizChart> chartsOf(const std::vector<report::LearnerSummary>& summaries) {
    std::vector<QuizChart> charts;
    for (const report::LearnerSummary& learner : summaries) {
        for (const report::QuizAttempt& quiz : learner.quizzes) {
            auto chart = std::find_if(charts.begin(), charts.end(),
                                      [&](const QuizChart& c) { return c.step == quiz.step; });
            if (chart == charts.end()) {
                charts.push_back(QuizChart{quiz.step, 0, 0, {}});
                chart = charts.end() - 1;
            }
            (quiz.passed ? chart->passed : chart->notPassed) += 1;
            chart->byRight[report::rightAnswersText(quiz)] += 1;
        }
    }
    return charts;
}

// A bar chart: one labelled bar a (label, count), scaled to the largest count.
void writeBars(std::ostringstream& out, const std::string& title,
               const std::vector<std::pair<std::string, int>>& bars) {
    constexpr int kBarWidth = 56;
    constexpr int kGap = 16;
    constexpr int kHeight = 120;
    int largest = 1;
    for (const auto& bar : bars)
        largest = std::max(largest, bar.second);
    constexpr int kTop = 44;
    constexpr int kLeastWidth = 220;
    const int width =
        std::max(kLeastWidth, static_cast<int>(bars.size()) * (kBarWidth + kGap) + kGap);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << kTop + kHeight + 30 << "\" role=\"img\" aria-label=\"" << packaging::escapeMarkup(title)
        << "\">\n"
        << "<title>" << packaging::escapeMarkup(title) << "</title>\n"
        << "<text x=\"" << kGap << "\" y=\"16\" font-size=\"13\">" << packaging::escapeMarkup(title)
        << "</text>\n";
    int x = kGap;
    for (const auto& [label, count] : bars) {
        const int height = count * kHeight / largest;
        const int top = kTop + kHeight - height;
        out << "<rect x=\"" << x << "\" y=\"" << top << "\" width=\"" << kBarWidth << "\" height=\""
            << height << "\" fill=\"#3a6ea5\"/>\n"
            << "<text x=\"" << x + kBarWidth / 2 << "\" y=\"" << top - 4
            << "\" font-size=\"12\" text-anchor=\"middle\">" << count << "</text>\n"
            << "<text x=\"" << x + kBarWidth / 2 << "\" y=\"" << kTop + kHeight + 16
            << "\" font-size=\"12\" text-anchor=\"middle\">" << packaging::escapeMarkup(label)
            << "</text>\n";
        x += kBarWidth + kGap;
    }
    out << "</svg>\n";
}

}  // namespace

void writeProgressPage(const std::filesystem::path& page, const std::filesystem::path& log,
                       const std::vector<report::LearnerSummary>& summaries) {
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Course progress</title>\n<style>\n"
        << "body { font-family: sans-serif; margin: 2em; color: #222; }\n"
        << "table { border-collapse: collapse; }\n"
        << "th, td { border: 1px solid #999; padding: 0.3em 0.6em; text-align: left; }\n"
        << "th { background: #e8eef5; }\n"
        << "figure { display: inline-block; margin: 1em 2em 1em 0; }\n"
        << "</style>\n</head>\n<body>\n<h1>Course progress</h1>\n"
        << "<p>From " << packaging::escapeMarkup(log.string()) << ".</p>\n";
    if (summaries.empty()) {
        out << "<p>No results yet.</p>\n";
    } else {
        out << "<table>\n<tr><th>Learner</th><th>First seen</th><th>Last seen</th>"
            << "<th>Lessons taken</th><th>Quizzes passed</th><th>Right answers</th>"
            << "<th>Finished</th><th>Time spent</th></tr>\n";
        for (const report::LearnerSummary& s : summaries) {
            std::string right;
            for (const report::QuizAttempt& quiz : s.quizzes)
                right += (right.empty() ? "" : ", ") + report::rightAnswersText(quiz);
            out << "<tr><td>" << packaging::escapeMarkup(s.learner) << "</td><td>"
                << packaging::escapeMarkup(s.firstSeen ? report::isoLocalTime(*s.firstSeen) : "")
                << "</td><td>"
                << packaging::escapeMarkup(s.lastSeen ? report::isoLocalTime(*s.lastSeen) : "")
                << "</td><td>" << s.lessonsTaken << " of 4</td><td>" << s.quizzesPassed() << " of "
                << s.quizzes.size() << "</td><td>"
                << packaging::escapeMarkup(right.empty() ? "-" : right) << "</td><td>"
                << (s.finished ? "yes" : "no") << "</td><td>"
                << packaging::escapeMarkup(report::durationText(s.secondsSpent)) << "</td></tr>\n";
        }
        out << "</table>\n";
    }
    for (const QuizChart& chart : chartsOf(summaries)) {
        out << "<h2>Quiz " << packaging::escapeMarkup(chart.step) << "</h2>\n<figure>\n";
        writeBars(out, "Learners who passed",
                  {{"passed", chart.passed}, {"not passed", chart.notPassed}});
        out << "</figure>\n<figure>\n";
        writeBars(
            out, "Right answers",
            std::vector<std::pair<std::string, int>>(chart.byRight.begin(), chart.byRight.end()));
        out << "</figure>\n";
    }
    out << "</body>\n</html>\n";
    course::writeFileAtomically(page, out.str());
}

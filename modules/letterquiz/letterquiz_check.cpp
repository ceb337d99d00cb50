// The letter quiz's parameters, its framed lines and introduction as the layout variant
// places them, its question blocks, and the score it leaves for the driver.
#include "modules/letterquiz/letterquiz_check.h"

#include <algorithm>
#include <string>

#include "framework/hand_off.h"
#include "framework/module.h"
#include "modules/common/check/blocks.h"
#include "modules/letterquiz/letterquiz_tables.h"

namespace course::letterquiz {
namespace {

using check::checkRange;
using check::checkWindowText;
using check::holdsNoNumber;
using check::PlaceholderTexts;
using check::requireBlockEnd;
using check::StepContext;
using check::StepEnd;
using check::Window;

// Walks the question blocks in record order, since the start of each block is known only from the
// end of the one before it. The first block that has no end or is too long therefore stops the
// walk, and later blocks go unchecked until it is mended. With a question count of 0 the loop does
// nothing.
void checkQuestions(const StepContext& step, const Layout& layout, int first, int questions) {
    const Window line{.what = "a question line",
                      .start = kRecordStart,
                      .length = kShownLength,
                      .column = layout.questionColumn,
                      .screenColumns = 40,
                      .blockMarker = true};
    // 5 lines for layouts 1 and 2, 6 for layout 3. In layout 1 the block has rows 18 to 22, so a
    // sixth line would fall on the prompt's row 23.
    const int mostLines = mostQuestionLines(layout);
    int n = first;
    for (int q = 1; q <= questions; ++q) {
        const std::string what = "question " + std::to_string(q) + "'s block";
        const int marker = requireBlockEnd(step.report, step.text, n, what);
        if (marker == 0)
            return;
        // Both ends count: a block from record 40 to marker 44 has 44 - 40 + 1 = 5 lines, the
        // marker's own record included.
        if (marker - n + 1 > mostLines) {
            step.report.addAtRecord(
                n,
                what + " has " + std::to_string(marker - n + 1) + " lines (records " +
                    std::to_string(n) + "-" + std::to_string(marker) + "), and layout " +
                    step.state.moduleParam(3) + " shows and clears " + std::to_string(mostLines) +
                    " from row " + std::to_string(layout.questionRow),
                "shorten the question to " + std::to_string(mostLines) +
                    " records, the last one with \">\" in column 1 (a missing \">\" lets a "
                    "block run on into the next)");
            // The blocks after it are out of step too: one finding says it.
            return;
        }
        for (int k = n; k <= marker; ++k)
            checkWindowText(step.report, k, step.text.record(k), line);
        // Blocks stand back to back, so a marker at record 44 puts the next question's first line
        // at 45.
        n = marker + 1;
    }
}

// Expects a count that is not negative, which checkQuiz makes sure of. The findings here do not
// stop one another: with letters "ABCD", key "ABE" and 4 questions, both the short key and the
// letter E are reported.
void checkQuizParameters(const StepContext& step, int questions) {
    const std::string& letters = step.state.moduleParam(2);
    const std::string& key = step.state.moduleParam(4);
    if (letters.empty()) {
        step.report.add("moduleParam2", "the answer field accepts no letters",
                        "give the letters of the answers, for example \"ABCD\"");
    }
    // Typed letters reach the answer field as capitals.
    const auto isSmall = [](char c) { return c >= 'a' && c <= 'z'; };
    if (std::any_of(letters.begin(), letters.end(), isSmall)) {
        step.report.add("moduleParam2",
                        "the accepted letters \"" + letters +
                            "\" hold small letters, which no key gives: typed letters are "
                            "taken as capitals",
                        "write the accepted letters in capitals");
    }
    // Past the end of the key the quiz compares the answer with empty text. A key longer than the
    // question count passes, as its extra letters are not used.
    if (static_cast<int>(key.size()) < questions) {
        step.report.add("moduleParam4",
                        "the answer key \"" + key + "\" has " + std::to_string(key.size()) +
                            " letters for " + std::to_string(questions) +
                            " questions, so the later questions have no right answer",
                        "give one key letter per question");
    }
    // Stops at the shorter of key and question count. The small-letter test is needed besides the
    // search: with letters "abcd" and key "a" the search succeeds, yet a typed A would not match.
    // Question 6 of variant 2 is judged by B or C, but its key letter still matters because the
    // feedback prints it.
    for (std::size_t q = 0; q < key.size() && static_cast<int>(q) < questions; ++q) {
        if (letters.find(key[q]) == std::string::npos || isSmall(key[q])) {
            step.report.add(
                "moduleParam4",
                "question " + std::to_string(q + 1) + "'s key letter \"" + std::string(1, key[q]) +
                    "\" is not among the letters the answer field accepts (\"" + letters + "\")",
                "use a letter of moduleParam2, in capitals");
        }
    }
}

void checkQuiz(const StepContext& step) {
    const std::string& variantText = step.state.moduleParam(3);
    const int variant = numericValue(variantText);
    // Must come before kLayouts is indexed, and nothing further can be checked without a layout,
    // because the layout decides which records are frame, introduction and questions.
    if (variant < 1 || variant > 3) {
        step.report.add("moduleParam3",
                        "the layout variant is \"" + variantText +
                            "\", and letterquiz has layouts "
                            "1, 2 and 3 only",
                        "set moduleParam3 to \"1\", \"2\" or \"3\"");
        return;
    }
    // Read as letterquiz reads it: "6.0" is 6 questions; a negative count or one with no
    // number in it asks none, which no author means.
    const std::string& countText = step.state.moduleParam(1);
    const int questions = numericValue(countText);
    if (questions < 0 || holdsNoNumber(countText)) {
        step.report.add("moduleParam1",
                        "the number of questions is \"" + countText + "\", so letterquiz asks none",
                        "give the number of question blocks, for example \"6\"");
        return;
    }
    checkQuizParameters(step, questions);

    const Layout& layout = kLayouts[static_cast<std::size_t>(variant - 1)];
    // Frame, introduction and questions follow one another without gaps, in the order the quiz
    // reads them. For layout 1 with first at 100, the frame takes 100 to 105, the introduction 106
    // to 108, and the questions start at 109.
    const int first = step.text.first();
    checkRange(step.report, step.text,
               {first, first + layout.frameLines - 1, layout.frameRow, 25, ""},
               {.what = "a framed line",
                .start = 1,
                .length = layout.frameWidth,
                .column = layout.frameColumn + 1});
    const int introFirst = first + layout.frameLines;
    checkRange(step.report, step.text,
               {introFirst, introFirst + layout.introLines - 1, layout.introRow, 25, ""},
               {.what = "the introduction",
                .start = kRecordStart,
                .length = kShownLength,
                .column = layout.introColumn});
    checkQuestions(step, layout, introFirst + layout.introLines, questions);
}

// The number of right answers, at most the number of questions, once the learner has
// answered them.
void fillScore(PlaceholderTexts& texts, const StepEnd& end) {
    // A learner who quits leaves the quiz before it stores a score, so the entry is left
    // untouched.
    if (!end.quit)
        texts[kQuizScoreEntry] = {false, std::to_string(numericValue(end.state.moduleParam(1)))};
}

// Every question answered right, in digits as many as the question count is written with.
std::string longestScore(const CourseState& state) {
    // Sizes the score by width, not value: a count of "10" gives "99", although the score cannot
    // pass 10.
    return std::string(state.moduleParam(1).size(), '9');
}

}  // namespace

// pauseModeAtEnd is the same function the quiz calls when it finishes, so a change to it reaches
// both the quiz and the checker.
check::ModuleChecks checks() {
    return {.checkStep = checkQuiz,
            .pauseModeAfter = pauseModeAtEnd,
            .fillPlaceholders = fillScore,
            .longestClosingScore = longestScore};
}

}  // namespace course::letterquiz

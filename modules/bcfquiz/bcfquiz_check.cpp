// bcfquiz's answer field over the question page, and both feedback blocks with the
// learner's letters in them.
#include "modules/bcfquiz/bcfquiz_check.h"

#include <string>
#include <string_view>

#include "modules/bcfquiz/bcfquiz_tables.h"

namespace course::bcfquiz {
namespace {

using check::checkWindowText;
using check::requireRecord;
using check::sourceText;
using check::StepContext;

// The answer field is written over the question page's row 17: the page's text must leave
// its columns free, or the letters typed cover it.
void checkBcfQuizAnswerField(const StepContext& step) {
    // The field's row picks the record: row 17 less the page's first row 3 is 14, so this is the
    // fifteenth record of the page.
    const int n = kPage.first(step.text.first()) + kAnswerRow - kPage.window.row;
    // The record is asked for only once it is known to exist. A missing one ends this check
    // without a finding of its own.
    if (!step.text.exists(n))
        return;
    // Screen columns are turned into 1-based record positions: 1 + 15 - 5 = 11, so columns 15-21
    // are characters 11-17. The seventh column is the blinking mark's.
    const int from = kPage.window.start + kAnswerColumn - kPage.window.column;
    const int to = from + kAnswerColumns - 1;
    const std::string& record = step.text.record(n);
    // substr counts from 0, hence from - 1. The record must hold at least ten characters, or
    // substr throws. Blanks under the field are no fault.
    if (record.substr(static_cast<std::size_t>(from - 1), kAnswerColumns).find_first_not_of(' ') ==
        std::string::npos)
        return;
    step.report.addAtRecord(n,
                            "characters " + std::to_string(from) + "-" + std::to_string(to) +
                                " \"" + sourceText(record, from, to) +
                                "\" lie under the answer field (row " + std::to_string(kAnswerRow) +
                                ", columns " + std::to_string(kAnswerColumn) + "-" +
                                std::to_string(kAnswerColumn + kAnswerColumns - 1) +
                                "), which the learner's letters cover",
                            "end the line's text by character " + std::to_string(from - 1));
}

// Both feedback blocks, with the learner's letters (at most "B,C,F" or "A,D,E") in place
// of the first "&" of a line.
void checkBcfQuizFeedback(const StepContext& step) {
    // The feature block covers offsets 15 to 22 and so ends just before the benefit block at 23.
    constexpr int kFeatureFirst = kFeatureBlockOffset;
    constexpr int kFeatureLast = kFeatureFirst + kFeatureBlockRecords - 1;
    constexpr int kBenefitFirst = kBenefitBlockOffset;
    constexpr int kMostRecords = kMostFeedbackRecords;
    const int first = step.text.first();
    const int benefitFirst = first + kBenefitFirst;
    // With textFirst 100 the benefit block starts at record 123, so a textLast of 122 or less
    // leaves it empty, and the loop over it below does nothing.
    if (step.text.last() < benefitFirst) {
        step.report.add("textLast " + std::to_string(step.text.last()),
                        "the benefit feedback (records " + std::to_string(benefitFirst) +
                            " to textLast) is empty",
                        "set textLast to the last benefit feedback record, at least " +
                            std::to_string(benefitFirst));
    }
    // Rows 14-25 hold 12 records: from record 123, a textLast of 134 fits and 135 is one too many.
    // An empty block counts 0 or less, so it never gets this finding as well.
    if (step.text.last() - benefitFirst + 1 > kMostRecords) {
        step.report.add(
            "textLast " + std::to_string(step.text.last()),
            "the benefit feedback has " + std::to_string(step.text.last() - benefitFirst + 1) +
                " records, and rows " + std::to_string(kFeedback.row) + "-" +
                std::to_string(kFeedback.lastRow) + " hold " + std::to_string(kMostRecords),
            "set textLast to at most " + std::to_string(benefitFirst + kMostRecords - 1));
    }
    // Reads at most 12 records, so an overlong block does not add a finding for each record past
    // the screen, and stops at the first missing one.
    const auto checkBlock = [&](int from, int to, std::string_view what, std::string_view list) {
        for (int n = from; n <= to && n < from + kMostRecords; ++n) {
            if (!requireRecord(step.report, step.text, n, what,
                               "add the record, or set textFirst and textLast so that the "
                               "feedback lies in the file"))
                return;
            // The letters go into a copy before the width is checked, because they lengthen the
            // line. "B,C,F" for "&" moves the rest four places right: text ending at character 30
            // then ends at 34, the last one shown, while text ending at 31 loses a character.
            std::string line = step.text.record(n);
            const std::size_t amp = line.find('&');
            if (amp != std::string::npos)
                line.replace(amp, 1, list);
            checkWindowText(step.report, n, line,
                            {.what = what,
                             .start = kFeedback.start,
                             .length = kFeedback.length,
                             .column = kFeedback.column});
        }
    };
    checkBlock(first + kFeatureFirst, first + kFeatureLast,
               "the feature feedback (with the letters B,C,F in place of &)", "B,C,F");
    checkBlock(benefitFirst, step.text.last(),
               "the benefit feedback (with the letters A,D,E in place of &)", "A,D,E");
}

void checkQuiz(const StepContext& step) {
    checkBcfQuizAnswerField(step);
    checkBcfQuizFeedback(step);
}

}  // namespace

check::ModuleChecks checks() {
    // The module's own run calls the same pauseModeAtEnd, so the checker follows the plan with the
    // value the module really leaves. The hooks not named here keep their defaults.
    return {.checkStep = checkQuiz, .pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::bcfquiz

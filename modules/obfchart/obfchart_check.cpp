// obfchart's feature letters, read from the records, and the letter box over the
// instructions' last row.
#include "modules/obfchart/obfchart_check.h"

#include <string>
#include <string_view>

#include "modules/obfchart/obfchart_tables.h"

namespace course::obfchart {
namespace {

using check::sourceText;
using check::StepContext;

// The benefit exercise reads each feature's letter from its character 2; everywhere else
// a line's letter is its place in the list.
void checkObfChartLetters(const StepContext& step) {
    constexpr std::string_view kLetters = "ABCDE";
    for (int k = 0; k < 5; ++k) {
        const int n = kFeatureList.first(step.text.first()) + k;
        if (step.text.exists(n) &&
            step.text.record(n)[1] != kLetters[static_cast<std::size_t>(k)]) {
            step.report.addAtRecord(n,
                                    "feature line " + std::string(1, kLetters[k]) + " has \"" +
                                        sourceText(step.text.record(n), 2, 2) +
                                        "\" in character 2, where obfchart reads its letter",
                                    "write \"" + std::string(1, kLetters[k]) + "\" in character 2");
        }
    }
}

// The letter box stands over the instructions' last row: their text must leave it free.
void checkObfChartLetterBox(const StepContext& step) {
    for (const course::RecordRange& range : {kObjectiveInstructions[0], kObjectiveInstructions[1],
                                             kObjectiveInstructions[2], kBenefitInstructions}) {
        const int n = range.first(step.text.first()) + kLetterBoxRow - range.window.row;
        if (n > range.last(step.text.first(), step.text.last()) || !step.text.exists(n))
            continue;
        const int from = range.window.start + kLetterBoxColumn - range.window.column;
        const int to = from + kLetterBoxWidth - 1;
        const std::string& record = step.text.record(n);
        if (record.substr(static_cast<std::size_t>(from - 1), kLetterBoxWidth)
                .find_first_not_of(' ') == std::string::npos)
            continue;
        step.report.addAtRecord(n,
                                "characters " + std::to_string(from) + "-" + std::to_string(to) +
                                    " \"" + sourceText(record, from, to) + "\" of " +
                                    std::string(range.what) + " lie under the letter box (row " +
                                    std::to_string(kLetterBoxRow) + ", columns " +
                                    std::to_string(kLetterBoxColumn) + "-" +
                                    std::to_string(kLetterBoxColumn + kLetterBoxWidth - 1) + ")",
                                "end the line's text by character " + std::to_string(from - 1));
    }
}

void checkChart(const StepContext& step) {
    checkObfChartLetters(step);
    checkObfChartLetterBox(step);
}

}  // namespace

check::ModuleChecks checks() {
    return {.checkStep = checkChart, .pauseModeAfter = pauseModeAtEnd};
}

}  // namespace course::obfchart

// The topic menu's title and introduction blocks, its topic lines over the introduction,
// and the learner's name it leaves for the pages after it.
#include "modules/topicmenu/topicmenu_check.h"

#include <string>

#include "framework/hand_off.h"
#include "modules/common/check/blocks.h"
#include "modules/topicmenu/topicmenu_tables.h"

namespace course::topicmenu {
namespace {

using check::checkRange;
using check::PlaceholderTexts;
using check::requireBlockEnd;
using check::sourceText;
using check::StepContext;
using check::StepEnd;

// The menu writes its own topic lines over the introduction's rows 11, 13, 15 and 17: a
// record there shows only when it holds the same words, or nothing, from column 5 on.
void checkTopicRows(const StepContext& step, int first, int last) {
    for (const TopicLine& topic : kTopicLines) {
        const int n = first + topic.row - kIntroductionBlock.row;
        if (n > last || !step.text.exists(n))
            continue;
        const int from = kIntroductionBlock.start + kTopicColumn - kIntroductionBlock.column;
        const int to = kIntroductionBlock.start + kIntroductionBlock.length - 1;
        std::string covered = step.text.record(n).substr(static_cast<std::size_t>(from - 1),
                                                         static_cast<std::size_t>(to - from + 1));
        std::string topicText(topic.text);
        topicText.resize(covered.size(), ' ');
        if (covered == topicText || covered.find_first_not_of(' ') == std::string::npos)
            continue;
        step.report.addAtRecord(n,
                                "characters " + std::to_string(from) + "-" + std::to_string(to) +
                                    " \"" + sourceText(step.text.record(n), from, to) +
                                    "\" on row " + std::to_string(topic.row) +
                                    " are covered by the menu's own topic line \"" +
                                    std::string(topic.text) + "\"",
                                "write the topic there as the menu does, or leave it blank");
    }
}

void checkBlocks(const StepContext& step) {
    const int titleEnd =
        requireBlockEnd(step.report, step.text, step.text.first(), "the menu's title block");
    if (titleEnd == 0)
        return;
    const TextWindow& title = kTitleBlock;
    checkRange(step.report, step.text,
               {step.text.first(), titleEnd - 1, title.row, title.lastRow,
                "end the title block by record"},
               {.what = "the menu's title",
                .start = title.start,
                .length = title.length,
                .column = title.column});
    const int introFirst = titleEnd + 1;
    const int introEnd =
        requireBlockEnd(step.report, step.text, introFirst, "the menu's introduction block");
    if (introEnd == 0)
        return;
    const TextWindow& intro = kIntroductionBlock;
    checkTopicRows(step, introFirst, introEnd - 1);
    checkRange(step.report, step.text,
               {introFirst, introEnd - 1, intro.row, intro.lastRow,
                "end the introduction block by record"},
               {.what = "the menu's introduction",
                .start = intro.start,
                .length = intro.length,
                .column = intro.column});
}

// The menu greets the learner by name once the learner is past its pause.
void fillName(PlaceholderTexts& texts, const StepEnd& end) {
    if (!end.quit)
        texts[kLearnerNameEntry] = {false, end.longestName};
}

}  // namespace

check::ModuleChecks checks() {
    return {
        .checkStep = checkBlocks, .pauseModeAfter = pauseModeAtEnd, .fillPlaceholders = fillName};
}

}  // namespace course::topicmenu

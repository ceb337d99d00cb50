// showcase's two text blocks and the continue prompt written under each, and the pause it
// waits at, of the kind the last page pause left.
#include "modules/showcase/showcase_check.h"

#include <string>

#include "framework/page_pause.h"
#include "modules/common/check/blocks.h"
#include "modules/showcase/showcase_tables.h"

namespace course::showcase {
namespace {

using check::blockEnd;
using check::checkRange;
using check::ColourCodes;
using check::sourceText;
using check::StepContext;
using check::Window;

// showcase's continue prompt is written over row 25 after each block.
void checkUnderContinuePrompt(const StepContext& step, int blockStart, int blockEnd) {
    // The record that lands on the prompt's row, given one record per row from kFirstTextRow. With
    // the prompt on row 25 and text from row 8, a block starting at record 100 has record 117
    // there, its 18th line.
    const int n = blockStart + kContinueRow - kFirstTextRow;
    // A block that ends above the prompt's row has nothing for the prompt to cover.
    if (n > blockEnd || !step.text.exists(n))
        return;
    // Record positions line up with screen columns.
    const int from = kContinueColumn;
    // Both ends are 1-based and inclusive, hence the minus 1: a prompt of 10 characters from
    // column 15 would cover 15 to 24.
    const int to = from + static_cast<int>(kContinuePrompt.size()) - 1;
    const std::string& record = step.text.record(n);
    // If nothing but blanks lies under the prompt, no text is lost and there is nothing to report.
    if (record.substr(static_cast<std::size_t>(from - 1), kContinuePrompt.size())
            .find_first_not_of(' ') == std::string::npos)
        return;
    step.report.addAtRecord(
        n,
        "characters " + std::to_string(from) + "-" + std::to_string(to) + " \"" +
            sourceText(record, from, to) + "\" on row 25 lie under the prompt \"" +
            std::string(kContinuePrompt) + "\", which showcase writes there after the block",
        "end the block on row 24, or leave characters " + std::to_string(from) + "-" +
            std::to_string(to) + " blank");
}

// Follows the same path as Showcase::showBlock, called twice: each block runs to its ">" record or
// to textLast, and the next starts one record later.
void checkBlocks(const StepContext& step) {
    // Characters from the text column on are shown at it.
    const Window line{.what = "showcase's text",
                      .start = kTextColumn,
                      .length = static_cast<int>(kWindowLength),
                      .column = kTextColumn,
                      .colours = ColourCodes::Blanked,
                      .blockMarker = true};
    const int last = step.text.last();
    int blockStart = step.text.first();
    for (int block = 1; block <= 2; ++block) {
        const std::string what = block == 1 ? "the first text block" : "the second text block";
        // Reached for the second block when the first one's marker is textLast itself: with a
        // marker at 30 and textLast 30, the second block would start at 31.
        if (blockStart > last) {
            step.report.add("textLast " + std::to_string(last),
                            what + " is empty: it would start at record " +
                                std::to_string(blockStart) + ", past textLast",
                            "set textLast to the second block's \">\" record");
            return;
        }
        // A result of 0 means that no marker was found up to textLast; otherwise it is the
        // marker's record number, which still belongs to the block.
        int marker = blockEnd(step.text, blockStart, last);
        const int end = marker == 0 ? last : marker;
        // Rows 8 to 25 hold 18 records, marker line included; showBlock throws a CourseError at
        // the 19th.
        checkRange(step.report, step.text,
                   {blockStart, end, kFirstTextRow, kLastTextRow,
                    "end the block with a \">\" record by record"},
                   line);
        // Without a marker showBlock leaves its start where it was, so its second call repeats the
        // block. The walk must stop here too, as marker + 1 would wrongly make record 1 the next
        // start.
        if (marker == 0 && block == 1) {
            step.report.addAtRecord(blockStart,
                                    what + " has no record with \">\" in column 1 up to textLast " +
                                        std::to_string(last) +
                                        ", so the second block shows the same records again",
                                    "end the first block with a \">\" record");
            return;
        }
        checkUnderContinuePrompt(step, blockStart, end);
        blockStart = marker + 1;
        // Records can be left over only if the second block ends at a marker before textLast: with
        // the marker at 40 and textLast 43, records 41 to 43 are not shown.
        if (block == 2 && marker != 0 && marker < last) {
            step.report.addAtRecord(marker + 1,
                                    "records " + std::to_string(marker + 1) + "-" +
                                        std::to_string(last) +
                                        " follow the second block and are never shown",
                                    "set textLast to " + std::to_string(marker));
        }
    }
}

}  // namespace

// showcase's tables list no ranges, so checkRanges does nothing for it and its text windows are
// checked through checkStep.
check::ModuleChecks checks() {
    return {.checkStep = checkBlocks, .pausesWithLastKind = true};
}

}  // namespace course::showcase

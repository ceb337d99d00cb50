// Finding where a block of records ends.
#include "modules/common/check/blocks.h"

#include <string>

namespace course::check {

// The limit is inclusive, and a missing record ends the search early. The first record may itself
// be the marker, which makes an empty block. Record numbers start at 1, so 0 is free to mean none.
int blockEnd(const StepText& text, int first, int limit) {
    for (int n = first; n <= limit && text.exists(n); ++n) {
        if (text.record(n)[0] == kBlockEnd)
            return n;
    }
    return 0;
}

// A missing first record is a stopping finding, a missing marker an ordinary problem. Both give 0,
// so callers must test for it before using the result as a record number.
int requireBlockEnd(StepReport& report, const StepText& text, int first, std::string_view what) {
    if (!requireRecord(report, text, first, what,
                       "add the block to the course text, or set textFirst to its first record"))
        return 0;
    const int marker = blockEnd(text, first, text.recordCount());
    if (marker == 0) {
        report.addAtRecord(first,
                           std::string(what) +
                               " from here never reaches a record with \">\" "
                               "in column 1, so it runs on to the end of the "
                               "file",
                           "end the block with a \">\" record");
    }
    return marker;
}

}  // namespace course::check

// setupnames reads no course text; it fills its placeholders from the learner's data
// before its pause, so that a quit there keeps them.
#include "modules/setupnames/setupnames_check.h"

#include "framework/hand_off.h"
#include "modules/setupnames/setupnames.h"

namespace course::setupnames {
namespace {

void fillLearnerTexts(check::PlaceholderTexts& texts, const check::StepEnd& end) {
    // nameFirst, one blank, nameLast: never empty, however short the name.
    const check::PlaceholderText name{false, end.longestName};
    const check::PlaceholderText& word = texts[kRecordWordEntry];
    texts[kRecordWordShiftedEntry] = {word.mayBeEmpty, shiftedDown(word.longest)};
    texts[kRecordFieldCEntry] = check::exactly(end.state.recordFieldC);
    texts[kRecordFieldAEntry] = check::exactly(end.state.recordFieldA);
    texts[kRecordFieldBEntry] = check::exactly(end.state.recordFieldB);
    texts[kLearnerNameEntry] = name;
    texts[kNameOnPagesEntry] = name;
}

}  // namespace

check::ModuleChecks checks() {
    return {.fillPlaceholders = fillLearnerTexts};
}

}  // namespace course::setupnames

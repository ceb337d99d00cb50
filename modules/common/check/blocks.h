// Blocks of course text: records read one after another up to a record with ">" in
// column 1, the way the topic menu, the letter quiz and showcase read their texts.
#pragma once

#include <string_view>

#include "modules/common/check/check_report.h"
#include "modules/common/check/text_windows.h"

namespace course::check {

// The record that ends a block.
inline constexpr char kBlockEnd = '>';

// The marker record of the block from `first`, or 0 when none comes up to `limit`.
int blockEnd(const StepText& text, int first, int limit);

// The marker of the block from `first`, read as far as the end of the file; a block
// without one, or a missing first record, is reported, and gives 0.
int requireBlockEnd(StepReport& report, const StepText& text, int first, std::string_view what);

}  // namespace course::check

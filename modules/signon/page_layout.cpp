// The page layout of the framed text page: one fitted line a record, a row skipped after
// a blank record that took the carry, and one more line for a carry left at the end.
#include "modules/signon/page_layout.h"

#include <utility>

namespace course {
namespace {

constexpr char kBulletMark = '*';

}  // namespace

std::vector<PageLine> layOutPage(std::span<const std::string> records, int firstRecord,
                                 int firstRow, bool wrap, const InsertTexts& insertText) {
    std::vector<PageLine> lines;
    int row = firstRow;
    PageText carry;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const std::string& record = records[k];
        PageLine line{.record = firstRecord + static_cast<int>(k),
                      .row = row,
                      .text = pageTextOfRecord(record),
                      .line = record,
                      .filled = record,
                      .carryIn = recordBytesOf(carry),
                      .carryOut = "",
                      .bullet = record.size() > 1 && record[1] == kBulletMark,
                      .trailingCarry = false};
        bool paragraphGap = false;
        if (wrap) {
            line.filled = recordBytesOf(fillPlaceholders(pageTextOfRecord(record), insertText));
            FittedLine fitted = fitLine(record, carry, insertText);
            line.text = std::move(fitted.line);
            line.line = recordBytesOf(line.text);
            carry = std::move(fitted.carry);
            line.carryOut = recordBytesOf(carry);
            paragraphGap = fitted.paragraphGap;
        }
        lines.push_back(std::move(line));
        // This line keeps its row; the next one skips a row.
        row += paragraphGap ? 2 : 1;
    }
    // Only one more line takes what is left, however long it is.
    if (!carry.empty()) {
        const PageText text = u"  " + carry;
        lines.push_back({.record = firstRecord + static_cast<int>(records.size()) - 1,
                         .row = row,
                         .text = text,
                         .line = recordBytesOf(text),
                         .filled = "",
                         .carryIn = recordBytesOf(carry),
                         .carryOut = "",
                         .bullet = false,
                         .trailingCarry = true});
    }
    return lines;
}

}  // namespace course

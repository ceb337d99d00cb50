/*
 * Prints rows in aligned columns without holding a long table in memory. Rows are held, the header
 * first, until there are more than kRowsToSize or finish is called; the widths are then fixed and
 * later rows go straight out.
 */
#include "app/report_table.h"

#include <algorithm>

#include "framework/printable_text.h"

namespace app {
namespace {

// The width a UTF-8 text takes on a terminal, one column a character.
std::size_t displayWidth(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        // Skips UTF-8 continuation bytes, so the two bytes of "é" count as one column.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

TablePrinter::TablePrinter(std::ostream& out, TableRow header) : out_(out) {
    for (std::string& cell : header)
        cell = course::printable(cell);
    held_.push_back(std::move(header));
}

void TablePrinter::add(TableRow row) {
    for (std::string& cell : row)
        cell = course::printable(cell);
    if (sized_) {
        print(row);
        return;
    }
    held_.push_back(std::move(row));
    if (held_.size() > kRowsToSize)
        sizeAndPrintHeld();
}

void TablePrinter::finish() {
    if (!sized_)
        sizeAndPrintHeld();
}

void TablePrinter::sizeAndPrintHeld() {
    widths_.assign(held_.front().size(), 0);
    for (const TableRow& row : held_) {
        // The header sets the number of columns; cells beyond it have no width.
        for (std::size_t i = 0; i < row.size() && i < widths_.size(); ++i)
            widths_[i] = std::max(widths_[i], displayWidth(row[i]));
    }
    sized_ = true;
    for (const TableRow& row : held_)
        print(row);
    held_.clear();
}

void TablePrinter::print(const TableRow& row) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
        line += row[i];
        const std::size_t width = i < widths_.size() ? widths_[i] : 0;
        // A cell of 5 in a column of 8 gets 3 + 2 spaces. The min stops the unsigned subtraction
        // from wrapping when a later cell is wider than its column.
        if (i + 1 < row.size())
            line += std::string(width - std::min(width, displayWidth(row[i])) + 2, ' ');
    }
    out_ << line << '\n';
}

}  // namespace app

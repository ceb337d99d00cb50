// A table for the terminal, printed as its rows come: the first kRowsToSize rows set the
// widths of the columns, the rest are printed at once in those widths, so a history of
// any length is printed in bounded memory. Every cell is made printable.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

namespace app {

using TableRow = std::vector<std::string>;

class TablePrinter {
  public:
    TablePrinter(std::ostream& out, TableRow header);
    void add(TableRow row);
    // Prints the rows still held; the table is done.
    void finish();

  private:
    static constexpr std::size_t kRowsToSize = 1000;
    void sizeAndPrintHeld();
    void print(const TableRow& row);

    std::ostream& out_;
    std::vector<TableRow> held_;
    std::vector<std::size_t> widths_;
    bool sized_ = false;
};

}  // namespace app

// CSV that spreadsheets open right by default: UTF-8 with a byte-order mark (LibreOffice
// Calc and Excel take a CSV without one for their local code page), RFC 4180 (fields with
// a comma, a quote or a line end quoted, quotes doubled, lines ended by CR LF), and no
// cell a spreadsheet would run as a formula: a field starting with =, +, -, @, a tab or a
// carriage return gets an apostrophe in front, as spreadsheet-safe exports do.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class CsvWriter {
  public:
    // Writes the byte-order mark.
    explicit CsvWriter(std::ostream& out);
    void row(const std::vector<std::string>& fields);

  private:
    std::ostream& out_;
};

// One field as it is written: neutralised, made printable, quoted where it must be.
std::string csvField(std::string_view field);

}  // namespace app

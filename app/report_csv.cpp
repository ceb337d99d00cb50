/*
 * Turns rows of fields into CSV lines, each field going through csvField. The constructor writes
 * the byte-order mark, so a CsvWriter has to be made before anything else goes to the stream.
 */
#include "app/report_csv.h"

#include "framework/printable_text.h"

namespace app {

CsvWriter::CsvWriter(std::ostream& out) : out_(out) {
    out_ << "\xEF\xBB\xBF";
}

void CsvWriter::row(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i == 0 ? "" : ",") + csvField(fields[i]);
    out_ << line << "\r\n";
}

std::string csvField(std::string_view field) {
    // Looks at the field as given, before printable changes it: "-5" becomes "'-5".
    const bool runsAsFormula = !field.empty() && std::string_view("=+-@\t\r").find(field.front()) !=
                                                     std::string_view::npos;
    const std::string text = course::printable(runsAsFormula ? "'" + std::string(field) : field);
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace app

// Compiles course text sources to 40-byte records.
#include "tools/text_source.h"

#include <cctype>
#include <optional>

#include "framework/course_error.h"
#include "framework/course_text.h"
#include "modules/common/check/record_notation.h"
#include "pc/cp437.h"

namespace tools {
namespace {

using course::check::codeByName;

// Ties a message to one source line. It keeps only a view of the source name, so the caller's
// string must outlive it.
class LineError {
  public:
    LineError(std::string_view sourceName, int line) : sourceName_(sourceName), line_(line) {}

    // Callers rely on this not returning: compileLine dereferences lookup results straight after a
    // failed check would have called it.
    [[noreturn]] void fail(const std::string& what) const {
        throw course::CourseError(std::string(sourceName_) + ":" + std::to_string(line_) + ": " +
                                  what);
    }

  private:
    std::string_view sourceName_;
    int line_;
};

// Columns in errors count the source's characters, as an editor shows them.
std::string compileLine(std::string_view line, const LineError& error) {
    std::string record;
    std::size_t i = 0;
    int column = 1;
    while (i < line.size()) {
        const char c = line[i];
        const std::string at = "column " + std::to_string(column) + ": ";
        // Bytes of source consumed in this pass, kept apart from the column, which counts
        // characters.
        std::size_t length = 1;
        if (c == '{' || c == '}') {
            // The doubled brace is tested first, so "{{c1}}" yields the four characters "{c1}",
            // while "{c1}" yields a single byte.
            if (i + 1 < line.size() && line[i + 1] == c) {
                record += c;
                length = 2;
            } else if (c == '}') {
                error.fail(at + "a lone '}' (write '}}')");
            } else {
                const std::size_t close = line.find('}', i);
                if (close == std::string_view::npos)
                    error.fail(at + "'{' without '}'");
                const std::string_view name = line.substr(i + 1, close - i - 1);
                const std::optional<unsigned char> code = codeByName(name);
                if (!code) {
                    error.fail(at + "unknown code {" + std::string(name) +
                               "} (expected c1-c3, s0-s3 or xHH)");
                }
                record += static_cast<char>(*code);
                length = close + 1 - i;
            }
            // The whole notation counts as columns: "{c1}" adds one byte to the record but moves
            // the column by 4.
            column += static_cast<int>(length);
        } else {
            // A character may span several bytes yet is one column: "é" moves i by 2 and the
            // column by 1.
            length = pc::utf8CharacterLength(line.substr(i));
            const std::string_view character = line.substr(i, length);
            const std::optional<pc::Cp437Text> byte = pc::utf8ToCp437(character);
            if (!byte) {
                error.fail(at + "'" + std::string(character) +
                           "' is not a character of code page 437");
            }
            record += byte->bytes();
            ++column;
        }
        i += length;
    }
    // This must come before the resize, which would silently cut a longer record. The size counts
    // compiled bytes, so a code such as "{c1}" takes one place.
    if (record.size() > course::kRecordLength) {
        error.fail("the record is " + std::to_string(record.size()) + " characters long, at most " +
                   std::to_string(course::kRecordLength) + " fit");
    }
    // An empty line therefore becomes a record of 40 spaces, not a skipped line.
    record.resize(course::kRecordLength, ' ');
    return record;
}

bool isLabelName(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name) {
        // The cast is needed because std::isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

}  // namespace

CompiledText compileCourseText(std::string_view source, std::string_view sourceName) {
    // Editors that mark a file as UTF-8 put a byte order mark first; it is no character.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would keep a directive on the first line from being recognised by
    // its '@'.
    if (source.starts_with(kByteOrderMark))
        source.remove_prefix(kByteOrderMark.size());
    CompiledText text;
    // Holds a label until the next record is compiled; "@#" lines in between leave it waiting.
    std::optional<std::string> pendingLabel;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        // A final newline adds no record: for "a\n", start becomes 2, the size of the source, and
        // the loop ends.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const LineError error(sourceName, lineNumber);

        // Tested before the other directives so that "@@label" compiles as the text "@label".
        if (line.starts_with("@@")) {
            line.remove_prefix(1);
        } else if (line.starts_with("@#")) {
            continue;
        } else if (line.starts_with("@label")) {
            std::string_view name = line.substr(6);
            while (!name.empty() && name.front() == ' ')
                name.remove_prefix(1);
            while (!name.empty() && name.back() == ' ')
                name.remove_suffix(1);
            // Without this check "@labels" would pass as a label named "s".
            if (line.size() > 6 && line[6] != ' ')
                error.fail("unknown directive, expected @label NAME");
            if (!isLabelName(name)) {
                error.fail("a label name is letters, digits, '.', '_' or '-'");
            }
            if (pendingLabel)
                error.fail("two labels for one record");
            // Only labels already bound to a record are in the map; the check above covers one
            // still waiting.
            if (text.labels.contains(std::string(name))) {
                error.fail("label '" + std::string(name) + "' is defined twice");
            }
            pendingLabel = std::string(name);
            continue;
        } else if (line.starts_with("@")) {
            error.fail("unknown directive (expected @label, @# or @@)");
        }

        text.records.push_back(compileLine(line, error));
        if (pendingLabel) {
            // Taken after the push, the size is the record's number counted from 1.
            text.labels.emplace(*pendingLabel, static_cast<int>(text.records.size()));
            pendingLabel.reset();
        }
    }
    // A label with no text line after it would otherwise be dropped unnoticed.
    if (pendingLabel) {
        LineError(sourceName, lineNumber).fail("label '" + *pendingLabel + "' names no record");
    }
    return text;
}

}  // namespace tools

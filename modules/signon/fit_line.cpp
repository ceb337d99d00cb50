// Fitting one line of a framed text page: placeholders, paragraph gap, carry, trimming and
// the break search, step for step as the original did them on its strings.
#include "modules/signon/fit_line.h"

#include <string_view>
#include <utility>

namespace course {
namespace {

// Codes from 228 up are the page's colour codes.
constexpr unsigned char kFirstColourCode = 228;
// The carry goes in front of the record's text, after the two marker columns.
constexpr std::size_t kMarkerColumns = 2;

bool isAllBlanks(std::string_view text) {
    return text.find_first_not_of(' ') == text.npos;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool isWrapBreak(char c) {
    return c == ' ' || static_cast<unsigned char>(c) >= kFirstColourCode;
}

std::string fillPlaceholders(std::string line, const InsertTexts& insertText) {
    std::size_t searchFrom = 0;
    // An inserted text that itself holds & and a digit would make the line grow without
    // end; the original's strings stopped at kLongestLine characters, and so does this.
    while (line.size() < kLongestLine) {
        const std::size_t ampersand = line.find('&', searchFrom);
        if (ampersand == std::string::npos) {
            break;
        }
        searchFrom = ampersand + 1;
        if (searchFrom < line.size() && isDigit(line[searchFrom])) {
            line.replace(ampersand, 2, insertText(line[searchFrom] - '0'));
            if (line.size() > kLongestLine) {
                line.resize(kLongestLine);
            }
        }
    }
    return line;
}

FittedLine fitLine(std::string line, const std::string& carry, const InsertTexts& insertText) {
    FittedLine fitted;
    line = fillPlaceholders(std::move(line), insertText);

    fitted.paragraphGap = !carry.empty() && isAllBlanks(line);

    const std::string rest = line.size() > kMarkerColumns ? line.substr(kMarkerColumns) : "";
    line = line.substr(0, kMarkerColumns) + carry + rest;

    while (!line.empty() && isWrapBreak(line.back())) {
        line.pop_back();
    }

    if (line.size() > kWrapWidth) {
        // The break search starts at the last character that fits and includes the marker
        // columns: a line with no blank in its text breaks at column 2 and moves whole.
        for (std::size_t k = kWrapWidth; k >= 1; --k) {
            if (isWrapBreak(line[k - 1])) {
                fitted.carry = line.substr(k - 1);
                if (isAllBlanks(fitted.carry)) {
                    fitted.carry.clear();
                }
                line.resize(k - 1);
                break;
            }
        }
        // With no break at all the line stays whole; the writer cuts it at kWrapWidth.
    }
    fitted.line = std::move(line);
    return fitted;
}

}  // namespace course

// Fitting one line of a framed text page: placeholders, paragraph gap, carry, trimming and
// the break search, step for step as the original did them on its strings.
#include "modules/signon/fit_line.h"

#include <utility>

namespace course {
namespace {

// The carry goes in front of the record's text, after the two marker columns.
constexpr std::size_t kMarkerColumns = 2;

// A blank or a colour code: where a line may break, and what is trimmed off its end.
bool isBreak(char16_t c) {
    return c == u' ' || isColourCode(c);
}

bool isAllBlanks(const PageText& text) {
    return text.find_first_not_of(u' ') == text.npos;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

bool isWrapBreak(char c) {
    return isBreak(pageTextOfRecord(std::string_view(&c, 1)).front());
}

PageText pageTextOfRecord(std::string_view record) {
    PageText text;
    text.reserve(record.size());
    for (const char c : record) {
        const auto code = static_cast<unsigned char>(c);
        const bool colour = code >= kFirstColourByte && code <= kLastColourByte;
        text += static_cast<char16_t>(colour ? kColourCode + (code - kFirstColourByte) : code);
    }
    return text;
}

PageText literalPageText(std::string_view text) {
    PageText literal;
    literal.reserve(text.size());
    for (const char c : text)
        literal += static_cast<char16_t>(static_cast<unsigned char>(c));
    return literal;
}

bool isColourCode(char16_t c) {
    return c >= kColourCode;
}

int colourOf(char16_t colourCode) {
    return colourCode - kColourCode;
}

std::string recordBytesOf(const PageText& line) {
    std::string bytes;
    bytes.reserve(line.size());
    for (const char16_t c : line)
        bytes += static_cast<char>(isColourCode(c) ? kFirstColourByte + colourOf(c) : c);
    return bytes;
}

PageText fillPlaceholders(PageText line, const InsertTexts& insertText) {
    std::size_t searchFrom = 0;
    // An inserted text that itself holds & and a digit would make the line grow without
    // end; the original's strings stopped at kLongestLine characters, and so does this.
    while (line.size() < kLongestLine) {
        const std::size_t ampersand = line.find(u'&', searchFrom);
        if (ampersand == PageText::npos) {
            break;
        }
        searchFrom = ampersand + 1;
        if (searchFrom < line.size() && isDigit(line[searchFrom])) {
            line.replace(ampersand, 2, literalPageText(insertText(line[searchFrom] - u'0')));
            if (line.size() > kLongestLine) {
                line.resize(kLongestLine);
            }
        }
    }
    return line;
}

FittedLine fitLine(std::string_view record, const PageText& carry, const InsertTexts& insertText) {
    FittedLine fitted;
    PageText line = fillPlaceholders(pageTextOfRecord(record), insertText);

    fitted.paragraphGap = !carry.empty() && isAllBlanks(line);

    const PageText rest = line.size() > kMarkerColumns ? line.substr(kMarkerColumns) : u"";
    line = line.substr(0, kMarkerColumns) + carry + rest;

    while (!line.empty() && isBreak(line.back())) {
        line.pop_back();
    }

    if (line.size() > kWrapWidth) {
        // The break search starts at the last character that fits and includes the marker
        // columns: a line with no blank in its text breaks at column 2 and moves whole.
        for (std::size_t k = kWrapWidth; k >= 1; --k) {
            if (isBreak(line[k - 1])) {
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

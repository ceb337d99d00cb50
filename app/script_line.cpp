// The console script line reader. Texts are UTF-8 in the file and become the code page
// 437 bytes of the characters they show; \xNN gives a byte by its code.
#include "app/script_line.h"

#include <charconv>

#include "framework/course_error.h"
#include "pc/cp437.h"

namespace app {
namespace {

// Splits one line into its operation name and arguments.
class LineReader {
  public:
    LineReader(std::string_view line, int lineNumber, const std::string& fileName)
        : line_(line), lineNumber_(lineNumber), fileName_(fileName) {}

    // All the readers share the position at_: each starts at its token's first character and
    // leaves at_ just past its last. skipBlanks must run before line_[at_] is looked at, since it
    // reports whether a character is left. A '#' counts only where a token would start, so a#b is
    // one word; a blank or comment line gives an empty list.
    std::vector<ScriptArgument> read() {
        std::vector<ScriptArgument> tokens;
        while (skipBlanks() && line_[at_] != '#') {
            tokens.push_back(line_[at_] == '"' ? readText() : readWord());
        }
        return tokens;
    }

    [[noreturn]] void fail(const std::string& what) const {
        throw course::CourseError("console script " + fileName_ + ", line " +
                                  std::to_string(lineNumber_) + ": " + what);
    }

  private:
    bool skipBlanks() {
        while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t'))
            ++at_;
        return at_ < line_.size();
    }

    ScriptArgument readWord() {
        const std::size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ' && line_[at_] != '\t')
            ++at_;
        const std::string_view word = line_.substr(start, at_ - start);
        if (word == "-")
            return {ScriptArgument::Kind::Omitted, 0, {}};
        // A word of nothing but signs and digits has to be a number: 80x25 stays a word, while 1-2
        // goes on to the conversion and is refused there.
        const bool numeric = word.find_first_not_of("+-0123456789") == std::string_view::npos;
        if (!numeric)
            return {ScriptArgument::Kind::Word, 0, std::string(word)};
        int value = 0;
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over.
        const char* begin = word.data() + (word.front() == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, word.data() + word.size(), value);
        // Both tests are needed: a value too large for int sets the error, while 1-2 converts to 1
        // without one and is caught because the conversion stopped before the word's end.
        if (error != std::errc{} || end != word.data() + word.size()) {
            fail("\"" + std::string(word) + "\" is not a whole number the console takes");
        }
        return {ScriptArgument::Kind::Number, value, {}};
    }

    // A quoted text: UTF-8 as the screen shows it, \" a quote, \\ a backslash and \xNN
    // the character of code NN.
    ScriptArgument readText() {
        std::string bytes;
        std::string pendingUtf8;
        // Plain characters gather as UTF-8 and are converted a run at a time, since one character
        // may span several bytes: the two bytes of é become the single byte 0x82.
        const auto flush = [&] {
            const auto converted = pc::utf8ToCp437(pendingUtf8);
            if (!converted)
                fail("text holds a character the PC's character set lacks");
            bytes += converted->bytes();
            pendingUtf8.clear();
        };
        for (++at_;; ++at_) {
            if (at_ >= line_.size())
                fail("text has no closing '\"'");
            const char c = line_[at_];
            if (c == '"')
                break;
            if (c != '\\') {
                pendingUtf8 += c;
                continue;
            }
            // The run before an escape is converted first, to keep the order and because the
            // escape's byte is already a code page 437 code that must not pass through the
            // conversion.
            flush();
            bytes += readEscape();
        }
        flush();
        ++at_;
        return {ScriptArgument::Kind::Text, 0, bytes};
    }

    // Entered with at_ on the backslash and left on the escape's last character, so that the
    // loop's own ++at_ moves to the next one.
    char readEscape() {
        const char kind = ++at_ < line_.size() ? line_[at_] : '\0';
        if (kind == '"' || kind == '\\')
            return kind;
        unsigned value = 0;
        // The end pointer must lie past both digits: \x4g stops after one and is refused.
        if (kind == 'x' && at_ + 2 < line_.size() &&
            std::from_chars(line_.data() + at_ + 1, line_.data() + at_ + 3, value, 16).ptr ==
                line_.data() + at_ + 3) {
            at_ += 2;
            return static_cast<char>(value);
        }
        fail("unknown escape in text: expected \\\", \\\\ or \\xNN with two hex digits");
    }

    std::string_view line_;
    int lineNumber_;
    const std::string& fileName_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<ScriptArgument> readScriptLine(std::string_view line, int lineNumber,
                                           const std::string& fileName) {
    return LineReader(line, lineNumber, fileName).read();
}

}  // namespace app

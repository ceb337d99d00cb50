// The console script reader and runner: each line is split into blank-separated
// arguments, checked against the operation's parameters, and run on the console.
#include "app/console_script.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "framework/course_error.h"
#include "framework/picture_image.h"
#include "pc/cp437.h"

namespace {

// Parameters of an operation, one letter each: n a number, r a row (a number or "-" to
// leave it out), t a quoted text, w a name (a bare word or a quoted text). Those after
// '[' may be left out.
struct OperationKind {
    std::string_view name;
    std::string_view parameters;
    void (*run)(class ScriptRunner&, const std::vector<ScriptArgument>&);
};

class ScriptRunner {
  public:
    ScriptRunner(pc::Console& console, const std::filesystem::path& folder)
        : console(console), folder(folder) {}
    pc::Console& console;
    std::filesystem::path folder;
    std::map<std::string, course::PictureImage> pictures;
};

int number(const std::vector<ScriptArgument>& args, std::size_t i) {
    return args[i].number;
}

std::optional<int> given(const std::vector<ScriptArgument>& args, std::size_t i) {
    if (i >= args.size() || args[i].kind == ScriptArgument::Kind::Omitted)
        return std::nullopt;
    return args[i].number;
}

using Args = std::vector<ScriptArgument>;

constexpr OperationKind kOperations[] = {
    {"setScreenMode", "n[nn",
     [](ScriptRunner& r, const Args& a) {
         r.console.setScreenMode(number(a, 0), given(a, 1).value_or(0), given(a, 2).value_or(0));
     }},
    {"setTextWidth", "n",
     [](ScriptRunner& r, const Args& a) { r.console.setTextWidth(number(a, 0)); }},
    {"setColours", "n[n",
     [](ScriptRunner& r, const Args& a) { r.console.setColours(number(a, 0), given(a, 1)); }},
    {"clearScreen", "", [](ScriptRunner& r, const Args&) { r.console.clearScreen(); }},
    {"moveCursor", "rn[n",
     [](ScriptRunner& r, const Args& a) {
         r.console.moveCursor(given(a, 0), number(a, 1), given(a, 2));
     }},
    {"writeText", "t", [](ScriptRunner& r, const Args& a) { r.console.writeText(a[0].text); }},
    {"writeLine", "t", [](ScriptRunner& r, const Args& a) { r.console.writeLine(a[0].text); }},
    {"setTextColour", "n",
     [](ScriptRunner& r, const Args& a) { r.console.setTextColour(number(a, 0)); }},
    {"hideKeyLabels", "", [](ScriptRunner& r, const Args&) { r.console.hideKeyLabels(); }},
    {"clearFunctionKey", "n",
     [](ScriptRunner& r, const Args& a) { r.console.clearFunctionKey(number(a, 0)); }},
    {"drawLine", "nnnnn",
     [](ScriptRunner& r, const Args& a) {
         r.console.drawLine(number(a, 0), number(a, 1), number(a, 2), number(a, 3), number(a, 4));
     }},
    {"drawBox", "nnnnn",
     [](ScriptRunner& r, const Args& a) {
         r.console.drawBox(number(a, 0), number(a, 1), number(a, 2), number(a, 3), number(a, 4));
     }},
    {"fillBox", "nnnnn",
     [](ScriptRunner& r, const Args& a) {
         r.console.fillBox(number(a, 0), number(a, 1), number(a, 2), number(a, 3), number(a, 4));
     }},
    {"floodFill", "nnnn",
     [](ScriptRunner& r, const Args& a) {
         r.console.floodFill(number(a, 0), number(a, 1), number(a, 2), number(a, 3));
     }},
    {"pollKey", "", [](ScriptRunner& r, const Args&) { r.console.pollKey(); }},
    {"waitKey", "", [](ScriptRunner& r, const Args&) { r.console.waitKey(); }},
    {"beep", "", [](ScriptRunner& r, const Args&) { r.console.beep(); }},
    {"playTones", "t", [](ScriptRunner& r, const Args& a) { r.console.playTones(a[0].text); }},
    {"delayLoop", "n", [](ScriptRunner& r, const Args& a) { r.console.delayLoop(number(a, 0)); }},
};

const OperationKind* findOperation(std::string_view name) {
    for (const OperationKind& kind : kOperations) {
        if (kind.name == name)
            return &kind;
    }
    return nullptr;
}

std::string operationNames() {
    std::string names;
    for (const OperationKind& kind : kOperations) {
        if (!names.empty())
            names += ", ";
        names += kind.name;
    }
    return names;
}

// Splits one line into its operation name and arguments.
class LineReader {
  public:
    LineReader(std::string_view line, int lineNumber, const std::string& fileName)
        : line_(line), lineNumber_(lineNumber), fileName_(fileName) {}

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
        const bool numeric = word.find_first_not_of("+-0123456789") == std::string_view::npos;
        if (!numeric)
            return {ScriptArgument::Kind::Word, 0, std::string(word)};
        int value = 0;
        const char* begin = word.data() + (word.front() == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, word.data() + word.size(), value);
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
        const auto flush = [&] {
            const auto converted = pc::utf8ToCp437(pendingUtf8);
            if (!converted)
                fail("text holds a character the PC's character set lacks");
            bytes += *converted;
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
            flush();
            bytes += readEscape();
        }
        flush();
        ++at_;
        return {ScriptArgument::Kind::Text, 0, bytes};
    }

    char readEscape() {
        const char kind = ++at_ < line_.size() ? line_[at_] : '\0';
        if (kind == '"' || kind == '\\')
            return kind;
        unsigned value = 0;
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

bool fits(char parameter, const ScriptArgument& argument) {
    using Kind = ScriptArgument::Kind;
    switch (parameter) {
        case 'n':
            return argument.kind == Kind::Number;
        case 'r':
            return argument.kind == Kind::Number || argument.kind == Kind::Omitted;
        case 't':
            return argument.kind == Kind::Text;
        case 'w':
            return argument.kind == Kind::Word || argument.kind == Kind::Text;
    }
    return false;
}

std::string describe(std::string_view parameters) {
    std::string text;
    for (const char parameter : parameters) {
        if (parameter == '[') {
            text += " [optional:";
            continue;
        }
        text += parameter == 'n'   ? " number"
                : parameter == 'r' ? " row-or--"
                : parameter == 't' ? " \"text\""
                                   : " name";
    }
    if (parameters.find('[') != std::string_view::npos)
        text += "]";
    return text.empty() ? " no arguments" : text;
}

void check(const OperationKind& kind, const std::vector<ScriptArgument>& arguments,
           const LineReader& reader) {
    const std::size_t optionalFrom = std::min(kind.parameters.find('['), kind.parameters.size());
    std::string parameters(kind.parameters);
    std::erase(parameters, '[');
    bool ok = arguments.size() >= optionalFrom && arguments.size() <= parameters.size();
    for (std::size_t i = 0; ok && i < arguments.size(); ++i)
        ok = fits(parameters[i], arguments[i]);
    if (!ok)
        reader.fail(std::string(kind.name) + " takes" + describe(kind.parameters));
}

}  // namespace

std::vector<ScriptOperation> parseConsoleScript(std::string_view text,
                                                const std::string& fileName) {
    std::vector<ScriptOperation> operations;
    int lineNumber = 0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        start = end + 1;
        ++lineNumber;
        LineReader reader(line, lineNumber, fileName);
        std::vector<ScriptArgument> tokens = reader.read();
        if (tokens.empty())
            continue;
        if (tokens.front().kind != ScriptArgument::Kind::Word) {
            reader.fail("expected an operation name first");
        }
        const OperationKind* kind = findOperation(tokens.front().text);
        if (kind == nullptr) {
            reader.fail("unknown operation " + tokens.front().text +
                        " (operations: " + operationNames() + ")");
        }
        tokens.erase(tokens.begin());
        check(*kind, tokens, reader);
        operations.push_back({lineNumber, std::string(kind->name), std::move(tokens)});
    }
    return operations;
}

void runConsoleScript(const std::vector<ScriptOperation>& operations, pc::Console& console,
                      const std::filesystem::path& folder, const std::string& fileName) {
    ScriptRunner runner(console, folder);
    for (const ScriptOperation& operation : operations) {
        try {
            findOperation(operation.name)->run(runner, operation.arguments);
        } catch (const pc::ConsoleError& error) {
            throw course::CourseError("console script " + fileName + ", line " +
                                      std::to_string(operation.line) + ": " + operation.name +
                                      ": " + error.what());
        }
    }
}

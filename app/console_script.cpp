// The console script reader and runner: each line is split into blank-separated
// arguments, checked against the operation's parameters, and run on the console.
#include "app/console_script.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/script_line.h"
#include "framework/course_error.h"
#include "framework/picture_image.h"
#include "framework/pictures.h"

namespace app {
namespace {

// Turns script text into checked operations and later plays them on a console. parseConsoleScript
// and runConsoleScript share the kOperations table: the first uses an entry's parameter letters to
// refuse a bad line, the second calls its function through a ScriptRunner. The functions in the
// table rely on those checks, so only operations that passed the parser may be run.
// picturesLoadedBy reads the same list without running it, for a caller that must know the input
// files beforehand. Errors in a line carry the script's name and the line number.
std::string where(const std::string& fileName, int line) {
    return "console script " + fileName + ", line " + std::to_string(line) + ": ";
}

// Parameters of an operation, one letter each: n a number, r a row (a number or "-" to
// leave it out), t a quoted text, w a name (a bare word or a quoted text). Those after
// '[' may be left out.
struct OperationKind {
    std::string_view name;
    std::string_view parameters;
    // `class` here declares ScriptRunner ahead of its definition below, so that the table's type
    // can name it.
    void (*run)(class ScriptRunner&, const std::vector<ScriptArgument>&);
};

// Where loadPicture's FILE stands among its arguments.
constexpr std::size_t kPictureFileArgument = 1;

// Holds what lasts from one script line to the next: the console and the pictures loaded by name.
// One runner must serve a whole script, or placeImage would not find what an earlier loadPicture
// stored.
class ScriptRunner {
  public:
    ScriptRunner(pc::Console& console, const std::filesystem::path& folder)
        : console(console), folder_(folder) {}

    // loadPicture NAME FILE CAPACITY: the file, relative to the script's folder, into an
    // image of CAPACITY bytes that later lines call NAME.
    void loadPicture(const std::vector<ScriptArgument>& args) {
        // Checked before the image is made: no picture file fills more than this.
        if (args[2].number <= 0 ||
            static_cast<std::size_t>(args[2].number) > course::kLargestPictureData) {
            throw course::CourseError("loadPicture: expected a capacity of 1 to " +
                                      std::to_string(course::kLargestPictureData) + " bytes, not " +
                                      std::to_string(args[2].number));
        }
        // The capacity is at least 1 here; a negative number cast to std::size_t would ask for an
        // enormous image.
        course::PictureImage image(static_cast<std::size_t>(args[2].number));
        course::loadPicture(folder_ / args[kPictureFileArgument].text, image);
        // A second loadPicture with the same NAME replaces the earlier picture, and only after the
        // new file was read without an exception.
        pictures_.insert_or_assign(args[0].text, std::move(image));
    }

    // placeImage X Y NAME ACTION, ACTION 0 replace, -1 exclusive-or, 2 or.
    void placeImage(const std::vector<ScriptArgument>& args) {
        const auto picture = pictures_.find(args[2].text);
        if (picture == pictures_.end()) {
            throw course::CourseError("placeImage: no picture called " + args[2].text +
                                      " was loaded");
        }
        const int action = args[3].number;
        if (action != 0 && action != -1 && action != 2) {
            throw course::CourseError("placeImage: expected the action 0, -1 or 2, not " +
                                      std::to_string(action));
        }
        course::placeImage(console, args[0].number, args[1].number, picture->second,
                           static_cast<course::PlaceAction>(action));
    }

    pc::Console& console;

  private:
    std::filesystem::path folder_;
    std::map<std::string, course::PictureImage> pictures_;
};

int number(const std::vector<ScriptArgument>& args, std::size_t i) {
    return args[i].number;
}

// Accepts an index past the end, so a trailing argument left out and a `-` both come back as
// nullopt. number() has no such test and is for required parameters.
std::optional<int> given(const std::vector<ScriptArgument>& args, std::size_t i) {
    if (i >= args.size() || args[i].kind == ScriptArgument::Kind::Omitted)
        return std::nullopt;
    return args[i].number;
}

// A quoted text, which the script reader turned into code page bytes.
pc::Cp437View shown(const ScriptArgument& text) {
    return pc::Cp437View::ofBytes(text.text);
}

using Args = std::vector<ScriptArgument>;

// The letters decide what a function may index: required parameters directly or through number(),
// those after `[` through given(). Changing one side without the other could let a function read
// an argument that check() does not demand.
constexpr OperationKind kOperations[] = {
    {"setScreenMode", "n[nn",
     [](ScriptRunner& r, const Args& a) {
         // `n[nn` takes one to three numbers, so `setScreenMode 1` runs as setScreenMode(1, 0, 0).
         r.console.setScreenMode(number(a, 0), given(a, 1).value_or(0), given(a, 2).value_or(0));
     }},
    {"setTextWidth", "n",
     [](ScriptRunner& r, const Args& a) { r.console.setTextWidth(number(a, 0)); }},
    {"setColours", "n[n",
     [](ScriptRunner& r, const Args& a) { r.console.setColours(number(a, 0), given(a, 1)); }},
    {"clearScreen", "", [](ScriptRunner& r, const Args&) { r.console.clearScreen(); }},
    {"moveCursor", "rn[n",
     [](ScriptRunner& r, const Args& a) {
         // A row of `-` and a missing third argument both reach the console as nullopt:
         // `moveCursor - 5` passes nullopt, 5 and nullopt.
         r.console.moveCursor(given(a, 0), number(a, 1), given(a, 2));
     }},
    {"writeText", "t", [](ScriptRunner& r, const Args& a) { r.console.writeText(shown(a[0])); }},
    {"writeLine", "t", [](ScriptRunner& r, const Args& a) { r.console.writeLine(shown(a[0])); }},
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
    {"loadPicture", "wwn", [](ScriptRunner& r, const Args& a) { r.loadPicture(a); }},
    {"placeImage", "nnwn", [](ScriptRunner& r, const Args& a) { r.placeImage(a); }},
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

// Compares a letter with the kind the line reader gave the argument. An omitted value fits only
// `r`, a quoted text fits `w` as well as `t`, and an unknown letter fits nothing, so a mistyped
// table entry makes its operation refuse that argument.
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

// Writes the parameters out for the error message: `n[nn` becomes "number [optional: number
// number]". Each piece starts with a blank, which also separates the first one from "takes" in
// front.
std::string describe(std::string_view parameters) {
    std::string text;
    for (const char parameter : parameters) {
        if (parameter == '[') {
            text += " [optional:";
            continue;
        }
        text += parameter == 'n'   ? " number"
                : parameter == 'r' ? " row (or -)"
                : parameter == 't' ? " \"text\""
                                   : " name";
    }
    if (parameters.find('[') != std::string_view::npos)
        text += "]";
    return text.empty() ? " no arguments" : text;
}

void check(const OperationKind& kind, const std::vector<ScriptArgument>& arguments,
           const std::string& fileName, int line) {
    // The position of `[` is the number of required parameters; without a bracket find() gives
    // npos and the minimum is the full length. For `rn[n` at least 2 arguments are needed and,
    // with the bracket removed, at most 3.
    const std::size_t optionalFrom = std::min(kind.parameters.find('['), kind.parameters.size());
    std::string parameters(kind.parameters);
    std::erase(parameters, '[');
    // The count is settled first, because parameters[i] in the loop below would run past the end
    // for a surplus argument.
    bool ok = arguments.size() >= optionalFrom && arguments.size() <= parameters.size();
    for (std::size_t i = 0; ok && i < arguments.size(); ++i)
        ok = fits(parameters[i], arguments[i]);
    if (!ok) {
        throw course::CourseError(where(fileName, line) + std::string(kind.name) + " takes" +
                                  describe(kind.parameters));
    }
}

}  // namespace

std::vector<ScriptOperation> parseConsoleScript(std::string_view text,
                                                const std::string& fileName) {
    std::vector<ScriptOperation> operations;
    int lineNumber = 0;
    // The loop also runs with start equal to text.size(), where substr still yields an empty line.
    // For `beep` and a line feed, 5 bytes, start goes 0, 5, 6: the second round reads an empty
    // line and there is no third.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Takes off the carriage return of a CR LF line end, which is not part of the line's
        // arguments.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Moved on before the `continue` below, or a line without tokens would be read for ever.
        // The line number is raised there too, so blank lines count in messages.
        start = end + 1;
        ++lineNumber;
        std::vector<ScriptArgument> tokens = readScriptLine(line, lineNumber, fileName);
        if (tokens.empty())
            continue;
        if (tokens.front().kind != ScriptArgument::Kind::Word) {
            throw course::CourseError(where(fileName, lineNumber) +
                                      "expected an operation name first");
        }
        const OperationKind* kind = findOperation(tokens.front().text);
        if (kind == nullptr) {
            throw course::CourseError(where(fileName, lineNumber) + "unknown operation " +
                                      tokens.front().text + " (operations: " + operationNames() +
                                      ")");
        }
        // With the name gone, argument i lines up with parameter letter i in check() and with the
        // indexes in the table's functions.
        tokens.erase(tokens.begin());
        check(*kind, tokens, fileName, lineNumber);
        operations.push_back({lineNumber, std::string(kind->name), std::move(tokens)});
    }
    return operations;
}

// Joins the path just as ScriptRunner::loadPicture does, and the two must stay alike so that the
// caller protects the file that is really read. The index needs no test, because the parser
// refuses a loadPicture line without its three arguments. A file loaded twice is listed twice.
std::vector<std::filesystem::path> picturesLoadedBy(const std::vector<ScriptOperation>& operations,
                                                    const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const ScriptOperation& operation : operations) {
        if (operation.name == "loadPicture")
            files.push_back(folder / operation.arguments[kPictureFileArgument].text);
    }
    return files;
}

void runConsoleScript(const std::vector<ScriptOperation>& operations, pc::Console& console,
                      const std::filesystem::path& folder, const std::string& fileName) {
    ScriptRunner runner(console, folder);
    for (const ScriptOperation& operation : operations) {
        try {
            // Not tested for null, because the parser kept only names found in the same table.
            findOperation(operation.name)->run(runner, operation.arguments);
        } catch (const pc::ConsoleError& error) {
            // Both kinds of error leave as a CourseError that begins with the script's line; an
            // exception that derives from neither passes through unchanged.
            throw course::CourseError(where(fileName, operation.line) + error.what());
        } catch (const course::CourseError& error) {
            throw course::CourseError(where(fileName, operation.line) + error.what());
        }
    }
}

}  // namespace app

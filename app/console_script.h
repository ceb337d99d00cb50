// Console scripts: text files of console operations, one a line, that `course console`
// runs on the emulated PC so an author can preview a layout and tests can check the
// adapter. `writeText "Hello"`, `moveCursor - 10`, `drawLine 0 0 319 199 3`, `# note`.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/console.h"

namespace app {

struct ScriptArgument {
    enum class Kind { Number, Omitted, Text, Word };
    Kind kind;
    int number = 0;    // Number
    std::string text;  // Text (code page 437 bytes) or Word
};

struct ScriptOperation {
    int line;
    std::string name;
    std::vector<ScriptArgument> arguments;
};

// Reads a whole script; `fileName` names it in errors. A line that is not an operation
// of the table with fitting arguments throws course::CourseError naming the line.
std::vector<ScriptOperation> parseConsoleScript(std::string_view text, const std::string& fileName);

// The picture files the script's loadPicture lines read, looked up in `folder`.
std::vector<std::filesystem::path> picturesLoadedBy(const std::vector<ScriptOperation>& operations,
                                                    const std::filesystem::path& folder);

// Runs the operations in turn. Picture files are looked up in `folder`. An operation the
// console refuses throws course::CourseError naming its line; pc::InputEnded passes.
void runConsoleScript(const std::vector<ScriptOperation>& operations, pc::Console& console,
                      const std::filesystem::path& folder, const std::string& fileName);

}  // namespace app

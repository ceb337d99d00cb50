// Bad input through the command line, one table of cases per reader: each ends the run
// with its clear message and exit status 1, and writes nothing it should not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;

// One row of a table of cases. The content is a std::string because some inputs hold zero bytes,
// which a plain C string would end at.
struct BadInput {
    // Serves only to tell the cases apart in failure messages; it is never given to the program.
    const char* name;
    std::string content;   // the bad file, or the bad argument
    std::string expected;  // a part of the message that says what was wrong
};

// The one way every bad input must end.
void expectRefused(const CourseResult& result, const BadInput& input, const std::string& names) {
    // The names argument is the text by which the message must identify the offending file. These
    // are EXPECT checks, so a failing case reports everything that is wrong with it and the loop
    // goes on to the next one.
    EXPECT_EQ(result.status, 1) << input.name << ": " << result.err;
    EXPECT_NE(result.err.find(input.expected), std::string::npos)
        << input.name << ": expected \"" << input.expected << "\" in: " << result.err;
    EXPECT_NE(result.err.find(names), std::string::npos)
        << input.name << ": the message should name " << names << ": " << result.err;
    // The first line feed must also be the last character, which allows exactly one line. With an
    // empty err both sides come to npos and this check holds, so it is the search for the expected
    // text above that catches a missing message.
    EXPECT_EQ(result.err.find("\n"), result.err.size() - 1)
        << input.name << ": expected one line: " << result.err;
    // A run ended by a signal is a crash, not a refusal, even if a message came out before it.
    EXPECT_EQ(result.signal, 0) << input.name;
}

// Taking ints lets a table mix values such as 0xFD with characters such as 'P' without narrowing
// errors. Building the string from a range keeps the zero bytes.
std::string picture(std::vector<int> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(BadInput, PictureFilesAreRefusedByTheLoaderWithoutDrawing) {
    // The header is 7 bytes, and its last two give the data length, low byte first. The data opens
    // with the row width in bits and the number of rows, two bytes each. For "rows longer than the
    // data", 16 bits make 8 pixels and 2 bytes a row, so 9 rows need 18 bytes, plus 4 for the
    // sizes: 22, where the file has 5. In the last case 10 rows of 1 byte plus 4 need 14, which
    // would fit the slot, but the file's 24 bytes do not.
    const std::vector<BadInput> inputs = {
        {"empty file", "", "0 bytes, expected a 7-byte header at least"},
        {"header cut short", picture({0xFD, 0, 0xB8, 0}), "expected a 7-byte header"},
        {"not a picture", picture({0x89, 'P', 'N', 'G', 0, 0, 0, 0}),
         "first byte is 137, expected the picture marker 253"},
        {"data shorter than announced", picture({0xFD, 0, 0xB8, 0, 0, 100, 0, 8, 0, 1, 0}),
         "header announces 100 data bytes, file holds 4"},
        {"no room for width and height", picture({0xFD, 0, 0xB8, 0, 0, 2, 0, 8, 0}),
         "2 data bytes, expected 4 at least"},
        {"rows longer than the data", picture({0xFD, 0, 0xB8, 0, 0, 5, 0, 16, 0, 9, 0, 0xFF}),
         "a picture of 8 x 9 pixels needs 22 data bytes, the file has 5"},
        {"more than the image holds",
         picture({0xFD, 0, 0xB8, 0, 0, 24, 0, 8, 0, 10, 0}) + std::string(20, '\x55'),
         "the file holds 24 data bytes where its 4 x 10 pixels need 14; this picture's slot "
         "holds 16 bytes"},
    };
    for (const BadInput& input : inputs) {
        ScratchFolder folder;
        folder.write("BAD.SCR", input.content);
        folder.write("show.con", "setScreenMode 1\nloadPicture P BAD.SCR 16\nplaceImage 0 0 P 0\n");
        const CourseResult result = runCourse({"console", (folder.path() / "show.con").string(),
                                               "--dump", (folder.path() / "out.dump").string()},
                                              folder.path());
        expectRefused(result, input, "BAD.SCR");
        // Besides the picture file, the message has to lead back to the script line that asked for
        // it.
        EXPECT_NE(result.err.find("show.con, line 2"), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(folder.path() / "out.dump")) << input.name;
    }
}

TEST(BadInput, CourseTextFilesAreRefusedAndNoStateIsWritten) {
    const std::string record(40, ' ');
    const std::vector<BadInput> inputs = {
        {"a torn last record, which is no record", record + "abc",
         "record 3 is outside the file's records 1..1 (the 3 bytes after them are no whole "
         "record)"},
        {"fewer records than the module reads", record,
         "record 3 is outside the file's records 1..1"},
        {"an empty file", "", "record 3 is outside the file's records 1..0"},
    };
    for (const BadInput& input : inputs) {
        ScratchFolder folder;
        folder.write("course.txt", input.content);
        folder.write("state.json", R"({"valTrue": -1, "nextProgram": "driver", "textFirst": 1})");
        const CourseResult result =
            runCourse({"module", "custplan", "--state", (folder.path() / "state.json").string(),
                       "--text", (folder.path() / "course.txt").string(), "--state-out",
                       (folder.path() / "out.json").string(), "--screenshot",
                       (folder.path() / "out.png").string()},
                      folder.path());
        expectRefused(result, input, "course.txt");
        EXPECT_FALSE(fs::exists(folder.path() / "out.json")) << input.name;
        EXPECT_FALSE(fs::exists(folder.path() / "out.png")) << input.name;
    }
}

TEST(BadInput, StateFilesAreRefusedByFieldAndTheOldStateOutStays) {
    // Positions count from 1. The cut-off JSON has 16 characters, so the error is at byte 17, just
    // past its end. In the nesting case 15 characters come before the first '[', and the object
    // itself is level 1, so the 32nd bracket opens level 33 at byte 47. 4294967296 is 2 to the
    // 32nd and would become 0 if cut to 32 bits. 1400 base64 characters hold 1400 / 4 * 3 = 1050
    // bytes. The fourth colour is reported as drawColour(4).
    const std::vector<BadInput> inputs = {
        {"not JSON", "{\"pauseMode\": 3,", "not valid JSON (byte 17)"},
        {"not an object", "[1, 2]", "expected a JSON object of state fields"},
        {"a later format", R"({"format": 2})", "field \"format\": expected format 1"},
        {"an unknown field", R"({"pauseMod": 3})", "unknown field \"pauseMod\""},
        {"a text for a number", R"({"textFirst": "12"})",
         "field \"textFirst\": expected a whole number, not string"},
        {"a fraction", R"({"pauseMode": 2.5})", "field \"pauseMode\": expected a whole number"},
        {"a number past any the reader holds", R"({"pauseMode": 1e999})",
         "a number too large for any field"},
        {"a number past int", R"({"textLast": 4294967296})",
         "field \"textLast\": expected a whole number within range"},
        {"a short table", R"({"topicDone": [0, 0, 0]})",
         "field \"topicDone\": expected an array of 4 entries (1 to 4)"},
        {"a bad table entry", R"({"drawColour": [0, 1, 2, "3"]})", "field \"drawColour(4)\""},
        {"a character the PC lacks", R"({"nameFirst": "€uro"})",
         "field \"nameFirst\": expected a text of code page 437 characters only"},
        {"a logo that is not base64", R"({"logoImage": "**"})",
         "field \"logoImage\": expected base64 text of the image bytes"},
        {"a logo too big for its room", "{\"logoImage\": \"" + std::string(1400, 'A') + "\"}",
         "field \"logoImage\": expected at most 1002 image bytes, not 1050"},
        {"a field given twice", R"({"pauseMode": 1, "textFirst": 3, "pauseMode": 2})",
         "key \"pauseMode\" given twice in one object"},
        {"nesting past any field",
         "{\"insertText\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}",
         "nested deeper than 32 levels (byte 47)"},
        {"more than a state file holds", "{\"promptText\": \"" + std::string(1 << 20, 'x') + "\"}",
         "more than a state file can hold (1048576 bytes at most)"},
    };
    // An output from an earlier run is put in place first, so the test can tell an untouched file
    // from one that was emptied or rewritten.
    const std::string previous = "{\"pauseMode\": 1}\n";
    for (const BadInput& input : inputs) {
        ScratchFolder folder;
        folder.write("state.json", input.content);
        folder.write("out.json", previous);
        const CourseResult result =
            runCourse({"module", "setupnames", "--state", (folder.path() / "state.json").string(),
                       "--state-out", (folder.path() / "out.json").string()},
                      folder.path());
        // The full path is expected, not just the file name, since the folder holds two JSON
        // files.
        expectRefused(result, input, "state file " + (folder.path() / "state.json").string());
        EXPECT_EQ(readFile(folder.path() / "out.json"), previous) << input.name;
        // Two files went in and two must remain, so a temporary file left beside the output would
        // fail here.
        EXPECT_EQ(filesUnder(folder.path()).size(), 2u) << input.name;
    }
}

TEST(BadInput, CourseTextSourcesAreRefusedByLineAndTheOldRecordFileStays) {
    const std::vector<BadInput> inputs = {
        {"an unknown code", "Hello\n{c9} red\n", "course.src:2: column 1: unknown code {c9}"},
        {"a lone brace", "a } b\n", "course.src:1: column 3: a lone '}' (write '}}')"},
        {"an open brace", "a {c1\n", "course.src:1: column 3: '{' without '}'"},
        {"a record too long", std::string(41, 'x') + "\n",
         "course.src:1: the record is 41 characters long, at most 40 fit"},
        {"a character the PC lacks", "price in €\n",
         "course.src:1: column 10: '€' is not a character of code page 437"},
        {"bytes that are not UTF-8", "caf\xE9\n", "course.src:1: column 4:"},
        {"an unknown directive", "@include other.src\n", "course.src:1: unknown directive"},
        {"a label used twice", "@label a\nx\n@label a\ny\n",
         "course.src:3: label 'a' is defined twice"},
        {"a label without a record", "x\n@label end\n",
         "course.src:2: label 'end' names no record"},
        {"two labels for one record", "@label a\n@label b\nx\n",
         "course.src:2: two labels for one record"},
    };
    // 80 characters are two whole records of 40, so the old file has the size of a real one.
    const std::string previous(80, 'r');
    for (const BadInput& input : inputs) {
        ScratchFolder folder;
        folder.write("course.src", input.content);
        folder.write("course.txt", previous);
        const CourseResult result =
            runCourse({"text", "build", (folder.path() / "course.src").string(),
                       (folder.path() / "course.txt").string()},
                      folder.path());
        expectRefused(result, input, "course.src");
        EXPECT_EQ(readFile(folder.path() / "course.txt"), previous) << input.name;
        // A successful build can leave a labels file beside the record file, so a refused source
        // must not create that either.
        EXPECT_FALSE(fs::exists(folder.path() / "course.txt.labels.json")) << input.name;
    }
}

TEST(BadInput, ALabelsFileWithANumberPastIntIsRefusedByTextDump) {
    // The values are pasted into the JSON as they stand, which is why the last one carries its own
    // quotes. All four are valid JSON, so it is their value that gets refused: too large, a
    // fraction, negative, and a text.
    for (const std::string number : {"1e72", "2.5", "-3", "\"one\""}) {
        ScratchFolder folder;
        // The text file is one whole record of blanks, so only the labels file beside it can be at
        // fault.
        const fs::path text = folder.write("course.txt", std::string(40, ' '));
        folder.write("course.txt.labels.json", "{\"start\": " + number + "}");
        const CourseResult result = runCourse({"text", "dump", text.string()}, folder.path());
        EXPECT_EQ(result.status, 1) << number << ": " << result.err;
        // The labels file is found by adding ".labels.json" to the text file's name, and the
        // message must name that file, not the text.
        EXPECT_NE(result.err.find(text.string() + ".labels.json: not a labels file"),
                  std::string::npos)
            << number << ": " << result.err;
    }
}

TEST(BadInput, KeyScriptsAreRefusedByLineAndColumnBeforeAnythingRuns) {
    const std::vector<BadInput> inputs = {
        {"an open brace", "ab{Enter",
         "line 1, column 3: '{' is not closed by '}' on the same line"},
        {"a brace across lines", "{Ent\ner}", "line 1, column 1: '{' is not closed"},
        {"an unknown key", "x\n {Entr}", "line 2, column 2: unknown {Entr}"},
        {"a wait without a number", "{wait soon}", "line 1, column 1: expected {wait N}"},
        {"a wait of more than a day", "{wait 86400001}", "expected {wait N}"},
        {"a lone closing brace", "a}", "line 1, column 2: '}' without '{'"},
        {"a control character", "a\x07", "line 1, column 2: a control character"},
        {"ahead left open", "x{ahead}ab", "line 1, column 2: {ahead} is not closed by {/ahead}"},
        {"ahead closed twice", "{ahead}a{/ahead}{/ahead}", "{/ahead} without {ahead}"},
        {"bytes that are not UTF-8", "caf\xE9", "line 1, column 4: not UTF-8"},
    };
    for (const BadInput& input : inputs) {
        ScratchFolder folder;
        folder.write("keys.txt", input.content);
        // This script is sound and writes its text before it waits for a key, so a run that had
        // started would have had something to show.
        folder.write("show.con", "writeText \"shown\"\nwaitKey\n");
        const CourseResult result =
            runCourse({"console", (folder.path() / "show.con").string(), "--keys-file",
                       (folder.path() / "keys.txt").string(), "--screen-text",
                       (folder.path() / "screen.txt").string()},
                      folder.path());
        expectRefused(result, input, "key script " + (folder.path() / "keys.txt").string());
        // The missing screen file shows that the key script was read and refused before the
        // console script got as far as any output.
        EXPECT_FALSE(fs::exists(folder.path() / "screen.txt")) << input.name;
    }
}

TEST(BadInput, ConsoleScriptsAreRefusedByLineAndNoOutputIsWritten) {
    // Both capacity cases name a picture file that does not exist, yet the message is about the
    // capacity, so that is checked before the file is opened. Allowed are 1 to 65535, which 0 and
    // 2000000000 miss on either side. Where a message depends on the PC's limits, as with row 26
    // or screen mode 5, only the line number is checked.
    const std::vector<BadInput> inputs = {
        {"an unknown operation", "setScreenMode 1\ndrawCircle 1 2 3\n",
         "line 2: unknown operation drawCircle"},
        {"missing arguments", "drawLine 0 0 10\n", "line 1: drawLine takes number number number"},
        {"a text for a number", "setTextColour \"red\"\n", "line 1: setTextColour takes number"},
        {"a text left open", "writeText \"Hello\n", "line 1: text has no closing '\"'"},
        {"an unknown escape", "writeText \"a\\q\"\n", "line 1: unknown escape in text"},
        {"a number too big", "delayLoop 99999999999\n",
         "line 1: \"99999999999\" is not a whole number the console takes"},
        {"a name first that is a number", "12 34\n", "line 1: expected an operation name first"},
        {"a picture never loaded", "setScreenMode 1\nplaceImage 0 0 PEN 0\n",
         "line 2: placeImage: no picture called PEN was loaded"},
        {"a missing picture file", "loadPicture P NONE.SCR 100\n", "line 1: picture"},
        {"no room for a picture", "loadPicture P NONE.SCR 0\n",
         "line 1: loadPicture: expected a capacity of 1 to 65535 bytes, not 0"},
        {"more room than any picture fills", "loadPicture P NONE.SCR 2000000000\n",
         "line 1: loadPicture: expected a capacity of 1 to 65535 bytes, not 2000000000"},
        {"an action no module uses",
         "setScreenMode 1\nloadPicture P PEN.SCR 100\nplaceImage 0 0 P 1\n",
         "line 3: placeImage: expected the action 0, -1 or 2, not 1"},
        {"a note dotted past a day", "playTones \"l1c" + std::string(40, '.') + "\"\n",
         "line 1: music \"l1c"},
        {"a row off the screen", "moveCursor 26 1\n", "line 1: "},
        {"a screen mode the adapter lacks", "setScreenMode 5\n", "line 1: "},
    };
    for (const BadInput& input : inputs) {
        ScratchFolder folder;
        folder.write("bad.con", input.content);
        folder.write("PEN.SCR", picture({0xFD, 0, 0xB8, 0, 0, 6, 0, 8, 0, 2, 0, 0xFF, 0xFF}));
        const CourseResult result = runCourse({"console", (folder.path() / "bad.con").string(),
                                               "--dump", (folder.path() / "out.dump").string(),
                                               "--sound-log", (folder.path() / "out.log").string()},
                                              folder.path());
        expectRefused(result, input, "console script " + (folder.path() / "bad.con").string());
        // Neither the dump nor the sound log may appear, also where the mistake is on a later line
        // and the ones before it are good.
        EXPECT_FALSE(fs::exists(folder.path() / "out.dump")) << input.name;
        EXPECT_FALSE(fs::exists(folder.path() / "out.log")) << input.name;
    }
}

}  // namespace
}  // namespace course::testing

// The state file: every field round-trips (texts with every code page 437 byte, the logo
// image), short hand-written files fill in start values, and bad files name the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/course_error.h"
#include "framework/state_file.h"

namespace course {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

// Every field set to a value other than its start value; the texts hold every byte.
CourseState everyFieldSet() {
    // Each byte stands at the index equal to its value, so the slices below can be read as byte
    // ranges.
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);
    CourseState s;
    // The numbers run from 1 to 16, each used once, so two fields swapped on the way through the
    // file would be noticed.
    int n = 1;
    for (int* number :
         {&s.pauseMode, &s.textFirst, &s.textLast, &s.pauseKind, &s.quizResult, &s.selectedTopic,
          &s.pausePartA, &s.pausePartB, &s.pausePartC, &s.textColourCell, &s.paletteNumber,
          &s.graphicsMode, &s.pausePartD, &s.pausePartE, &s.altColours, &s.lastKeyCode}) {
        *number = n++;
    }
    s.valTrue = -1;
    s.quitRequested = -1;
    s.valFalse = -32768;
    s.promptText = allBytes.substr(0, 32);
    s.promptPos = "2539";
    // Eight slices of 32 bytes cover all 256 values exactly once, control characters and zero
    // bytes included.
    for (int i = 1; i <= 8; ++i)
        s.moduleParam(i) = allBytes.substr(32 * (i - 1), 32);
    s.picturePath = "C:\\PICS\\";
    // Ten slices of 25 bytes cover values 0 to 249. The index starts at 0 here, while the other
    // indexed fields start at 1.
    for (int i = 0; i <= 9; ++i)
        s.insertText(i) = allBytes.substr(25 * i, 25);
    s.nextProgram = "driver";
    for (int i = 1; i <= 19; ++i)
        s.colourTable(i) = i * 3;
    for (int i = 1; i <= 4; ++i)
        s.drawColour(i) = i;
    for (int i = 1; i <= 4; ++i)
        s.topicDone(i) = i % 2;
    // The slices start at byte 148 and end at byte 247, so these texts lie wholly in the upper
    // half of the code page.
    for (int i = 1; i <= 5; ++i)
        s.chartLines(i) = allBytes.substr(128 + 20 * i, 20);
    s.answerKey = "CBAD";
    s.nameFirst = "Ann\x81";
    s.nameLast = "Lee\xFF";
    s.recordFieldA = "A";
    s.recordFieldB = "B";
    s.recordFieldC = allBytes;
    s.spacePrompt = "Press the space bar";
    // A logo with zeros inside it and a non-zero last byte of its room.
    std::vector<std::uint8_t>& logo = s.logoImage.bytes();
    // 16 bits across and 4 rows make a picture of 4 + 4 x 2 = 12 bytes. The last byte of the room
    // lies far beyond that, so it survives only if the room is saved by its content and not by the
    // picture's size.
    logo[0] = 16;
    logo[2] = 4;
    logo[10] = 0xFF;
    logo.back() = 7;
    return s;
}

std::filesystem::path scratchFolder() {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("course-state-test-" + std::to_string(::getpid()));
    // Named after the process so that parallel test processes do not meet. The tests count the
    // entries in it, so each removes the folder when it is done.
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(StateFile, EveryFieldRoundTripsThroughAFile) {
    const auto folder = scratchFolder();
    const auto file = folder / "state.json";
    const CourseState state = everyFieldSet();
    saveStateFile(file, state);
    EXPECT_EQ(loadStateFile(file), state);
    // Saving again replaces the whole file and leaves no temporary file behind.
    CourseState changed = state;
    changed.nextProgram = "topicmenu";
    saveStateFile(file, changed);
    EXPECT_EQ(loadStateFile(file), changed);
    // The one entry is state.json itself; anything else would be a leftover from saving.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(folder);
}

TEST(StateFile, IndexedFieldsAreArraysFromTheirFirstIndexAndTextsAreUnicode) {
    CourseState state;
    state.insertText(0) = "zero";
    state.colourTable(1) = 5;
    state.moduleParam(8) = "\x9B";  // the cent sign in code page 437
    const std::string json = stateToJson(state);
    // insertText starts at index 0, so its first array element is insertText(0), while the first
    // element of colourTable is colourTable(1). moduleParam is not an array in the file: each of
    // its texts has a key of its own with the number in it.
    EXPECT_THAT(json, HasSubstr(R"("insertText": ["zero",)"));
    EXPECT_THAT(json, HasSubstr(R"("colourTable": [5,0,)"));
    EXPECT_THAT(json, HasSubstr("\"moduleParam8\": \"\xC2\xA2\""));
    EXPECT_THAT(json, HasSubstr(R"("format": 1)"));
    EXPECT_THAT(json, HasSubstr(R"("logoImage": "")"));
}

TEST(StateFile, MissingFieldsTakeTheirStartValues) {
    EXPECT_EQ(stateFromJson("{}", "s.json"), CourseState{});
    // 12.0 counts as a whole number although it is written with a decimal point; 2.5 is among the
    // refused values in the bad-file test.
    const CourseState state =
        stateFromJson(R"({"format": 1, "textFirst": 12.0, "nextProgram": "driver"})", "s.json");
    CourseState expected;
    expected.textFirst = 12;
    expected.nextProgram = "driver";
    EXPECT_EQ(state, expected);
}

TEST(StateFile, ChangesAgainstABaseHoldOnlyTheChangedFieldsAndReadBackWhole) {
    const CourseState base = everyFieldSet();
    CourseState state = base;
    state.insertText(9) = "";  // a change back to a start value must still be written
    // The base holds 7 in this byte, so reading the changes back must clear it and not leave the
    // base's value standing.
    state.logoImage.bytes().back() = 0;
    state.topicDone(2) = 7;
    const std::string changes = stateChangesToJson(state, base);
    // One entry for each of the three fields touched above; changing one element counts its field
    // once.
    EXPECT_EQ(nlohmann::json::parse(changes).size(), 3u) << changes;
    EXPECT_EQ(stateFromJson(changes, "save", base), state);
    EXPECT_EQ(stateChangesToJson(base, base), "{}");
    // Read against another base, the unchanged fields come from that base.
    EXPECT_EQ(stateFromJson(changes, "save", CourseState{}).pauseMode, 0);
}

TEST(StateFile, BadFilesAreErrorsNamingTheFileAndTheField) {
    // 1336 characters are 334 groups of four, which decode to 1002 bytes, and "AA==" adds one
    // more, just over the limit.
    const std::string logo1003 = std::string(1336, 'A') + "AA==";  // 1003 bytes
    // 1e20 is whole but does not fit an int, and 4294967296 is 2 to the 32nd, which would turn
    // into 0 if cut to 32 bits. Errors in arrays use the field's own index: the fourth drawColour
    // is drawColour(4), but the second insertText is insertText(1).
    const struct {
        const char* json;
        const char* names;
    } cases[] = {
        {R"({"bogus": 1})", "unknown field \"bogus\""},
        {R"({"format": 2})", "\"format\""},
        {R"({"pauseMode": "3"})", "\"pauseMode\": expected a whole number"},
        {R"({"textFirst": 2.5})", "\"textFirst\": expected a whole number"},
        {R"({"textLast": 1e20})", "\"textLast\""},
        {R"({"quizResult": 4294967296})", "\"quizResult\""},
        {R"({"promptText": 7})", "\"promptText\": expected a text"},
        {R"({"promptText": "price in €"})", "\"promptText\": expected a text of code page 437"},
        {R"({"colourTable": [1, 2]})", "\"colourTable\": expected an array of 19"},
        {R"({"topicDone": 1})", "\"topicDone\": expected an array of 4"},
        {R"({"drawColour": [1, 2, 3, "4"]})", "\"drawColour(4)\""},
        {R"({"insertText": ["", 1, "", "", "", "", "", "", "", ""]})", "\"insertText(1)\""},
        {R"({"logoImage": "abc"})", "\"logoImage\": expected base64"},
        {R"({"logoImage": "ab!="})", "\"logoImage\": expected base64"},
        {R"({"logoImage": 3})", "\"logoImage\""},
        {"[1, 2]", "expected a JSON object"},
        {R"({"pauseMode": )", "not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            stateFromJson(c.json, "state.json");
            // Records the failure without leaving the test, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const CourseError& error) {
            EXPECT_THAT(error.what(), AllOf(HasSubstr("state.json"), HasSubstr(c.names))) << c.json;
        }
    }
    try {
        // Kept out of the table because this text is put together at run time, while the table
        // holds plain literals.
        stateFromJson(R"({"logoImage": ")" + logo1003 + "\"}", "state.json");
        ADD_FAILURE() << "no error for a logo of 1003 bytes";
    } catch (const CourseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"logoImage\": expected at most 1002 image bytes"));
    }
}

TEST(StateFile, AFailedSaveIsAnErrorAndLeavesNoTemporaryFile) {
    const auto folder = scratchFolder();
    // The target is a folder: the rename over it fails, and the folder is still there.
    std::filesystem::create_directories(folder / "taken" / "inside");
    EXPECT_THROW(saveStateFile(folder / "taken", CourseState{}), CourseError);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken" / "inside"));
    // Only "taken" may be left; a temporary file written before the failed rename would make it
    // two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    // Here the folder meant to hold the file does not exist, so the save fails for a different
    // reason than the one above.
    EXPECT_THROW(saveStateFile(folder / "missing" / "state.json", CourseState{}), CourseError);
    EXPECT_THROW(loadStateFile(folder / "none.json"), CourseError);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace course

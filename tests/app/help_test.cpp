// The help texts as a user reads them: play's help names the window keys, the preview
// and the exit status of keys that ran out, and the commands that share an option word
// it the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/course_process.h"

namespace {

using ::testing::HasSubstr;

using course::testing::CourseResult;
using course::testing::runCourse;
using course::testing::ScratchFolder;

std::string help(const std::string& command) {
    ScratchFolder folder;
    const CourseResult result = runCourse({command, "--help"}, folder.path());
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
}

// The help's line of an option with its description, which may wrap onto the next line.
std::string optionHelp(const std::string& text, const std::string& option) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("  " + option + " ") != std::string::npos)
            return line;
    }
    return "";
}

TEST(Help, PlayNamesTheWindowKeysThePreviewAndTheExitStatus) {
    const std::string play = help("play");
    EXPECT_THAT(play, HasSubstr("Alt+Enter"));
    EXPECT_THAT(play, HasSubstr("--step"));
    EXPECT_THAT(play, HasSubstr("--aspect"));
    EXPECT_THAT(play, HasSubstr("3 the keys ran out"));
}

TEST(Help, PlayAndProgressWordTheSaveFolderTheSame) {
    const std::string play = optionHelp(help("play"), "--state-dir");
    EXPECT_THAT(play, HasSubstr("~/.local/state/course"));
    EXPECT_EQ(play, optionHelp(help("progress"), "--state-dir"));
}

}  // namespace

// The exit status of every subcommand as a user meets it: 2 with the command's usage line
// for a mistake on the command line, 1 for bad input, 3 when the keys ran out, 0 for
// success; and --version.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/course_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using course::testing::CourseResult;
using course::testing::demoPackage;
using course::testing::runCourse;
using course::testing::ScratchFolder;

// Runs the course program once per case and compares its exit status and its words with what the
// case expects. A case is plain data: a test name, an argument list with placeholders for scratch
// paths, a status and the texts to look for. The fixture fills a fresh scratch folder, turns the
// placeholders into real paths and hands the list to runCourse. Two separate tests at the end look
// at the top-level help and at the files a stopped module must not leave behind.
struct StatusCase {
    std::string name;
    std::vector<std::string> arguments;  // "@" starts a path inside the scratch folder
    int status;
    // Each text must occur somewhere in the stream as a substring; their order does not matter. A
    // short text such as "course 0." therefore accepts every version that starts with 0.
    std::vector<std::string> said;  // on the error output, or the output when it is 0
};

class ExitStatus : public ::testing::TestWithParam<StatusCase> {
  protected:
    ScratchFolder folder;

    // The state file serves several cases. Its nextProgram is what makes setupnames report "handed
    // off to driver", and since it starts with a brace (byte 123), it is also the file that lacks
    // the picture marker. The 40 blanks give penwords a course text, so that the next thing it
    // asks for is the pictures. The file course.src is left out on purpose: its case needs an
    // input that is not there.
    void SetUp() override {
        folder.write("state.json", R"({"valTrue": -1, "nextProgram": "driver"})");
        folder.write("course.txt", std::string(40, ' '));
    }

    // The parameters are fixed before the fixture creates its folder, so they cannot hold real
    // paths. This builds the final list once the folder exists.
    std::vector<std::string> arguments() const {
        std::vector<std::string> arguments;
        for (const std::string& argument : GetParam().arguments) {
            // The exact word is tested first, because the prefix test below would otherwise turn
            // it into a scratch path named demo. With the prefix test, "@state.json" becomes
            // state.json inside the scratch folder, and a bare "@" becomes the folder itself.
            if (argument == "@demo")
                arguments.push_back(demoPackage().string());
            else if (argument.starts_with("@"))
                arguments.push_back((folder.path() / argument.substr(1)).string());
            else
                arguments.push_back(argument);
        }
        return arguments;
    }
};

TEST_P(ExitStatus, IsTheSchemesStatusWithAMessageNamingTheMistake) {
    const CourseResult result = runCourse(arguments(), folder.path());
    // The check is not fatal, so a wrong status still lets the text checks below run, and both
    // streams are printed to show what happened instead.
    EXPECT_EQ(result.status, GetParam().status) << result.out << result.err;
    // The stream follows the expected status, not the one received: a case that expects 0 reads
    // the output even when the run failed.
    for (const std::string& text : GetParam().said)
        EXPECT_THAT(GetParam().status == 0 ? result.out : result.err, HasSubstr(text));
    // This applies to every case expecting 2 on top of its own texts, so UnknownOption, which
    // lists only "--verbose", must also end in the pointer to the help.
    if (GetParam().status == 2) {
        EXPECT_THAT(result.err, HasSubstr("Run with --help for more information."));
    }
}

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and made of letters, digits or underscores. The penwords cases add one option at a time,
// so each gets past the previous complaint and meets the next.
INSTANTIATE_TEST_SUITE_P(
    Commands, ExitStatus,
    ::testing::Values(
        StatusCase{"UnknownCommand",
                   {"plya"},
                   2,
                   {"course: \"plya\" is not a command; the commands are console text picture",
                    "Usage: course [OPTIONS] SUBCOMMAND"}},
        StatusCase{"MissingSubcommand",
                   {"picture"},
                   2,
                   {"A subcommand is required", "Usage: course picture [OPTIONS] SUBCOMMAND"}},
        StatusCase{"MissingArgument",
                   {"picture", "import", "@a.png"},
                   2,
                   {"OUT is required", "Usage: course picture import [OPTIONS] IN OUT"}},
        StatusCase{"BadOptionValue",
                   {"play", "--front", "tv"},
                   2,
                   {"--front: tv not in {window,headless}", "Usage: course play"}},
        StatusCase{"UnknownOption", {"check", "@", "--verbose"}, 2, {"--verbose"}},
        StatusCase{"KeysForTheWindow",
                   {"play", "@demo", "--keys", " "},
                   2,
                   {"--keys and --keys-file are for --front headless"}},
        StatusCase{"ModuleWithoutState",
                   {"module", "setupnames"},
                   2,
                   {"setupnames starts from a course state: give --state FILE"}},
        StatusCase{"ModuleWithoutText",
                   {"module", "penwords", "--state", "@state.json", "--state-out", "@out.json"},
                   2,
                   {"penwords reads the course text: give --text FILE",
                    "Usage: course module [OPTIONS] [NAME]"}},
        StatusCase{"ModuleWithoutPictures",
                   {"module", "penwords", "--state", "@state.json", "--text", "@course.txt"},
                   2,
                   {"penwords loads pictures: give --pictures DIR"}},
        StatusCase{"UnknownModule",
                   {"module", "penword", "--state", "@state.json"},
                   2,
                   {"there is no module named \"penword\""}},
        StatusCase{"BadInputFile", {"text", "dump", "@course.src"}, 1, {"course.src"}},
        StatusCase{"BadPictureFile",
                   {"picture", "info", "@state.json"},
                   1,
                   {"expected the picture marker 253"}},
        StatusCase{"KeysRanOut",
                   {"play", "@demo", "--front", "headless", "--state-dir", "@saves", "--keys", ""},
                   3,
                   {"key script"}},
        StatusCase{"ModuleThatNeedsNeitherTextNorPictures",
                   {"module", "setupnames", "--state", "@state.json", "--keys", " "},
                   0,
                   {"setupnames handed off to driver"}},
        StatusCase{"LrsWithStateDir",
                   {"progress", "--lrs", "https://lrs.invalid/xapi/", "--state-dir", "@saves"},
                   2,
                   {"--lrs reads a record store, --state-dir a results log: give one"}},
        StatusCase{"LrsKeyWithoutLrs",
                   {"progress", "--lrs-key", "s3cret"},
                   2,
                   {"--lrs-key requires --lrs"}},
        StatusCase{
            "LrsInTheClear",
            {"progress", "--lrs", "http://lrs.invalid/xapi/", "--lrs-key", "s3cret"},
            1,
            {"http://lrs.invalid/xapi/: the credentials would cross the network in the clear"}},
        StatusCase{"Version", {"--version"}, 0, {"course 0."}},
        StatusCase{"Help", {"check", "--help"}, 0, {"Usage: course check"}}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

TEST(ExitStatusHelp, TheTopLevelHelpGivesTheScheme) {
    ScratchFolder folder;
    const CourseResult result = runCourse({"--help"}, folder.path());
    EXPECT_EQ(result.status, 0);
    // The two literals join into one string without a line break, so the help must print the
    // scheme unwrapped.
    EXPECT_THAT(result.out, HasSubstr("Exit status: 0 done, 1 bad input, 2 a command line "
                                      "mistake, 3 the keys ran out."));
}

// A module asked for without what it needs stops before it has read or written anything.
TEST(ExitStatusHelp, AModuleMissingAnOptionWritesNothing) {
    ScratchFolder folder;
    folder.write("state.json", R"({"valTrue": -1})");
    // The state is readable and both outputs are named, but neither --text nor --pictures is
    // given.
    const CourseResult result =
        runCourse({"module", "signon", "--state", (folder.path() / "state.json").string(),
                   "--state-out", (folder.path() / "out.json").string(), "--screenshot",
                   (folder.path() / "shot.png").string()},
                  folder.path());
    EXPECT_EQ(result.status, 2);
    // The status alone would not show an output created before the stop, so both paths are
    // checked.
    EXPECT_FALSE(fs::exists(folder.path() / "out.json"));
    EXPECT_FALSE(fs::exists(folder.path() / "shot.png"));
}

}  // namespace

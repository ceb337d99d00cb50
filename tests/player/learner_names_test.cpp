// Learners' names through `course play`, as a learner or a trainer gives them: what the
// sign-in form could not take is refused before anything is saved, what it refuses is
// echoed with its control characters escaped, and a name that cannot be saved never
// becomes the next start's learner.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/player/course_package.h"
#include "tests/support/course_process.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using course::testing::CourseLimits;
using course::testing::CourseResult;
using course::testing::filesUnder;
using course::testing::runCourse;
using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::string> playAs(const CoursePackage& package, const std::string& learner,
                                const std::string& keys = " ") {
    return {"play",        package.folder.string(),
            "--front",     "headless",
            "--keys",      keys,
            "--learner",   learner,
            "--state-dir", package.stateDir.string()};
}

bool holdsControlCharacters(const std::string& text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if ((code < 0x20 && c != '\n') || code == 0x7F)
            return true;
    }
    return false;
}

// The closing page of the demo course after its whole walkthrough, for the learner given
// with --learner or, with none, signed in on the form by `signIn` keys.
struct Finished {
    int status;
    std::string closingPage;
    std::set<std::string> saves;
};
Finished finishDemo(const std::optional<std::string>& learner, const std::string& signIn = "") {
    const course::testing::ScratchFolder scratch;
    std::vector<std::string> arguments{"play",
                                       "--front",
                                       "headless",
                                       "--state-dir",
                                       (scratch.path() / "state").string(),
                                       "--keys",
                                       signIn + readText(course::testing::demoKeys()),
                                       "--screen-text",
                                       (scratch.path() / "screen.txt").string()};
    if (learner) {
        arguments.push_back("--learner");
        arguments.push_back(*learner);
    }
    const CourseResult result = runCourse(arguments, scratch.path());
    Finished finished{result.status, readText(scratch.path() / "screen.txt"), {}};
    for (const auto& [name, bytes] : filesUnder(scratch.path() / "state" / "demo")) {
        if (name.ends_with(".save.json"))
            finished.saves.insert(name);
    }
    return finished;
}

TEST(LearnerNames, EveryNameTheFormTakesShowsAsTypedToTheClosingPage) {
    if (!fs::exists(course::testing::demoPackage() / "course.toml"))
        GTEST_SKIP() << "the demo course is not built";
    // σ, µ and τ are the bytes 229 to 231, which the course text reads as colour codes.
    const struct {
        const char* name;
        std::string learner;
        std::string shown;
        std::string save;
    } cases[] = {
        {"accents", "Jos\u00e9 Smith", "Thank you, Jos\u00e9 Smith.", "jos\u00e9-smith.save.json"},
        {"letters that are colour codes in course text",
         "\u03a3\u03c3\u00b5\u03c4 \u00d1\u00fc\u00df",
         "Thank you, \u03a3\u03c3\u00b5\u03c4 \u00d1\u00fc\u00df.",
         "\u03a3\u03c3\u00b5\u03c4-\u00d1\u00fc\u00df.save.json"},
        {"the longest name, 20 and 20", "Maximilianus-Johann1 Alexandrovich-Petro",
         "Thank you, Maximilianus-Johann1\n       Alexandrovich-Petro.",
         "maximilianus%2Djohann1-alexandrovich%2Dpetro.save.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished finished = finishDemo(c.learner);
        EXPECT_EQ(finished.status, 0);
        EXPECT_THAT(finished.closingPage, HasSubstr(c.shown));
        EXPECT_EQ(finished.saves, std::set<std::string>{c.save});
    }
}

TEST(LearnerNames, TheSignInFormTakesAccentedLetters) {
    if (!fs::exists(course::testing::demoPackage() / "course.toml"))
        GTEST_SKIP() << "the demo course is not built";
    const Finished finished = finishDemo(std::nullopt, "Ren\u00e9e{Enter}M\u00fcller{Enter}");
    EXPECT_EQ(finished.status, 0);
    EXPECT_THAT(finished.closingPage, HasSubstr("Thank you, Ren\u00e9e M\u00fcller."));
    EXPECT_EQ(finished.saves, std::set<std::string>{"ren\u00e9e-m\u00fcller.save.json"});
}

TEST(LearnerNames, WhatTheSignInFormCannotTakeIsRefusedBeforeAnythingIsSaved) {
    const struct {
        const char* name;
        std::string learner;
        std::string expected;
    } cases[] = {
        {"a first name of 21 characters", std::string(21, 'F') + " Lee",
         "the first name has 21 characters; a first or last name takes at most 20"},
        {"a last name of 34 characters", "Pat " + std::string(34, 'L'),
         "the last name has 34 characters"},
        {"a last name of several words past 20", "Pat van der Berg-Hoogenboom",
         "the last name has 23 characters"},
        {"10,000 characters", std::string(10'000, 'x'), "the first name has 10000 characters"},
        {"120 and 120 characters", std::string(120, 'a') + " " + std::string(120, 'b'),
         "the first name has 120 characters"},
        {"a character the course cannot show", "Pat \xe6\x97\xa5",
         "a character the course cannot show"},
        {"terminal escapes", "\x1b]0;x\x07 Lee", "\\x1b]0;x\\x07 Lee"},
        {"no name at all", "   ", "expected a name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CoursePackage package;
        package.writePlan(kPlan);
        const CourseResult result = runCourse(playAs(package, c.learner), package.folder);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, HasSubstr(c.expected));
        EXPECT_FALSE(holdsControlCharacters(result.err)) << result.err;
        EXPECT_TRUE(filesUnder(package.stateDir).empty());
    }
}

TEST(LearnerNames, ANameWhoseSaveFailsIsNotTheNextStartsLearner) {
    // A file size limit lets the small last-learner record through but not the save (nor
    // more than the start of the message, which goes to a file too).
    CoursePackage package;
    package.writePlan(kPlan);
    CourseLimits smallFiles;
    smallFiles.fileSizeBytes = 64;
    const CourseResult failed = runCourse(playAs(package, "Pat Lee"), package.folder, smallFiles);
    ASSERT_EQ(failed.status, 1);
    EXPECT_FALSE(fs::exists(package.stateDir / "test" / "last-learner.json"));

    // The next start without a name asks for one on the sign-in form.
    const fs::path screen = package.folder / "screen.txt";
    const CourseResult next =
        runCourse({"play", package.folder.string(), "--front", "headless", "--keys", "",
                   "--state-dir", package.stateDir.string(), "--screen-text", screen.string()},
                  package.folder);
    EXPECT_EQ(next.status, 3);
    EXPECT_THAT(readText(screen), HasSubstr("First name:"));
}

// The name crosses from the course's code page into UTF-8 on its way to every file: each
// holds the same text, as typed, and the report finds it there.
TEST(LearnerNames, ANameIsTheSameUtf8TextInEveryFileItReaches) {
    CoursePackage package;
    package.writePlan(kPlan);
    const std::string first = "Jos\u00e9";
    const std::string last = "M\u00fcller \u03c3\u00b5";  // \u03c3\u00b5: 229, 230
    const std::string full = first + " " + last;
    ASSERT_EQ(runCourse(playAs(package, full, " 1"), package.folder).status, 3);
    const fs::path saves = package.stateDir / "test";

    const nlohmann::json save =
        nlohmann::json::parse(readText(saves / "jos\u00e9-m\u00fcller-\u03c3\u00b5.save.json"));
    EXPECT_EQ(save.at("learner"), nlohmann::json({{"first", first}, {"last", last}}));
    EXPECT_EQ(save.at("state").at("nameFirst"), first);
    EXPECT_EQ(save.at("state").at("nameLast"), last);
    EXPECT_EQ(save.at("state").at("insertText").at(9), full);  // setupnames' "First Last"
    EXPECT_EQ(nlohmann::json::parse(readText(saves / "last-learner.json")),
              nlohmann::json({{"first", first}, {"last", last}}));

    const std::string log = readText(saves / "results.jsonl");
    ASSERT_FALSE(log.empty());
    for (std::size_t at = 0, end; at < log.size(); at = end + 1) {
        end = log.find('\n', at);
        EXPECT_EQ(nlohmann::json::parse(log.substr(at, end - at)).at("learner"), full);
    }
    const CourseResult report = runCourse(
        {"progress", package.folder.string(), "--json", "--state-dir", package.stateDir.string()},
        package.folder);
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_EQ(nlohmann::json::parse(report.out).at(0).at("learner"), full);
}

// A save written by an earlier version, under the name it gave (code page 437 bytes as
// %XX), is found, renamed to today's name and resumed where the learner left off: no
// learner loses progress to the new names.
TEST(LearnerNames, ASaveUnderItsEarlierNameIsResumed) {
    CoursePackage package;
    package.writePlan(kPlan);
    const std::string learner = "Jos\u00e9 M\u00fcller";
    const fs::path saves = package.stateDir / "test";
    // Through the sign-on page, the menu and the lesson to its second step; the keys run
    // out there.
    ASSERT_EQ(runCourse(playAs(package, learner, " 1"), package.folder).status, 3);
    const fs::path save = saves / "jos\u00e9-m\u00fcller.save.json";
    const std::string progress = readText(save);
    ASSERT_EQ(nlohmann::json::parse(progress)["step"], "lesson2");
    const fs::path earlier = saves / "jos%82-m%81ller.save.json";
    fs::rename(save, earlier);

    const fs::path screen = package.folder / "screen.txt";
    std::vector<std::string> resume = playAs(package, learner, "");
    resume.insert(resume.end(), {"--screen-text", screen.string()});
    const CourseResult resumed = runCourse(resume, package.folder);
    EXPECT_EQ(resumed.status, 3) << resumed.err;
    EXPECT_THAT(readText(screen), HasSubstr("Welcome back, Jos\u00e9 M\u00fcller."));
    EXPECT_FALSE(fs::exists(earlier));
    EXPECT_FALSE(fs::exists(fs::path(earlier) += ".lock"));
    EXPECT_EQ(readText(save), progress);
}

}  // namespace
}  // namespace player::testing

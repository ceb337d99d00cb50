// `course play` and `course progress` as a learner and a trainer meet them, through the
// real program: a kill in the middle of a module, the bundled demo taken from the
// sign-in to the closing page, no display, and the progress table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "frontends/headless/headless_front_end.h"
#include "modules/registry.h"
#include "pc/console.h"
#include "player/driver.h"
#include "player/results_log.h"
#include "report/results_log_reader.h"
#include "tests/player/course_package.h"
#include "tests/support/course_process.h"

namespace player::testing {
namespace {

namespace fs = std::filesystem;
using course::testing::CourseLimits;
using course::testing::CourseResult;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Result {
    int status;
    std::string output;  // stdout and stderr
};

Result course(const std::vector<std::string>& arguments, const fs::path& folder,
              const CourseLimits& limits = {}) {
    const CourseResult result = course::testing::runCourse(arguments, folder, limits);
    return {result.status, result.out + result.err};
}

std::vector<std::string> loggedSteps(const fs::path& log) {
    std::vector<std::string> steps;
    for (const ResultEntry& entry : report::readResults(log).entries)
        steps.push_back(entry.step);
    return steps;
}

// Types its key script, then, instead of ending the run, tells the test through a pipe
// that the program waits for a key, and sleeps there until the test kills the process
// (a minute at most, should the test itself have died).
class StallingFrontEnd : public pc::FrontEnd {
  public:
    StallingFrontEnd(const std::string& keys, int signal)
        : keys_(headless::parseKeyScript(keys, "test keys")), signal_(signal) {}
    void start(pc::Console& console) { keys_.start(console); }
    void timePassed(pc::Console& console) override { keys_.timePassed(console); }
    void keyboardEmpty(pc::Console& console, bool blocking) override {
        if (keys_.scriptDone()) {
            [[maybe_unused]] const ssize_t written = ::write(signal_, "w", 1);
            ::sleep(60);
            ::_exit(2);
        }
        keys_.keyboardEmpty(console, blocking);
    }

  private:
    headless::HeadlessFrontEnd keys_;
    int signal_;
};

TEST(CoursePlay, AKillInTheMiddleOfAModuleLosesOnlyThatModule) {
    CoursePackage package;
    const CoursePlan plan = package.readPlan(kPlan);
    int waiting[2];
    ASSERT_EQ(::pipe(waiting), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Sign-on page, menu 2, the first answer and the space bar: the quiz then waits
        // for the second answer.
        ::close(waiting[0]);
        StallingFrontEnd frontEnd(" 2A{Enter} ", waiting[1]);
        pc::Console console(frontEnd);
        frontEnd.start(console);
        std::ostringstream notes;
        const ProgressStore store(package.stateDir, plan.id, saveBaseState(plan));
        CourseDriver(plan, course::moduleTable(), store, console, notes)
            .run(Learner{"Ann", "Smith"}, false);
        ::_exit(0);
    }
    ::close(waiting[1]);
    // A course that loops instead of waiting is killed after 20 seconds, and fails.
    pollfd signalled{waiting[0], POLLIN, 0};
    char signal = 0;
    const bool waited = ::poll(&signalled, 1, 20'000) == 1 && ::read(waiting[0], &signal, 1) == 1;
    ::close(waiting[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(waited) << "the course ended or ran on instead of waiting for a key";
    ASSERT_TRUE(WIFSIGNALED(status));

    const fs::path log = package.stateDir / "test" / "results.jsonl";
    EXPECT_THAT(loggedSteps(log), ElementsAre("signon", "setup", "menu"));
    const fs::path save = package.stateDir / "test" / "ann-smith.save.json";
    EXPECT_EQ(nlohmann::json::parse(readText(save))["step"], "quiz");

    // Started again, the course shows the welcome page and takes the quiz from its start.
    const Result resumed =
        course({"play", package.folder.string(), "--front", "headless", "--learner", "Ann Smith",
                "--state-dir", package.stateDir.string(), "--keys", " A{Enter} B{Enter} C ",
                "--screen-text", (package.folder / "screen.txt").string()},
               package.folder);
    ASSERT_EQ(resumed.status, 0) << resumed.output;
    EXPECT_THAT(loggedSteps(log),
                ElementsAre("signon", "setup", "menu", "quiz", "menu", "closing"));
    EXPECT_THAT(readText(package.folder / "screen.txt"), HasSubstr("Quizzes passed: 1 of 1"));
}

TEST(CoursePlay, WithoutADisplayItSaysSoAndNamesTheHeadlessOptions) {
    CoursePackage package;
    package.writePlan(kPlan);
    CourseLimits noDisplay;
    noDisplay.environment = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}};
    const Result result = course({"play", package.folder.string(), "--learner", "Ann Smith",
                                  "--state-dir", package.stateDir.string()},
                                 package.folder, noDisplay);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_THAT(result.output, HasSubstr("display"));
    EXPECT_THAT(result.output, HasSubstr("--front headless --keys-file KEYS"));
    EXPECT_THAT(result.output, HasSubstr("--screenshot"));
    EXPECT_FALSE(fs::exists(package.stateDir / "test" / "ann-smith.save.json"));
}

TEST(CoursePlay, AnErrorMidCourseShowsAPageSayingSoAndKeepsTheProgress) {
    // The menu offers topic 3, which the plan has no step for: the course cannot go on.
    CoursePackage package;
    package.writePlan(kPlan);
    const fs::path screen = package.folder / "screen.txt";
    const CourseResult result = course::testing::runCourse(
        {"play", package.folder.string(), "--front", "headless", "--learner", "Ann Smith", "--keys",
         " 3", "--state-dir", package.stateDir.string(), "--screen-text", screen.string()},
        package.folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("selectedTopic 3"));
    const std::string page = readText(screen);
    EXPECT_THAT(page, HasSubstr("The course cannot go on."));
    EXPECT_THAT(page, HasSubstr("selectedTopic 3"));
    EXPECT_THAT(page, HasSubstr("Your progress up to the last finished lesson module is kept."));
    EXPECT_THAT(page, HasSubstr("errors.log"));
    EXPECT_THAT(page, HasSubstr("Press any key to close the course."));
    EXPECT_THAT(readText(package.stateDir / "test" / "errors.log"), HasSubstr("selectedTopic 3"));
    // The last save is the menu's, from before the choice.
    EXPECT_EQ(
        nlohmann::json::parse(readText(package.stateDir / "test" / "ann-smith.save.json"))["step"],
        "menu");
}

TEST(CourseProgress, PrintsTheResultsLogAsATableAndSkipsATornLine) {
    CoursePackage package;
    package.writePlan(kPlan);
    const std::string folder = package.folder.string();
    const std::string stateDir = package.stateDir.string();
    ASSERT_EQ(course({"play", folder, "--state-dir", stateDir, "--front", "headless", "--learner",
                      "Ann Smith", "--keys", " 2A{Enter} B{Enter} C "},
                     package.folder)
                  .status,
              0);
    std::ofstream(package.stateDir / "test" / "results.jsonl", std::ios::app)
        << "{\"learner\": \"Bo";

    const Result table = course({"progress", folder, "--state-dir", stateDir}, package.folder);
    ASSERT_EQ(table.status, 0) << table.output;
    EXPECT_THAT(table.output,
                HasSubstr("results.jsonl:7: not a result entry (cut short or not JSON); skipped"));
    EXPECT_THAT(table.output,
                ::testing::ContainsRegex("Ann Smith .* 1 of 4 +1 of 1 +no .* quiz: 2 of 2\n"));
    // The same log by the course id alone.
    EXPECT_THAT(course({"progress", "test", "--state-dir", stateDir}, package.folder).output,
                HasSubstr("Ann Smith"));
}

TEST(CoursePlay, AScriptedLearnerCompletesTheBundledDemoCourse) {
    const fs::path demo = course::testing::demoPackage() / "course.toml";
    const fs::path keys = course::testing::demoKeys();
    if (!fs::exists(demo) || !fs::exists(keys))
        GTEST_SKIP() << "the demo course is not built";
    CoursePackage scratch;
    const Result result =
        course({"play", "--front", "headless", "--learner", "Ann Smith", "--state-dir",
                scratch.stateDir.string(), "--keys-file", keys.string(), "--screen-text",
                (scratch.folder / "screen.txt").string()},
               scratch.folder);
    ASSERT_EQ(result.status, 0) << result.output;

    const std::vector<ResultEntry> entries =
        report::readResults(scratch.stateDir / "demo" / "results.jsonl").entries;
    ASSERT_FALSE(entries.empty());
    std::set<std::string> modules;
    int quizzes = 0;
    for (const ResultEntry& entry : entries) {
        modules.insert(entry.module);
        quizzes += entry.quizResult == 2 ? 1 : 0;
        EXPECT_FALSE(entry.quit) << entry.step;
    }
    EXPECT_EQ(modules.size(), course::moduleTable().size());  // every module ran
    EXPECT_EQ(quizzes, 3);
    EXPECT_EQ(entries.back().step, "closing");
    EXPECT_EQ(entries.back().topicDone, (std::array{1, 1, 1, 1}));
    const nlohmann::json save =
        nlohmann::json::parse(readText(scratch.stateDir / "demo" / "ann-smith.save.json"));
    EXPECT_EQ(save["finished"], true);
    EXPECT_THAT(readText(scratch.folder / "screen.txt"), HasSubstr("Quizzes passed: 3 of 3"));
}

// A broken package is refused before the first page, in the words of `course check`,
// and nothing is saved.
struct BrokenPackage {
    const char* name;
    const char* picture;
    std::string bytes;  // empty: the picture is removed
    const char* finding;
};

class CoursePlayPreflight : public ::testing::TestWithParam<BrokenPackage> {};

TEST_P(CoursePlayPreflight, RefusesWithTheCheckersWordsBeforeAnythingIsSaved) {
    const BrokenPackage& broken = GetParam();
    const fs::path demo = course::testing::demoPackage();
    if (!fs::exists(demo / "course.toml"))
        GTEST_SKIP() << "the demo course is not built";
    CoursePackage scratch;
    const fs::path package = scratch.folder / "demo";
    fs::copy(demo, package, fs::copy_options::recursive);
    if (broken.bytes.empty())
        fs::remove(package / broken.picture);
    else
        std::ofstream(package / broken.picture, std::ios::binary) << broken.bytes;

    const Result played =
        course({"play", package.string(), "--front", "headless", "--learner", "Ann Smith",
                "--state-dir", scratch.stateDir.string(), "--keys", " "},
               scratch.folder);
    EXPECT_EQ(played.status, 1) << played.output;
    EXPECT_THAT(played.output, HasSubstr(broken.finding));
    EXPECT_FALSE(fs::exists(scratch.stateDir / "demo")) << played.output;

    // Every line play gave is one that course check gives for the package.
    const Result checked = course({"check", package.string()}, scratch.folder);
    EXPECT_EQ(checked.status, 1);
    std::istringstream lines(played.output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_THAT(checked.output, HasSubstr(line));
}

INSTANTIATE_TEST_SUITE_P(
    Packages, CoursePlayPreflight,
    ::testing::Values(
        BrokenPackage{"WithoutAPicture", "COTT.SCR", "",
                      "step t4.featbene (featbene), picture COTT.SCR: there is no such file"},
        BrokenPackage{"WithAPictureThatDoesNotLoad", "BEN1.SCR", "junk",
                      "picture BEN1.SCR: picture "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace player::testing

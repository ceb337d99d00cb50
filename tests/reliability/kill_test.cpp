// The course killed at random points of a scripted run, again and again: every restart
// resumes from a whole save, and no finished step is run again or lost.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/course_process.h"

namespace course::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kKills = 60;

// A straight course of the demo's pages that the space bar alone takes through: no step
// asks for a letter, so the same keys carry any restart to the end.
constexpr const char* kSteps[] = {
    "setup",    "signon",    "t1.page",     "t1.facts",    "t3.page",    "t3.situation", "t4.page",
    "t4.words", "t4.bridge", "t4.benefits", "t4.showcase", "t4.summary", "closing"};

constexpr const char* kStepPlans = R"(
[[step]]
id = "setup"
module = "setupnames"

[[step]]
id = "signon"
module = "signon"
textFirst = "signon"
textLast = "signon.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "RED", "ALL", "1", "WW"]

[[step]]
id = "t1.page"
module = "signon"
textFirst = "t1.page"
textLast = "t1.page.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "MAG", "ALL", "1", "WW"]

[[step]]
id = "t1.facts"
module = "factpics"
textFirst = "t1.facts"

[[step]]
id = "t3.page"
module = "signon"
textFirst = "t3.page"
textLast = "t3.page.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "MAG", "ALL", "1", "WW"]

[[step]]
id = "t3.situation"
module = "situation"
textFirst = "t3.situation"

[[step]]
id = "t4.page"
module = "signon"
textFirst = "t4.page"
textLast = "t4.page.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "MAG", "ALL", "1", "WW"]

[[step]]
id = "t4.words"
module = "penwords"
textFirst = "t4.words"
textLast = "t4.words.end"

[[step]]
id = "t4.bridge"
module = "signon"
textFirst = "t4.bridge"
textLast = "t4.bridge.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "MAG", "ALL", "1", "WW"]

[[step]]
id = "t4.benefits"
module = "penbenefits"
textFirst = "t4.benefits"

[[step]]
id = "t4.showcase"
module = "showcase"
textFirst = "t4.showcase"
textLast = "t4.showcase.end"

[[step]]
id = "t4.summary"
module = "signon"
textFirst = "t4.summary"
textLast = "t4.summary.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "WHITE", "ALL", "1", "WW"]

[[step]]
id = "closing"
module = "signon"
textFirst = "closing"
textLast = "closing.end"
params = ["KAPLOGO", "KAPTITLE", "8", "1", "RED", "ALL", "1", "WW"]
)";

int stepIndex(const std::string& step) {
    for (int i = 0; i < static_cast<int>(std::size(kSteps)); ++i) {
        if (step == kSteps[i])
            return i;
    }
    return -1;
}

// The demo package with the straight plan: the demo's course settings, these steps.
fs::path killCourse(const ScratchFolder& folder) {
    const fs::path package = copyDemoPackage(folder);
    std::string settings = readFile(package / "course.toml");
    settings.erase(settings.find("[[step]]"));
    const std::string menu = "menu = \"menu\"";
    // A straight course has no lessons to take: reaching the closing page finishes it.
    settings.replace(settings.find(menu), menu.size(),
                     "menu = \"t1.page\"\ncomplete = \"closing\"");
    folder.write("package/course.toml", settings + kStepPlans);
    return package;
}

struct SavedPlace {
    int index = -1;  // the step to run next; the number of steps once finished
    json state;
};

// The save as the next start will read it; a torn or half-written one fails the test.
std::optional<SavedPlace> savedPlace(const fs::path& saveFile) {
    if (!fs::exists(saveFile))
        return std::nullopt;
    const json save = json::parse(readFile(saveFile));
    SavedPlace place;
    place.index = save.at("finished").get<bool>() ? static_cast<int>(std::size(kSteps))
                                                  : stepIndex(save.at("step").get<std::string>());
    EXPECT_EQ(save.at("program"), "") << "every step of this course is one module";
    place.state = save.at("state");
    return place;
}

// The steps of the results log, each line whole.
std::vector<int> loggedSteps(const fs::path& log) {
    std::vector<int> steps;
    std::istringstream lines(readFile(log));
    for (std::string line; std::getline(lines, line);)
        steps.push_back(stepIndex(json::parse(line).at("step").get<std::string>()));
    return steps;
}

TEST(KillTest, EveryRestartResumesWithNoFinishedStepLostAndNoTornSave) {
    ScratchFolder folder;
    const fs::path package = killCourse(folder);
    std::string keys;
    for (int i = 0; i < 80; ++i)
        keys += "{Space}";

    // The run that is never interrupted, and how long it takes here.
    const auto started = std::chrono::steady_clock::now();
    const CourseResult whole =
        runCourse(playArguments(package, folder.path() / "whole", keys), folder.path());
    const auto wholeTime = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(whole.status, 0) << whole.err;
    const fs::path wholeSaves = folder.path() / "whole" / "demo";
    std::vector<int> everyStep(std::size(kSteps));
    std::iota(everyStep.begin(), everyStep.end(), 0);
    ASSERT_EQ(loggedSteps(wholeSaves / "results.jsonl"), everyStep);
    const json finalState = savedPlace(wholeSaves / "pat-lee.save.json")->state;

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    // Kills land within 1.3 times a whole run; the first run, with nothing in the caches,
    // may be slow, so every later whole run that ends shortens the time.
    auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(wholeTime);
    SCOPED_TRACE("random seed " + std::to_string(seed));

    int kills = 0;
    int chains = 0;
    int starts = 0;
    std::set<int> placesKilledAt;
    while (kills < kKills) {
        const fs::path stateDir = folder.path() / ("chain" + std::to_string(++chains));
        const fs::path saves = stateDir / "demo";
        for (int run = 0;; ++run) {
            ASSERT_LT(starts, 30 * kKills) << "the kills do not land";
            const std::optional<SavedPlace> before = savedPlace(saves / "pat-lee.save.json");
            const auto runStarted = std::chrono::steady_clock::now();
            CourseProcess course(playArguments(package, stateDir, keys), folder.path());
            ++starts;
            std::uniform_int_distribution<long> killAfter(0, wholeRun.count() * 13 / 10);
            std::this_thread::sleep_for(std::chrono::microseconds(killAfter(random)));
            course.kill();
            const CourseResult result = course.wait();
            EXPECT_EQ(result.err.find("cannot be used"), std::string::npos)
                << "a restart found the save damaged: " << result.err;

            const std::optional<SavedPlace> after = savedPlace(saves / "pat-lee.save.json");
            const std::vector<int> logged = fs::exists(saves / "results.jsonl")
                                                ? loggedSteps(saves / "results.jsonl")
                                                : std::vector<int>{};
            // Steps are logged in order and once: no finished step ran again.
            EXPECT_TRUE(std::is_sorted(logged.begin(), logged.end()) &&
                        std::adjacent_find(logged.begin(), logged.end()) == logged.end())
                << "results log steps out of order or repeated";
            if (after) {
                // The save is at or past every step the log says was finished.
                EXPECT_TRUE(logged.empty() || after->index > logged.back()) << after->index;
                EXPECT_GE(after->index, before ? before->index : 0) << "the save went back";
            }
            if (result.signal == SIGKILL) {
                ++kills;
                placesKilledAt.insert(after ? after->index : -1);
                continue;
            }
            ASSERT_EQ(result.status, 0) << result.err;
            ASSERT_TRUE(after && after->index == static_cast<int>(std::size(kSteps)));
            if (run == 0) {
                wholeRun = std::min(wholeRun, std::chrono::duration_cast<std::chrono::microseconds>(
                                                  std::chrono::steady_clock::now() - runStarted));
            }
            // The course ended as the uninterrupted run did.
            EXPECT_EQ(after->state, finalState);
            // The start that played it to the end removed what the kills left.
            EXPECT_EQ(strayFiles(saves), std::vector<std::string>{})
                << "temporary files left behind";
            break;
        }
    }
    std::cout << "[ kills    ] " << kills << " kills survived in " << starts << " starts; "
              << chains << " courses played to the end; killed at " << placesKilledAt.size()
              << " different places\n";
    EXPECT_GE(placesKilledAt.size(), 5u) << "the kills should spread over the course";
}

}  // namespace
}  // namespace course::testing
